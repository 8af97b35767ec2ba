// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TGroupBox.h"

// Gives a QGroupBox its default size, colour and font and shows the caption as its title.
TGroupBox::TGroupBox(TComponent* owner) : QGroupBox(nullptr), TWinControl(owner, this) {
    resize(185, 105);
    SizeChanged();
    ApplyColor();
    ApplyFont();
}

TGroupBox::~TGroupBox() = default;

void TGroupBox::CaptionChanged() {
    setTitle(Caption().ToQString());
}
