// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TControl.h"

#include "platform/text/Exception.h"
#include "platform/ui/BuildStamp.h"
#include "platform/ui/ControlEventFilter.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/TWinControl.h"
#include "platform/ui/VirtualKeys.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {
constexpr const char* kControlProperty = "tivornControl";
// Beside it, the build that made the control: another build's layout cannot be
// read through this copy of the layer.
constexpr const char* kBuildProperty = "tivornBuild";

// On a release, Qt's buttons() no longer holds the button that went up. Adding button() puts it
// back, so releasing the left button still reports ssLeft.
TShiftState MouseShift(const QMouseEvent* event) {
    TShiftState shift = ShiftFromQt(event->modifiers());
    const Qt::MouseButtons buttons = event->buttons() | event->button();
    if (buttons & Qt::LeftButton) shift << ssLeft;
    if (buttons & Qt::RightButton) shift << ssRight;
    if (buttons & Qt::MiddleButton) shift << ssMiddle;
    return shift;
}

// Returns false and leaves `button` untouched for buttons other than these three; HandleMouse then
// runs no button handlers for the event.
bool ButtonOf(Qt::MouseButton qt, TMouseButton& button) {
    switch (qt) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}
} // namespace

TControl::TControl(TComponent* owner, QWidget* self) : TComponent(owner), widget_(self) {
    // `this` is stored as a TControl* and FromWidget casts back to exactly that type. Concrete
    // classes have several bases, so storing another base's pointer would yield a wrong address.
    widget_->setProperty(kControlProperty, QVariant::fromValue<void*>(this));
    widget_->setProperty(kBuildProperty, QByteArray(BuildStamp()));
    filter_ = new ControlEventFilter(this);
    widget_->installEventFilter(filter_);
    // Runs on each font change. One that does not come from ParentFontChanged counts as the
    // control's own choice and ends following the parent; either way the children are then offered
    // the new font.
    font_.OnChange = [this] {
        if (!applyingParentFont_) parentFont_ = false;
        ApplyFont();
        if (isWinControl_) {
            auto* self = static_cast<TWinControl*>(this);
            for (TControl* child : self->controls_)
                child->ParentFontChanged();
        }
    };
}

// Clears the shared alive flag first, so a caller holding a token can tell that the control is
// gone. The filter is detached and the properties cleared while widget_ can still be used, after
// which FromWidget returns null for this widget.
TControl::~TControl() {
    *alive_ = false;
    if (filter_) {
        filter_->Detach();
        widget_->removeEventFilter(filter_);
        delete filter_;
        filter_ = nullptr;
    }
    widget_->setProperty(kControlProperty, QVariant());
    widget_->setProperty(kBuildProperty, QVariant());
    DetachFromParent();
}

TControl* TControl::FromWidget(const QWidget* widget) {
    // The build check must come before the cast, since a control with another layout must not be
    // reached through this pointer type.
    if (!widget || IsFromOtherBuild(widget)) return nullptr;
    return static_cast<TControl*>(widget->property(kControlProperty).value<void*>());
}

bool TControl::IsFromOtherBuild(const QWidget* widget) {
    return widget && widget->property(kControlProperty).isValid() &&
           widget->property(kBuildProperty).toByteArray() != BuildStamp();
}

void TControl::SetName(const AnsiString& name) {
    if (name == Name()) return;
    // Must run before the name is replaced, because it compares the caption with the old name.
    // Renaming "Button1" to "Ok" changes a caption "Button1" to "Ok", but leaves a caption "Save"
    // alone.
    if (CaptionFollowsName() && caption_ == Name()) SetCaption(name);
    TComponent::SetName(name);
    widget_->setObjectName(name.ToQString());
}

int TControl::Left() const {
    return widget_->x();
}
int TControl::Top() const {
    return widget_->y();
}
int TControl::Width() const {
    return widget_->width();
}
int TControl::Height() const {
    return widget_->height();
}
void TControl::SetLeft(int left) {
    SetBounds(left, Top(), Width(), Height());
}
void TControl::SetTop(int top) {
    SetBounds(Left(), top, Width(), Height());
}
void TControl::SetWidth(int width) {
    SetBounds(Left(), Top(), width, Height());
}
void TControl::SetHeight(int height) {
    SetBounds(Left(), Top(), Width(), height);
}
// The client area is the whole widget, with no border taken off: SetClientWidth(200) leaves
// Width() at 200 as well.
int TControl::ClientWidth() const {
    return widget_->width();
}
int TControl::ClientHeight() const {
    return widget_->height();
}
void TControl::SetClientWidth(int width) {
    SetWidth(width);
}
void TControl::SetClientHeight(int height) {
    SetHeight(height);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0 before the comparison, so asking for width -5 on a control already 0
    // wide changes nothing.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    widget_->setGeometry(left, top, width, height);
    // Qt defers resize events of hidden widgets; the class library does not.
    SizeChanged();
    if (align_ != alNone) RequestParentRealign();
}

