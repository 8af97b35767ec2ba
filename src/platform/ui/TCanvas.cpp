// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TCanvas.h"

#include "platform/ui/TGraphic.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

// Draws with its own pen, brush and font on a QPainter lent to it between BeginPaint and EndPaint.
// Outside that span the drawing methods paint nothing, while MoveTo and LineTo still track the pen
// position and text can still be measured. ApplyPen and ApplyBrush carry the current settings over
// to the painter just before a shape is drawn; they use the painter unchecked, so callers test it
// first.
TCanvas::TCanvas() = default;

int TCanvas::TextWidth(const AnsiString& text) const {
    return TextExtent(text).cx;
}
int TCanvas::TextHeight(const AnsiString& text) const {
    return TextExtent(text).cy;
}

// The height is the font's line height whatever the text holds, so an empty text is 0 wide but
// still a full line high.
TSize TCanvas::TextExtent(const AnsiString& text) const {
    const QFontMetrics metrics(font_.ToQFont());
    return {metrics.horizontalAdvance(text.ToQString()), metrics.height()};
}

// The painter is borrowed, and the pen position does not carry over from the previous paint.
void TCanvas::BeginPaint(QPainter* painter) {
    painter_ = painter;
    penPos_ = {};
}

void TCanvas::EndPaint() {
    painter_ = nullptr;
}

// Returns false, with the painter's pen switched off, when there is nothing to stroke.
bool TCanvas::ApplyPen() const {
    if (pen_.Style() == psClear || pen_.Width() < 0) {
        painter_->setPen(Qt::NoPen);
        return false;
    }
    QPen pen(ColorToQColor(pen_.Color()));
    // Width 0 draws as one pixel; negative widths have already returned above.
    pen.setWidth(std::max(1, pen_.Width()));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    switch (pen_.Style()) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    painter_->setPen(pen);
    return true;
}

bool TCanvas::ApplyBrush() const {
    if (brush_.Style() == bsClear) {
        painter_->setBrush(Qt::NoBrush);
        return false;
    }
    // Styles without a case below, bsSolid among them, keep this solid pattern.
    Qt::BrushStyle style = Qt::SolidPattern;
    switch (brush_.Style()) {
    case bsHorizontal:
        style = Qt::HorPattern;
        break;
    case bsVertical:
        style = Qt::VerPattern;
        break;
    case bsFDiagonal:
        style = Qt::FDiagPattern;
        break;
    case bsBDiagonal:
        style = Qt::BDiagPattern;
        break;
    case bsCross:
        style = Qt::CrossPattern;
        break;
    case bsDiagCross:
        style = Qt::DiagCrossPattern;
        break;
    default:
        break;
    }
    painter_->setBrush(QBrush(ColorToQColor(brush_.Color()), style));
    return true;
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    if (!painter_) return;
    const QFont font = font_.ToQFont();
    const QFontMetrics metrics(font);
    const QString s = text.ToQString();
    // The text's box is filled in the plain brush colour, even when the brush has a hatch style;
    // bsClear leaves the background visible.
    if (brush_.Style() != bsClear)
        painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()),
                           ColorToQColor(brush_.Color()));
    painter_->setFont(font);
    painter_->setPen(ColorToQColor(font_.Color()));
    // Qt places text by its baseline while y is the top of the line: with y 10 and an ascent of 12
    // the baseline is at 22.
    painter_->drawText(QPoint(x, y + metrics.ascent()), s);
    // The pen moves to the end of the text, at the same top, so a following LineTo starts there.
    penPos_ = {x + metrics.horizontalAdvance(s), y};
}

void TCanvas::FillRect(const TRect& rect) {
    if (!painter_ || brush_.Style() == bsClear) return;
    painter_->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                       ColorToQColor(brush_.Color()));
}

// The frame takes the brush's colour, not the pen's, and is one pixel wide whatever the brush
// style.
void TCanvas::FrameRect(const TRect& rect) {
    if (!painter_ || rect.Width() <= 0 || rect.Height() <= 0) return;
    painter_->setPen(QPen(ColorToQColor(brush_.Color()), 1));
    painter_->setBrush(Qt::NoBrush);
    // Qt's outline covers one pixel more than the rectangle's size each way, hence the -1: Left 0
    // and Right 10 frame columns 0 to 9.
    painter_->drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

// Fills the box first without a pen, then lays the outline over it, by plain fills where
// FillSolidOutline can and by Qt's stroker otherwise.
void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!painter_) return;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    if (brush_.Style() != bsClear) {
        painter_->setPen(Qt::NoPen);
        ApplyBrush();
        painter_->drawRect(QRect(left, top, right - left, bottom - top));
    }
    painter_->setBrush(Qt::NoBrush);
    // The pen is centred on the outline, whose last row and column are right-1, bottom-1.
    const QRect outline(left, top, right - left - 1, bottom - top - 1);
    if (!FillSolidOutline(outline) && ApplyPen()) painter_->drawRect(outline);
    painter_->restore();
}

