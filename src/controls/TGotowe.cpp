// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/TGotowe.h"

#include <cmath>
#include <memory>

namespace {
// Builds a panel from a shape that fills it and a transparent label on top, both scaled with the
// panel's parent. Setup attaches and styles the two children and restores the default factors, so
// other factors have to be set after it and followed by a Resize. Resize goes from the parent's
// size to the panel's size, then to the caption font and finally to the place.
constexpr TColor kFaceColor = 0x95F2F0;
constexpr int kMaxFontSteps = 51;
} // namespace

TGotowe::TGotowe(TComponent* owner) : TPanel(owner) {
    shape_ = new TShape(owner);
    label_ = new TLabel(owner);
    if (auto* parent = dynamic_cast<TWinControl*>(owner)) SetParent(parent);
    SetBevelOuter(bvNone);
    Setup();
    Resize();
}

TGotowe::~TGotowe() = default;

void TGotowe::Setup() {
    if (shape_) {
        shape_->SetParent(this);
        shape_->Brush()->SetColor(kFaceColor);
        shape_->SetAlign(alClient);
        shape_->Pen()->SetWidth(2);
    }
    SetParentColor(true);
    if (label_) {
        label_->SetParent(this);
        label_->SetCaption("GOTOWE");
        // With auto-size off the label keeps the whole panel area, within which the text is
        // centred.
        label_->SetAutoSize(false);
        label_->SetTransparent(true);
        label_->SetAlignment(taCenter);
        label_->SetLayout(tlCenter);
        label_->SetAlign(alClient);
        // Shape and label cover the same area, so the label has to lie in front to be seen.
        label_->BringToFront();
    }
    widthShare_ = 1.0f / 7.0f;
    heightShare_ = 1.0f / 19.0f;
    leftFactor_ = 1.5f;
    topFactor_ = 3.0f;
    Resize();
}

void TGotowe::SetCaption(const AnsiString& caption) {
    if (label_) label_->SetCaption(caption);
}

void TGotowe::Resize() {
    TWinControl* parent = Parent();
    // Without a parent there is nothing to measure against; size, font and place then wait for a
    // Resize made after parenting.
    if (!parent) return;
    const int parentWidth = parent->Width();
    const int parentHeight = parent->Height();
    const int width = static_cast<int>(std::trunc(parentWidth * static_cast<double>(widthShare_)));
    const int height =
        static_cast<int>(std::trunc(parentHeight * static_cast<double>(heightShare_)));
    SetBounds(Left(), Top(), width, height);

    if (label_) {
        // The font starts at a size derived from the height (50 gives 27) and shrinks one size at
        // a time until the text leaves 8 pixels of the width free. After kMaxFontSteps reductions
        // the last size stands, even if the text is still wider.
        int size = height / 2 + 2;
        // The real label is stretched to the panel, so its width says nothing about the text. This
        // temporary label sizes itself to the caption and is measured instead.
        auto scratch = std::make_unique<TLabel>(nullptr);
        scratch->SetCaption(label_->Caption());
        scratch->Font()->Assign(*label_->Font());
        scratch->Font()->SetSize(size);
        // A size below 1 would not make the text any narrower here.
        for (int step = 0; step < kMaxFontSteps && size > 1 && scratch->Width() > width - 8; ++step)
            scratch->Font()->SetSize(--size);
        label_->Font()->SetSize(size);
    }

    // The factor counts panel widths from the parent's right edge: a parent of 1400 with a panel
    // of 200 and factor 1.5 gives 1100, leaving half a panel width free on the right.
    const int left =
        static_cast<int>(std::trunc(parentWidth - width * static_cast<double>(leftFactor_)));
    const int top =
        static_cast<int>(std::trunc(parentHeight - height * static_cast<double>(topFactor_)));
    SetBounds(left, top, width, height);
}
