// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TRadioButton.h"

TRadioButton::TRadioButton(TComponent* owner) : QRadioButton(nullptr), TWinControl(owner, this) {
    // Color() fills the box behind text and indicator, as the class library does.
    setBackgroundRole(QPalette::Window);
    // Exclusivity is ours: Qt's would refuse clearing a button from code.
    setAutoExclusive(false);
    resize(113, 17);
    SizeChanged();
    SetTabStop(true);
    ApplyColor();
    ApplyFont();
}

TRadioButton::~TRadioButton() = default;

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    setChecked(checked);
    if (!checked) return;
    const auto alive = AliveToken();
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* sibling = parent->Controls(i);
            if (sibling != this && sibling->ClassName() == "TRadioButton")
                static_cast<TRadioButton*>(sibling)->SetChecked(false);
        }
    }
    if (*alive) Click();
}

void TRadioButton::nextCheckState() {
    // A click on a checked radio button changes nothing and runs nothing.
    if (!checked_)
        SetChecked(true);
    else
        setChecked(true);
}

void TRadioButton::checkStateSet() {
    QRadioButton::checkStateSet();
    if (isChecked() != checked_) SetChecked(isChecked());
}

void TRadioButton::CaptionChanged() {
    setText(Caption().ToQString());
}
