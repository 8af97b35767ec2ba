// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TForm.h"

#include "platform/text/Exception.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/TButton.h"
#include "platform/ui/VirtualKeys.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

// Runs a window's life: showing and placing it, the modal loop and closing. The close box and
// Close take the same path, which asks OnCloseQuery, then OnClose, and carries out the action
// chosen; on a modal form Close just sets the result, and ShowModal asks the same two handlers.
// Border style, window state and position act on a form without a parent widget and are merely
// stored for an embedded one. OnClose may delete the form, so both paths test AliveToken before
// they touch members again.
TForm::TForm(TComponent* owner) : QWidget(nullptr), TWinControl(owner, this) {
    MarkForm();
    SetVisibleFlag(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(320, 240);
    SizeChanged();
    ApplyColor();
    ApplyFont();
}

TForm::~TForm() {
    // The loop is a local of ShowModal, so deleting a modal form has to make it return; ShowModal
    // then finds the token dead and returns mrCancel without touching the form.
    if (modalLoop_) modalLoop_->exit();
    modalLoop_ = nullptr;
}

TButton* TForm::DefaultButton() const {
    return defaultButton_;
}
TButton* TForm::CancelButton() const {
    return cancelButton_;
}
void TForm::SetDefaultButton(TButton* button) {
    defaultButton_ = button;
}
void TForm::SetCancelButton(TButton* button) {
    cancelButton_ = button;
}

bool TForm::DialogKey(Word key) {
    TButton* button = nullptr;
    if (key == VK_RETURN) button = defaultButton_;
    if (key == VK_ESCAPE) button = cancelButton_;
    // The QPointers read as null once their button is destroyed. With no usable button the key
    // goes on as ordinary input.
    if (!button || !button->CanFocus()) return false;
    button->Click();
    return true;
}

void TForm::CaptionChanged() {
    setWindowTitle(Caption().ToQString());
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    if (parentWidget()) return;
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool;
        break;
    default:
        break;
    }
    // setWindowFlags hides a visible window, so the state is read before and restored after.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show();
}

void TForm::SetWindowState(TWindowState state) {
    if (state == windowState_) return;
    windowState_ = state;
    // On a hidden form the state is just stored; SetVisible looks at wsMaximized when it shows the
    // form.
    if (isVisible()) ApplyWindowState();
}

void TForm::ApplyWindowState() {
    if (parentWidget()) return;
    switch (windowState_) {
    case wsMaximized: {
        setWindowState(Qt::WindowMaximized);
        // The window system may confirm later; the class library resizes at once.
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            setGeometry(s->availableGeometry());
        break;
    }
    case wsMinimized:
        setWindowState(Qt::WindowMinimized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
    SizeChanged();
}

void TForm::SetPosition(TPosition position) {
    position_ = position;
}

void TForm::PlaceOnScreen() {
    if (parentWidget() || windowState_ == wsMaximized) return;
    if (position_ != poScreenCenter && position_ != poDesktopCenter &&
        position_ != poMainFormCenter && position_ != poOwnerFormCenter)
        return;
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->geometry();
    // On a 1920 x 1080 screen at 0, 0 a 320 x 240 form goes to 800, 420.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TForm::SetVisible(bool visible) {
    if (parentWidget()) {
        TWinControl::SetVisible(visible);
        return;
    }
    if (visible == !isHidden()) return;
    if (!visible) {
        hide();
        return;
    }
    // Flags and place are settled while the window is still hidden, so it appears once and where
    // it belongs.
    ApplyWindowFlags();
    PlaceOnScreen();
    if (windowState_ == wsMaximized) {
        if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
        showMaximized();
    } else {
        show();
    }
}

int TForm::ShowModal() {
    // modal_ is tested too, since a form can be hidden while its modal loop still runs.
    if (!isHidden() || modal_) throw Exception("Cannot make a visible window modal");
    const auto alive = AliveToken();
    modal_ = true;
    // Cleared before showing, so a Close from OnShow still ends the loop.
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    for (;;) {
        // A result set during Show finds modalLoop_ still null and is only stored, so exec must be
        // skipped then or nothing would end it.
        if (modalResult_ == mrNone) loop.exec();
        if (!*alive) return mrCancel;
        if (modalResult_ == mrNone) continue;
        // A refusal here, or caNone from OnClose below, clears the result and keeps the form open
        // in the same modal run.
        if (!CloseQuery()) {
            modalResult_ = mrNone;
            continue;
        }
        const TCloseAction action = DoClose(caHide);
        if (!*alive) return mrCancel;
        if (action == caNone) {
            modalResult_ = mrNone;
            continue;
        }
        break;
    }
    modalLoop_ = nullptr;
    // Saved before hide(), because OnHide runs inside it and could set another result. modal_ is
    // cleared by then as well, so that handler sees a form that is no longer modal.
    const int result = modalResult_;
    modal_ = false;
    hide();
    // A hidden window keeps its backing store, megabytes for a maximized form,
    // until its native window goes; showing the form again makes a new one.
    destroy();
    setWindowModality(Qt::NonModal);
    return result;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // Setting mrNone wakes nothing. Another value makes exec return, but ShowModal still asks the
    // close handlers before it accepts the result.
    if (result != mrNone && modalLoop_) modalLoop_->exit();
}

void TForm::Close() {
    if (modal_) {
        // ShowModal's loop runs the close handlers itself, so running them here too would call
        // them twice.
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    const auto alive = AliveToken();
    const TCloseAction action = DoClose(caHide);
    if (!*alive) return;
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        showMinimized();
        break;
    case caFree:
        Hide();
        // Deferred to the event loop, as Close may be running inside a handler of this form or of
        // one of its buttons.
        deleteLater();
        break;
    // caNone ends up here and leaves the form open.
    default:
        break;
    }
}

bool TForm::CloseQuery() {
    // The form may close unless the handler clears this.
    bool canClose = true;
    CallHandler(OnCloseQuery, this, canClose);
    return canClose;
}

TCloseAction TForm::DoClose(TCloseAction action) {
    CallHandler(OnClose, this, action);
    return action;
}

void TForm::closeEvent(QCloseEvent* event) {
    // The window system's close box (or QWidget::close) closes as Close does.
    event->ignore();
    Close();
}

bool TForm::DoKeyDown(Word& key, TShiftState shift) {
    // The dialog buttons come first: a key that pressed one does not reach TWinControl::DoKeyDown.
    if (DialogKey(key)) return false;
    return TWinControl::DoKeyDown(key, shift);
}

bool TForm::HandleEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Spontaneous events come from the window system, as when a minimized window is restored,
        // and do not count as showing the form.
        if (!event->spontaneous()) {
            // The base class handles the event before OnShow runs; returning here keeps it from
            // handling the same event twice.
            TWinControl::HandleEvent(event);
            CallHandler(OnShow, this);
            return false;
        }
        break;
    case QEvent::Hide:
        if (!event->spontaneous()) {
            TWinControl::HandleEvent(event);
            CallHandler(OnHide, this);
            return false;
        }
        break;
    case QEvent::WindowActivate:
        CallHandler(OnActivate, this);
        break;
    case QEvent::WindowDeactivate:
        CallHandler(OnDeactivate, this);
        break;
    default:
        break;
    }
    return TWinControl::HandleEvent(event);
}
