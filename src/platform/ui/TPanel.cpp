// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TPanel.h"

#include <QPainter>

namespace {

// One bevel ring of `width` pixels: top-left in `topLeft`, bottom-right in `bottomRight`.
void Frame3D(QPainter& p, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
             int width) {
    // Stops once the rectangle is used up, so a width larger than the control paints nothing
    // further.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        // Painted after the light edges, so the top-right and bottom-left corner pixels take the
        // bottomRight colour.
        p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        // The caller's rectangle shrinks too, so the next ring starts inside this one: 185 x 41
        // becomes 183 x 39 after one pass.
        rect.adjust(1, 1, -1, -1);
    }
}

void Bevel(QPainter& p, QRect& rect, TBevelCut cut, int width, const QColor& face) {
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor shadow = ColorToQColor(clBtnShadow);
    switch (cut) {
    case bvRaised:
        Frame3D(p, rect, light, shadow, width);
        break;
    case bvLowered:
        Frame3D(p, rect, shadow, light, width);
        break;
    case bvSpace:
        // Takes up the same width as a visible bevel, but in the face colour.
        Frame3D(p, rect, face, face, width);
        break;
    default:
        break;
    }
}

} // namespace

TPanel::TPanel(TComponent* owner) : QFrame(nullptr), TWinControl(owner, this) {
    setFrameShape(QFrame::NoFrame);
    resize(185, 41);
    SizeChanged();
    ApplyColor();
    ApplyFont();
}

TPanel::~TPanel() = default;

void TPanel::ApplyColor() {
    TWinControl::ApplyColor();
    // With a colour the bevels and the face cover every pixel: Qt need not
    // fill the background first.
    setAttribute(Qt::WA_OpaquePaintEvent, IsOpaqueColor(Color()));
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    if (cut == bevelOuter_) return;
    bevelOuter_ = cut;
    update();
    // AlignRect counts this bevel, so a repaint alone would leave aligned children at the old
    // inset.
    Realign();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    if (cut == bevelInner_) return;
    bevelInner_ = cut;
    update();
    Realign();
}

void TPanel::SetBevelWidth(int width) {
    if (width == bevelWidth_) return;
    bevelWidth_ = width;
    update();
    Realign();
}

void TPanel::SetBorderWidth(int width) {
    if (width == borderWidth_) return;
    borderWidth_ = width;
    update();
    Realign();
}

void TPanel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    // Only the caption moves; AlignRect does not depend on the alignment, so no Realign is needed.
    update();
}

TRect TPanel::AlignRect() const {
    // Adds up the same rings that paintEvent draws, and the two must stay in step. With the
    // defaults the inset is 0 + 1 = 1, giving 1, 1, 184, 40 for a 185 x 41 panel.
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    // An inset too large for the panel gives an empty area instead of a negative one: width 10 and
    // inset 8 make both sides 8.
    return Rect(inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset));
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = ColorToQColor(Color());
    QRect rect = this->rect();
    // Works from the outside in: outer bevel, border, inner bevel. Each call shrinks rect, and the
    // face and caption get what is left.
    Bevel(p, rect, bevelOuter_, bevelWidth_, face);
    Frame3D(p, rect, face, face, borderWidth_);
    Bevel(p, rect, bevelInner_, bevelWidth_, face);
    if (face.isValid()) p.fillRect(rect, face);
    if (Caption().IsEmpty()) return;
    p.setFont(Font()->ToQFont());
    p.setPen(ColorToQColor(Font()->Color()));
    Qt::Alignment align = Qt::AlignVCenter;
    align |= alignment_ == taLeftJustify    ? Qt::AlignLeft
             : alignment_ == taRightJustify ? Qt::AlignRight
                                            : Qt::AlignHCenter;
    // Without Qt::TextShowMnemonic an '&' is drawn literally, and TextSingleLine turns line breaks
    // into spaces.
    p.drawText(rect, static_cast<int>(align) | Qt::TextSingleLine, Caption().ToQString());
}
