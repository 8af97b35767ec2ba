// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QLineEdit>

/// A one-line text field. OnChange runs on every change of the text, by code too.
/// OnEnter/OnExit run when it gets and loses the focus. Default 121 x 21, clWindow.
class TEdit : public QLineEdit, public TWinControl {
    Q_OBJECT

public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;
    Q_DISABLE_COPY_MOVE(TEdit)

    AnsiString ClassName() const override { return "TEdit"; }

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);
    void SetMaxLength(int length);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);
    void SelectAll();

    TNotifyEvent OnChange;

protected:
    AnsiString GetText() const override;
    void SetTextValue(const AnsiString& text) override;
    void ApplyColor() override;
    void CaptionChanged() override;
    bool NativeMouse() const override { return true; }
    bool CaptionFollowsName() const override { return true; }

private:
    void ApplyFrame();

    bool syncing_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    int maxLength_ = 0;
    bool ctl3D_ = true;
};
