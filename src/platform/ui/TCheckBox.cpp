// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TCheckBox.h"

TCheckBox::TCheckBox(TComponent* owner) : QCheckBox(nullptr), TWinControl(owner, this) {
    // Color() fills the box behind text and indicator, as the class library does.
    setBackgroundRole(QPalette::Window);
    resize(97, 17);
    SizeChanged();
    SetTabStop(true);
    ApplyColor();
    ApplyFont();
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    setTristate(state == cbGrayed);
    setCheckState(state == cbChecked  ? Qt::Checked
                  : state == cbGrayed ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
    // The class library clicks on every change of state, from code too.
    Click();
}

void TCheckBox::nextCheckState() {
    // A user's click or Space: cycle the state through SetState so OnClick runs once.
    switch (state_) {
    case cbUnchecked:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbUnchecked);
        break;
    }
}

void TCheckBox::checkStateSet() {
    // Qt calls this when the state is set from outside: follow it.
    QCheckBox::checkStateSet();
    const Qt::CheckState qt = checkState();
    const TCheckBoxState state = qt == Qt::Checked            ? cbChecked
                                 : qt == Qt::PartiallyChecked ? cbGrayed
                                                              : cbUnchecked;
    if (state != state_) SetState(state);
}

void TCheckBox::CaptionChanged() {
    setText(Caption().ToQString());
}