void TControl::SizeChanged() {
    // SetBounds calls this directly and Qt may deliver a resize event for the same change later;
    // the remembered size makes OnResize run once. A pure move stops here too. The initial -1 x -1
    // lets the first call through.
    if (widget_->width() == lastWidth_ && widget_->height() == lastHeight_) return;
    lastWidth_ = widget_->width();
    lastHeight_ = widget_->height();
    if (isWinControl_) static_cast<TWinControl*>(this)->Realign();
    CallHandler(OnResize, this);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    RequestParentRealign();
}

void TControl::RequestParentRealign() {
    if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
    // The flag alone is not enough to return early: the widget may be hidden while visible_ is
    // true, and then the call must still go on to ApplyVisibility.
    if (visible == visible_ && widget_->isHidden() == !visible) return;
    visible_ = visible;
    ApplyVisibility();
    if (align_ != alNone) RequestParentRealign();
}

void TControl::ApplyVisibility() {
    // A control without a parent stays hidden in Qt (it would become a window) but
    // keeps its own flag; forms show themselves.
    if (isForm_ && !widget_->parentWidget()) return;
    // setVisible sends ShowToParent or HideToParent straight away. Without this mark HandleEvent
    // would copy the widget's state into visible_, and a control with no parent would lose its
    // true flag.
    applyingVisibility_ = true;
    widget_->setVisible(visible_ && widget_->parentWidget());
    applyingVisibility_ = false;
}

bool TControl::Showing() const {
    return widget_->isVisible();
}

bool TControl::Enabled() const {
    // This attribute records an explicit disable. QWidget::isEnabled() would also be false for a
    // control whose parent is disabled, and so would not give the control's own setting.
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    widget_->setEnabled(enabled);
}

void TControl::SetColor(TColor color) {
    // Setting the present colour still matters while the control follows its parent: it goes on to
    // clear parentColor_, which pins the colour.
    if (color == color_ && !parentColor_) return;
    color_ = color;
    parentColor_ = false;
    ApplyColor();
    if (isWinControl_)
        for (TControl* child : static_cast<TWinControl*>(this)->controls_)
            child->ParentColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    if (parentColor == parentColor_) return;
    parentColor_ = parentColor;
    if (parentColor_) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    const TColor color = parent_->Color();
    // Ends the walk down this branch when nothing changes; otherwise the new colour is passed on
    // to the children, which each test their own parentColor_.
    if (color == color_) return;
    color_ = color;
    ApplyColor();
    if (isWinControl_)
        for (TControl* child : static_cast<TWinControl*>(this)->controls_)
            child->ParentColorChanged();
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == parentFont_) return;
    parentFont_ = parentFont;
    if (parentFont_) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    if (font_.SameAs(*parent_->Font())) return;
    // Assign runs the font's OnChange before it returns. The mark keeps parentFont_ true there, so
    // the control goes on following its parent after taking this font.
    applyingParentFont_ = true;
    font_.Assign(*parent_->Font());
    applyingParentFont_ = false;
}

void TControl::ApplyColor() {
    const QColor color = ColorToQColor(color_);
    // A colour with no valid QColor turns the fill off, so what lies behind the widget shows
    // through.
    if (!color.isValid()) {
        widget_->setAutoFillBackground(false);
        return;
    }
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, color);
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void TControl::ApplyFont() {
    widget_->setFont(font_.ToQFont());
    const QColor color = ColorToQColor(font_.Color());
    // A disabled control's text is grey whatever its font colour, as in the class library.
    const QColor gray = ColorToQColor(clGrayText);
    QPalette palette = widget_->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
        palette.setColor(QPalette::Disabled, role, gray);
    }
    widget_->setPalette(palette);
}

void TControl::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    CaptionChanged();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Walks up from the new parent before anything is changed. If A holds B, A->SetParent(B)
    // visits B, then A, and throws with both still in place.
    for (TControl* p = parent; p; p = p->parent_)
        if (p == this) throw Exception("A control cannot have itself as its parent");
    // Qt sends ParentChange from inside setParent. The mark makes HandleEvent ignore it, since
    // this method updates parent_ and the parent's list itself.
    settingParent_ = true;
    DetachFromParent();
    parent_ = parent;
    widget_->setParent(parent ? parent->Widget() : nullptr);
    settingParent_ = false;
    if (parent_) {
        parent_->AddControl(this);
        ParentColorChanged();
        ParentFontChanged();
    }
    ApplyVisibility();
    ApplyCursor();
    if (parent_) parent_->Realign();
}

