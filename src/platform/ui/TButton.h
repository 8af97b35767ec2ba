// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QPushButton>

/// A push button. A click runs OnClick, then, when ModalResult is set, gives the form
/// that result (ending its modal loop). Default pressed by Enter, Cancel by Escape.
/// Default 75 x 25.
class TButton : public QPushButton, public TWinControl {
    Q_OBJECT

public:
    explicit TButton(TComponent* owner);
    ~TButton() override;
    Q_DISABLE_COPY_MOVE(TButton)

    AnsiString ClassName() const override { return "TButton"; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel);

    /// Presses the button (handlers and modal result), as a user's click does.
    void Click() override;

protected:
    void CaptionChanged() override;
    bool NativeMouse() const override { return true; }

private:
    class TForm* OwningForm() const;

    int modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};
