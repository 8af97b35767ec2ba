// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TButton.h"

#include "platform/ui/TForm.h"

// Joins a Qt push button to the layer's control. Qt's clicked signal and direct calls both end in
// Click, which runs the handler before giving the form its modal result.
TButton::TButton(TComponent* owner) : QPushButton(nullptr), TWinControl(owner, this) {
    resize(75, 25);
    SizeChanged();
    SetTabStop(true);
    ApplyFont();
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

TButton::~TButton() = default;

TForm* TButton::OwningForm() const {
    return ParentForm();
}

void TButton::Click() {
    // The handler may free this button, so the token is kept in a local and tested before any
    // member is read.
    const auto alive = AliveToken();
    TWinControl::Click();
    if (!*alive || modalResult_ == mrNone) return;
    if (TForm* form = OwningForm()) form->SetModalResult(modalResult_);
}

void TButton::SetDefault(bool isDefault) {
    if (isDefault == default_) return;
    default_ = isDefault;
    // Clearing the flag resets the form's default only while it is still this button, so another
    // that took over stays.
    if (TForm* form = OwningForm()) {
        if (isDefault)
            form->SetDefaultButton(this);
        else if (form->DefaultButton() == this)
            form->SetDefaultButton(nullptr);
    }
}

void TButton::SetCancel(bool isCancel) {
    if (isCancel == cancel_) return;
    cancel_ = isCancel;
    if (TForm* form = OwningForm()) {
        if (isCancel)
            form->SetCancelButton(this);
        else if (form->CancelButton() == this)
            form->SetCancelButton(nullptr);
    }
}

void TButton::CaptionChanged() {
    setText(Caption().ToQString());
}