void TControl::DetachFromParent() {
    if (!parent_) return;
    TWinControl* old = parent_;
    // Cleared before RemoveControl runs, so a nested call to this method returns at once.
    parent_ = nullptr;
    old->RemoveControl(this);
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    ApplyCursor();
}

void TControl::ApplyCursor() {
    if (cursor_ == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(CursorOf(cursor_));
}

void TControl::SetHint(const AnsiString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    widget_->setToolTip(hint.ToQString());
}

void TControl::BringToFront() {
    if (parent_) {
        // The list runs from back to front: the last entry is the topmost control. Restack is
        // called after the order has changed.
        auto& list = parent_->controls_;
        std::erase(list, this);
        list.push_back(this);
        parent_->Restack();
    } else {
        widget_->raise();
    }
}

void TControl::SendToBack() {
    if (parent_) {
        auto& list = parent_->controls_;
        std::erase(list, this);
        list.insert(list.begin(), this);
        parent_->Restack();
    } else {
        widget_->lower();
    }
}

void TControl::Invalidate() {
    widget_->update();
}
void TControl::Repaint() {
    widget_->repaint();
}

void TControl::Click() {
    CallHandler(OnClick, this);
}

bool TControl::HandleMouse(QMouseEvent* event) {
    // A copy of the shared pointer, not a reference to the member: it keeps the flag readable
    // after a handler has freed the control.
    const auto alive = alive_;
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    const TShiftState shift = MouseShift(event);
    TMouseButton button = mbLeft;
    const bool known = ButtonOf(event->button(), button);
    const bool native = NativeMouse();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (known && button == mbLeft) {
            pressed_ = true;
            doubleClicked_ = false;
        }
        if (known) CallHandler(OnMouseDown, this, button, shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends press, release, double-click, release. For a non-native control that gives
        // OnMouseDown, OnClick, OnMouseUp, then OnDblClick, OnMouseDown with ssDouble, OnMouseUp;
        // doubleClicked_ holds back a second OnClick.
        if (known && button == mbLeft) {
            pressed_ = true;
            doubleClicked_ = true;
            CallHandler(OnDblClick, this);
        }
        if (*alive && known) {
            TShiftState doubled = shift;
            CallHandler(OnMouseDown, this, button, doubled << ssDouble, x, y);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (known && button == mbLeft && pressed_) {
            pressed_ = false;
            // A click needs the release inside the control as well as a press that began on it.
            // For a width of 75, x may be 0 to 74; dragging out before letting go runs OnMouseUp
            // without OnClick.
            const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
            if (!native && inside && !doubleClicked_) Click();
            if (*alive) doubleClicked_ = false;
        }
        if (*alive && known) CallHandler(OnMouseUp, this, button, shift, x, y);
        break;
    case QEvent::MouseMove:
        CallHandler(OnMouseMove, this, shift, x, y);
        break;
    default:
        break;
    }
    // The control was freed by a handler, so report the event as consumed and touch no member.
    if (!*alive) return true;
    // Handlers have run, but the Qt widget must still get the event to do its own work, such as
    // placing a text cursor.
    if (native) return false;
    event->accept();
    return true;
}

bool TControl::HandleEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // A disabled control lets the press through to its parent, as the class library.
        if (!widget_->isEnabled()) return false;
        return HandleMouse(static_cast<QMouseEvent*>(event));
    case QEvent::Enter:
        CallHandler(OnMouseEnter, this);
        return false;
    case QEvent::Leave:
        CallHandler(OnMouseLeave, this);
        return false;
    case QEvent::Resize:
        SizeChanged();
        return false;
    case QEvent::ShowToParent:
        // The widget was shown by plain Qt code, not by ApplyVisibility, so the flag follows it.
        if (!applyingVisibility_) visible_ = true;
        return false;
    case QEvent::HideToParent:
        if (!applyingVisibility_ && (widget_->parentWidget() || isForm_)) visible_ = false;
        return false;
    case QEvent::ParentChange: {
        if (settingParent_) return false;
        // Reparented by plain Qt code (a host embedding a panel): follow it.
        QWidget* qtParent = widget_->parentWidget();
        if (parent_ && parent_->Widget() == qtParent) return false;
        DetachFromParent();
        // Null for a plain Qt parent: the control then has no parent_, though its widget does have
        // one.
        TControl* owner = FromWidget(qtParent);
        if (owner && owner->isWinControl_) {
            parent_ = static_cast<TWinControl*>(owner);
            parent_->AddControl(this);
        }
        return false;
    }
    default:
        return false;
    }
}
