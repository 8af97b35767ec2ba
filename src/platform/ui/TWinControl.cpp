// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TWinControl.h"

#include "platform/text/Exception.h"
#include "platform/ui/ControlEventFilter.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/TForm.h"
#include "platform/ui/VirtualKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The control whose OnEnter ran last and whose OnExit has not: one in the whole
// program, whichever window holds it.
QPointer<QWidget> g_entered;
// OnExit handlers running (an error box of one may be up).
int g_exiting = 0;

} // namespace

TWinControl::TWinControl(TComponent* owner, QWidget* self) : TControl(owner, self) {
    isWinControl_ = true;
}

TWinControl::~TWinControl() {
    // Children go first, while this control is still whole; late Qt events are ignored.
    MarkDestroying();
    if (filter_) filter_->Detach();
    while (!controls_.empty()) {
        TControl* last = controls_.back();
        delete last;
    }
    if (g_entered == Widget()) g_entered = nullptr;
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0) return nullptr;
    // As the class library: the drawing-only controls first, then the windowed ones.
    for (int pass = 0; pass < 2; ++pass)
        for (TControl* c : controls_)
            if ((pass == 0) == c->IsGraphicControl() && index-- == 0) return c;
    return nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (TControl* c : controls_) {
        if (c == control) return true;
        if (c->IsWinControl() && static_cast<TWinControl*>(c)->ContainsControl(control))
            return true;
    }
    return false;
}

TControl* TWinControl::FindChildControl(const AnsiString& name) const {
    const AnsiString lower = name.LowerCase();
    for (TControl* c : controls_)
        if (c->Name().LowerCase() == lower) return c;
    return nullptr;
}

void TWinControl::AddControl(TControl* control) {
    controls_.push_back(control);
    Restack();
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(controls_, control);
    if (!Destroying() && control->Align() != alNone) Realign();
}

void TWinControl::Restack() {
    for (int pass = 0; pass < 2; ++pass)
        for (TControl* c : controls_)
            if ((pass == 0) == c->IsGraphicControl()) c->Widget()->raise();
}

TForm* TWinControl::ParentForm() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (c->IsForm()) return static_cast<TForm*>(const_cast<TControl*>(c));
    return nullptr;
}

bool TWinControl::Focused() const {
    return Widget()->hasFocus();
}

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    const auto alive = AliveToken();
    Enter();
    if (*alive) Widget()->setFocus(Qt::OtherFocusReason);
}

TWinControl* TWinControl::WinControlOf(const QWidget* widget) {
    TControl* control = FromWidget(widget);
    return control && control->IsWinControl() ? static_cast<TWinControl*>(control) : nullptr;
}

TWinControl* TWinControl::EnteredControl() {
    return WinControlOf(g_entered);
}

void TWinControl::SetTabStop(bool tabStop) {
    if (tabStop == tabStop_) return;
    tabStop_ = tabStop;
    Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::Enter() {
    if (g_entered == Widget()) return;
    if (g_exiting > 0) {
        // The focus came back while a control's exit handler runs (its error box
        // closed): this control is entered once that handler is over.
        QTimer::singleShot(0, Widget(), [widget = QPointer<QWidget>(Widget())] {
            if (TWinControl* control = WinControlOf(widget); control && widget->hasFocus())
                control->Enter();
        });
        return;
    }
    const auto alive = AliveToken();
    // OnExit of the control entered before, then OnEnter of this one, once per move.
    if (TWinControl* previous = WinControlOf(g_entered)) previous->Exit();
    if (!*alive || g_entered == Widget()) return;
    g_entered = Widget();
    CallHandler(OnEnter, this);
}

void TWinControl::Exit() {
    if (g_entered != Widget()) return;
    g_entered = nullptr;
    ++g_exiting;
    CallHandler(OnExit, this);
    --g_exiting;
}

void TWinControl::Realign() {
    if (aligning_) return;
    aligning_ = true;
    TRect rect = AlignRect();
    const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign align : order) {
        for (TControl* c : controls_) {
            if (c->Align() != align || !c->Visible()) continue;
            const int w = c->Width();
            const int h = c->Height();
            switch (align) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, rect.Width(), h);
                rect.Top += h;
                break;
            case alBottom:
                c->SetBounds(rect.Left, rect.Bottom - h, rect.Width(), h);
                rect.Bottom -= h;
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, w, rect.Height());
                rect.Left += w;
                break;
            case alRight:
                c->SetBounds(rect.Right - w, rect.Top, w, rect.Height());
                rect.Right -= w;
                break;
            default:
                c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
                break;
            }
        }
    }
    aligning_ = false;
}