// Returns false before painting anything when the outline does not qualify, so the caller can
// still stroke it. True means the outline is complete.
bool TCanvas::FillSolidOutline(const QRect& outline) const {
    if (pen_.Style() != psSolid && pen_.Style() != psInsideFrame) return false;
    const QColor color = ColorToQColor(pen_.Color());
    if (!color.isValid() || pen_.Width() < 0 || outline.width() < 1 || outline.height() < 1)
        return false;
    // Only a shift by whole pixels keeps the bands on the pixels the stroker would cover; scaling,
    // rotation or a fractional offset is left to Qt.
    const QTransform& m = painter_->deviceTransform();
    if (m.type() > QTransform::TxTranslate || m.dx() != std::floor(m.dx()) ||
        m.dy() != std::floor(m.dy()))
        return false;
    // A wide pen's outline stroked without antialiasing covers the box grown by
    // half the pen (the odd pixel down and right) less the box shrunk by the
    // rest: filled as up to four bands it is the same pixels at a fraction of
    // the stroker's cost.
    const int w = std::max(1, pen_.Width());
    const int grow = w / 2;
    const int growDownRight = (w - 1) / 2;
    // QRect's right() is the last column inside, so +1 gives the line's own coordinate.
    // Rectangle(10, 10, 30, 30) with a pen of 3 has its lines at 10 and 29; the outer box spans 9
    // to 30 and the inner one 12 to 27.
    const QRect outer(
        QPoint(outline.left() - grow, outline.top() - grow),
        QPoint(outline.right() + 1 + growDownRight, outline.bottom() + 1 + growDownRight));
    // One-pixel pens take Qt's line drawer, which leaves out the far corner of
    // an outline that runs off the surface: such a one is drawn by it.
    const QPaintDevice* surface = painter_->paintEngine()->paintDevice();
    if (w == 1 && !QRect(0, 0, surface->width(), surface->height())
                       .contains(outer.translated(int(m.dx()), int(m.dy()))))
        return false;
    const QRect inner = outer.adjusted(w, w, -w, -w);
    // The pen is so wide that opposite bands meet, so no hole remains and one fill does it.
    if (inner.isEmpty()) {
        painter_->fillRect(outer, color);
        return true;
    }
    // The top and bottom bands take the full width and the side bands only the inner height, so no
    // pixel is painted twice, which would show with a translucent colour.
    painter_->fillRect(QRect(outer.left(), outer.top(), outer.width(), w), color);
    painter_->fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), w), color);
    painter_->fillRect(QRect(outer.left(), inner.top(), w, inner.height()), color);
    painter_->fillRect(QRect(inner.right() + 1, inner.top(), w, inner.height()), color);
    return true;
}

// Fills and strokes in one Qt call and, unlike Rectangle, keeps the painter's antialiasing
// setting.
void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (!painter_) return;
    painter_->save();
    ApplyBrush();
    if (!ApplyPen()) painter_->setPen(Qt::NoPen);
    painter_->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    painter_->restore();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int rx, int ry) {
    if (!painter_) return;
    painter_->save();
    ApplyBrush();
    if (!ApplyPen()) painter_->setPen(Qt::NoPen);
    // rx and ry are the full width and height of the corner ellipse, while Qt takes radii: 10
    // becomes 5.0.
    painter_->drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), rx / 2.0,
                              ry / 2.0);
    painter_->restore();
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    if (painter_ && ApplyPen()) painter_->drawLine(penPos_.x, penPos_.y, x, y);
    // The position moves even when nothing was drawn, so the next segment starts at the right
    // point.
    penPos_ = {x, y};
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!painter_ || !graphic || graphic->Empty()) return;
    painter_->drawImage(QPoint(x, y), graphic->ToImage());
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    if (!painter_ || !graphic || graphic->Empty()) return;
    // Saving and restoring keeps the smooth scaling hint from affecting later drawing.
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                        graphic->ToImage());
    painter_->restore();
}
