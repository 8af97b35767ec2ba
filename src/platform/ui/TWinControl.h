// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TControl.h"

#include <vector>

/// A control that can hold other controls and take the keyboard focus. Its children
/// are kept in the order they were given this parent; destroying it frees them (last
/// first) before anything else goes.
class TWinControl : public TControl {
public:
    TWinControl(TComponent* owner, QWidget* self);
    ~TWinControl() override;

    AnsiString ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    /// The i-th child control (null when out of range).
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;
    /// The direct child with this name, or null.
    TControl* FindChildControl(const AnsiString& name) const;

    bool Focused() const;
    bool CanFocus() const;
    void SetFocus();
    /// The control whose OnEnter ran last and whose OnExit has not yet, or null.
    static TWinControl* EnteredControl();
    void SetTabStop(bool tabStop);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    /// Lays out the children with an Align other than alNone.
    void Realign();

    /// OnEnter runs when the control gets the focus (or a key while its window is
    /// not active); OnExit when it loses the focus to anything: another control,
    /// a widget that is not one, another window or none. Each once per move.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    bool HandleEvent(QEvent* event) override;

protected:
    /// The rectangle children are aligned in (panels leave their bevels out).
    virtual TRect AlignRect() const { return ClientRect(); }
    /// Key events: OnKeyDown/OnKeyUp with the virtual-key code; false when swallowed.
    virtual bool DoKeyDown(Word& key, TShiftState shift);
    virtual bool DoKeyUp(Word& key, TShiftState shift);
    void ApplyColor() override;
    void ApplyFont() override;

    /// The form this control sits on (itself for a form), or null.
    class TForm* ParentForm() const;

private:
    friend class TControl;
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);
    /// Qt stacking as the class library: drawing-only controls under windowed ones,
    /// each kind in list order.
    void Restack();
    bool HandleKey(class QKeyEvent* event);
    static TWinControl* WinControlOf(const QWidget* widget);
    /// Makes this the entered control, running OnExit of the one before.
    void Enter();
    /// Runs OnExit when this is the entered control.
    void Exit();

    std::vector<TControl*> controls_;
    int tabOrder_ = 0;
    bool tabStop_ = false;
    bool aligning_ = false;
};
