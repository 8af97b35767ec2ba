// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TWinControl.h"

#include <QPointer>
#include <QWidget>

class QEventLoop;
class TButton;

/// A top-level window (or, given a parent, an embedded one). Keys reach OnKeyDown and
/// OnKeyUp as Windows virtual-key codes. ShowModal runs its own event loop until the
/// modal result becomes non-zero (Close sets mrCancel) and returns that result.
class TForm : public QWidget, public TWinControl {
    Q_OBJECT

public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    Q_DISABLE_COPY_MOVE(TForm)

    AnsiString ClassName() const override { return "TForm"; }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width) { borderWidth_ = width; }
    TWindowState WindowState() const { return windowState_; }
    /// wsMaximized on a shown form resizes it at once (OnResize runs before this returns).
    void SetWindowState(TWindowState state);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    void SetVisible(bool visible) override;
    /// Shows the form and runs a modal loop until ModalResult is set; returns it.
    int ShowModal();
    /// Modal: ends the loop with mrCancel. Otherwise runs OnClose and hides the form.
    void Close();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    /// A non-zero result ends a running modal loop.
    void SetModalResult(int result);

    /// The buttons Enter and Escape press (set by TButton::SetDefault/SetCancel).
    void SetDefaultButton(TButton* button);
    void SetCancelButton(TButton* button);
    TButton* DefaultButton() const;
    TButton* CancelButton() const;
    /// Enter presses the default button, Escape the cancel button (when usable);
    /// true when one was pressed.
    bool DialogKey(Word key);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    bool HandleEvent(QEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool DoKeyDown(Word& key, TShiftState shift) override;
    void CaptionChanged() override;
    bool CaptionFollowsName() const override { return true; }

private:
    bool CloseQuery();
    /// Runs OnClose; returns the action chosen.
    TCloseAction DoClose(TCloseAction action);
    void ApplyWindowFlags();
    void ApplyWindowState();
    void PlaceOnScreen();

    QEventLoop* modalLoop_ = nullptr;
    QPointer<TButton> defaultButton_;
    QPointer<TButton> cancelButton_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDesigned;
    int borderWidth_ = 0;
    int modalResult_ = mrNone;
    bool modal_ = false;
    bool autoSize_ = false;
    bool keyPreview_ = false;
};
