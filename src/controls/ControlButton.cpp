// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControlButton.h"

// Paints a button entirely by itself in the order face, caption, frame, so that each layer lies
// over the one before. The frame setters ask for a repaint only when the value really changes.
ControlButton::ControlButton(TComponent* owner) : TSpeedButton(owner) {
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 100, 20);
}

ControlButton::~ControlButton() = default;

void ControlButton::SetFrameWidth(int width) {
    if (width == frameWidth_) return;
    frameWidth_ = width;
    update();
}

void ControlButton::SetFrameColor(TColor color) {
    if (color == frameColor_) return;
    frameColor_ = color;
    update();
}

void ControlButton::Paint() {
    TCanvas* canvas = Canvas();
    const int w = Width();
    const int h = Height();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect(3, 3, w - 3, h - 3));

    const TSize extent = canvas->TextExtent(Caption());
    // A caption larger than the button gets a negative offset and spills over both sides alike.
    canvas->TextOut((w - extent.cx) / 2, (h - extent.cy) / 2, Caption());

    canvas->Pen()->SetColor(frameColor_);
    canvas->Pen()->SetWidth(frameWidth_);
    canvas->Pen()->SetStyle(psSolid);
    // A solid brush here would make Rectangle fill over the caption just drawn.
    canvas->Brush()->SetStyle(bsClear);
    // The pen is centred on the outline, so half its width is the inset: 4 gives 2, 1 gives 0.
    const int a = frameWidth_ / 2;
    canvas->Rectangle(a, a, w - a, h - a);
}