void TWinControl::ApplyColor() {
    TControl::ApplyColor();
}
void TWinControl::ApplyFont() {
    TControl::ApplyFont();
}

bool TWinControl::DoKeyDown(Word& key, TShiftState shift) {
    CallHandler(OnKeyDown, this, key, shift);
    return key != 0;
}

bool TWinControl::DoKeyUp(Word& key, TShiftState shift) {
    CallHandler(OnKeyUp, this, key, shift);
    return key != 0;
}

bool TWinControl::HandleKey(QKeyEvent* event) {
    // Keys go to the control that received them and stop there, as in the class
    // library; only dialog keys (Enter, Escape) move on to the form's buttons.
    const auto alive = AliveToken();
    Word key = VirtualKeyFromEvent(*event);
    const TShiftState shift = ShiftFromQt(event->modifiers());
    TForm* form = ParentForm();
    const bool press = event->type() == QEvent::KeyPress;
    if (press) {
        // Keys reach the focus of a window that is not active, which gets no focus
        // events (a box closed without a window manager): typing enters the control.
        Enter();
        if (!*alive) return true;
        if (form && form != this && form->DialogKey(key)) {
            event->accept();
            return true;
        }
        if (form && form != this && form->KeyPreview() && key)
            if (!static_cast<TWinControl*>(form)->DoKeyDown(key, shift)) key = 0;
        // Tab moves the focus without reaching OnKeyDown, as a dialog key does.
        const bool dialogTab = key == VK_TAB && !shift.Contains(ssCtrl);
        if (*alive && key && !dialogTab && !DoKeyDown(key, shift)) key = 0;
        if (!*alive) return true;
        if (VirtualKeyFromEvent(*event) != 0 && key == 0) {
            event->accept();
            return true;
        }
        const QString text = event->text();
        if (!text.isEmpty() &&
            (OnKeyPress || (form && form != this && form->KeyPreview() && form->OnKeyPress))) {
            AnsiString bytes = AnsiString::FromQString(text.left(1));
            char c = bytes.IsEmpty() ? '\0' : bytes[0];
            const char original = c;
            if (form && form != this && form->KeyPreview()) CallHandler(form->OnKeyPress, form, c);
            if (*alive && c) CallHandler(OnKeyPress, this, c);
            if (!*alive) return true;
            if (c == 0) {
                event->accept();
                return true;
            }
            if (c != original) {
                QKeyEvent changed(event->type(), event->key(), event->modifiers(),
                                  AnsiString(std::string(1, c)).ToQString(), event->isAutoRepeat(),
                                  static_cast<quint16>(event->count()));
                static_cast<QObject*>(Widget())->event(&changed);
                event->accept();
                return true;
            }
        }
    } else if (!event->isAutoRepeat()) {
        if (form && form != this && form->KeyPreview() && key)
            if (!static_cast<TWinControl*>(form)->DoKeyUp(key, shift)) key = 0;
        if (*alive && key && !DoKeyUp(key, shift)) key = 0;
        if (!*alive) return true;
    }
    // Let the widget itself handle the key, but never its parents.
    static_cast<QObject*>(Widget())->event(event);
    if (press && !event->isAccepted() && form && form != this && *alive) {
        Word original = VirtualKeyFromEvent(*event);
        form->DialogKey(original);
    }
    event->accept();
    return true;
}

bool TWinControl::HandleEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return HandleKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A popup (a list opening, a context menu) leaves the control where it was;
        // any other gain or loss counts, also to or from another window or none.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        if (event->type() == QEvent::FocusIn)
            Enter();
        else
            Exit();
        return false;
    }
    default:
        return TControl::HandleEvent(event);
    }
}
