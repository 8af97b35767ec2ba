// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TStrings.h"
#include "platform/ui/TWinControl.h"

#include <QComboBox>
#include <memory>

/// A drop-down list (csDropDownList: pick only; csDropDown: editable). Setting
/// ItemIndex by code runs no handler; a user's choice runs OnClick then OnChange.
/// Default 145 x 21, clWindow.
class TComboBox : public QComboBox, public TWinControl {
    Q_OBJECT

public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    Q_DISABLE_COPY_MOVE(TComboBox)

    AnsiString ClassName() const override { return "TComboBox"; }

    TStrings* Items() { return items_.get(); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D) { ctl3D_ = ctl3D; }

    TNotifyEvent OnChange;

protected:
    AnsiString GetText() const override;
    void SetTextValue(const AnsiString& text) override;
    void ApplyColor() override;
    bool NativeMouse() const override { return true; }

private:
    std::unique_ptr<TStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    bool ctl3D_ = true;
};
