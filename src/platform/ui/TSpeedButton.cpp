// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TSpeedButton.h"

// Paints a face, a centred caption and an optional frame through the canvas; setters and canvas
// font changes only request an update, and Paint does the drawing.
TSpeedButton::TSpeedButton(TComponent* owner) : QWidget(nullptr), TGraphicControl(owner, this) {
    resize(23, 22);
    SizeChanged();
    ApplyFont();
    Canvas()->Font()->OnChange = [this] { update(); };
}

TSpeedButton::~TSpeedButton() {
    // The callback captures this, so it is removed before the base classes are torn down.
    Canvas()->Font()->OnChange = nullptr;
}

void TSpeedButton::SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    update();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    PaintWidget();
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(*Font());
    const int w = Width();
    const int h = Height();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, w, h));
    const TSize extent = canvas->TextExtent(Caption());
    // A clear brush keeps the frame's Rectangle from filling over the face and caption.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut((w - extent.cx) / 2, (h - extent.cy) / 2, Caption());
    if (!flat_) {
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->Pen()->SetWidth(1);
        canvas->Rectangle(0, 0, w, h);
    }
}
