// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QCheckBox>

/// A check box. Changing Checked (by code or by the user) runs OnClick once per change,
/// as the class library does. Default 97 x 17.
class TCheckBox : public QCheckBox, public TWinControl {
    Q_OBJECT

public:
    explicit TCheckBox(TComponent* owner);
    ~TCheckBox() override;
    Q_DISABLE_COPY_MOVE(TCheckBox)

    AnsiString ClassName() const override { return "TCheckBox"; }

    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);

protected:
    void nextCheckState() override;
    void checkStateSet() override;
    void CaptionChanged() override;
    bool NativeMouse() const override { return true; }

private:
    TCheckBoxState state_ = cbUnchecked;
};
