// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TShape.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

// Draws a rectangular, rounded or elliptical figure through the canvas while limiting what Qt
// repaints. Changes of brush, pen, shape or size re-evaluate the opaque-paint attribute. Paint
// copies the brush and pen to the canvas and records the pen width it drew, which PenChanged needs
// later to find the area to refresh.
TShape::TShape(TComponent* owner) : QWidget(nullptr), TGraphicControl(owner, this) {
    resize(65, 65);
    SizeChanged();
    brush_.OnChange = [this] {
        UpdateOpaque();
        update();
    };
    pen_.OnChange = [this] { PenChanged(); };
    UpdateOpaque();
}

void TShape::UpdateOpaque() {
    // A rectangle with a solid brush fills its inside, and a solid outline
    // (or none) the rest, as long as the pen fits in it.
    const bool clearPen = pen_.Style() == psClear;
    const int penWidth = clearPen ? 0 : pen_.Width();
    // The strict size test keeps at least one pixel inside the outline: at 65 x 65 a pen of 32
    // passes (65 > 64), one of 33 does not.
    const bool opaque = shape_ == stRectangle && brush_.Style() == bsSolid &&
                        IsOpaqueColor(brush_.Color()) &&
                        (clearPen || (pen_.Style() == psSolid && IsOpaqueColor(pen_.Color()))) &&
                        width() > 2 * penWidth && height() > 2 * penWidth;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TShape::resizeEvent(QResizeEvent* event) {
    UpdateOpaque();
    QWidget::resizeEvent(event);
}

void TShape::PenChanged() {
    UpdateOpaque();
    const int penWidth = pen_.Style() == psClear ? 0 : pen_.Width();
    // Covers the wider of the old and new outlines, or a thinner pen would leave old pixels
    // behind: from 5 to 1 the strip is 5 + 1 = 6 pixels a side.
    const int strip = std::max(penWidth, paintedPenWidth_) + 1;
    const QRect all = rect();
    const QRect inside = all.adjusted(strip, strip, -strip, -strip);
    if (shape_ != stRectangle || inside.isEmpty()) {
        update();
        return;
    }
    update(QRegion(all).subtracted(QRegion(inside)));
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType shape) {
    if (shape == shape_) return;
    shape_ = shape;
    UpdateOpaque();
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    PaintWidget();
}

void TShape::Paint() {
    // The class library's shape: the outline sits inside the control, half a pen in.
    TCanvas* canvas = Canvas();
    canvas->Pen()->Assign(pen_);
    canvas->Brush()->Assign(brush_);
    const int penWidth = pen_.Style() == psClear ? 0 : pen_.Width();
    paintedPenWidth_ = penWidth;
    const int x = penWidth / 2;
    const int y = x;
    // At 65 x 65 a pen of 3 gives x = 1 and w = 63; with no pen the extra 1 is taken off again
    // below, leaving 65.
    int w = Width() - penWidth + 1;
    int h = Height() - penWidth + 1;
    if (penWidth == 0) {
        --w;
        --h;
    }
    if (w < 0 || h < 0) return;
    int sx = x;
    int sy = y;
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        // The longer side shrinks to the shorter and the figure is centred: w = 40, h = 60 moves
        // sy down by 10.
        if (w < h) {
            sy = y + (h - w) / 2;
            h = w;
        } else {
            sx = x + (w - h) / 2;
            w = h;
        }
    }
    switch (shape_) {
    case stRectangle:
    case stSquare:
        canvas->Rectangle(sx, sy, sx + w, sy + h);
        break;
    case stRoundRect:
    case stRoundSquare: {
        const int r = std::min(w, h) / 4;
        canvas->RoundRect(sx, sy, sx + w, sy + h, r, r);
        break;
    }
    case stEllipse:
    case stCircle:
        canvas->Ellipse(sx, sy, sx + w, sy + h);
        break;
    }
}
