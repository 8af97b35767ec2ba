// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QRadioButton>

/// A radio button; the buttons with the same parent form one choice. Setting Checked
/// to true (by code or by a click) clears its siblings and runs OnClick; clearing it
/// runs nothing, as the class library does. Default 113 x 17.
class TRadioButton : public QRadioButton, public TWinControl {
    Q_OBJECT

public:
    explicit TRadioButton(TComponent* owner);
    ~TRadioButton() override;
    Q_DISABLE_COPY_MOVE(TRadioButton)

    AnsiString ClassName() const override { return "TRadioButton"; }

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

protected:
    void nextCheckState() override;
    void checkStateSet() override;
    void CaptionChanged() override;
    bool NativeMouse() const override { return true; }

private:
    bool checked_ = false;
};
