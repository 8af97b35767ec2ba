// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Colors.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TFont.h"
#include "platform/ui/UiTypes.h"

#include <memory>

class QEvent;
class QMouseEvent;
class QWidget;
class TWinControl;

/// A visible control: a component that is also a Qt widget. Concrete classes derive
/// from their Qt widget and from TControl (or TWinControl / TGraphicControl) and pass
/// themselves as `self`.
///
/// Visible() is the control's own flag: a child of a hidden parent still reports true.
/// Handlers run under RunHandler: an exception they throw is shown, never propagated
/// into Qt.
class TControl : public TComponent {
public:
    TControl(TComponent* owner, QWidget* self);
    ~TControl() override;

    AnsiString ClassName() const override { return "TControl"; }

    QWidget* Widget() const { return widget_; }
    /// The control a widget belongs to, or null for plain Qt widgets and for
    /// controls of another build.
    static TControl* FromWidget(const QWidget* widget);
    /// Whether `widget` belongs to a control made by another build of this layer
    /// (a module not built with this host), whose layout this copy cannot read.
    static bool IsFromOtherBuild(const QWidget* widget);

    void SetName(const AnsiString& name) override;

    // Geometry, relative to the parent's client area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    virtual void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    TRect BoundsRect() const { return Rect(Left(), Top(), Left() + Width(), Top() + Height()); }
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    /// The control's own visibility flag (not whether it is on screen).
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    /// Whether it is actually shown (its parents included).
    bool Showing() const;

    bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    /// The control's font; changing it stops following the parent's font.
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    /// Same as Caption (edits and lists call it Text).
    AnsiString Text() const { return GetText(); }
    void SetText(const AnsiString& text) { SetTextValue(text); }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    AnsiString Hint() const { return hint_; }
    void SetHint(const AnsiString& hint);

    void BringToFront();
    void SendToBack();
    void Invalidate();
    void Repaint();

    /// Fires OnClick, as a user's click does.
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    /// True until the control is destroyed: lets code that ran handlers (which may free
    /// the control) check before touching it again.
    std::shared_ptr<bool> AliveToken() const { return alive_; }

    /// Event routing from the widget (used by the layer's event filter).
    virtual bool HandleEvent(QEvent* event);

protected:
    /// The caption reached the widget: subclasses show it.
    virtual void CaptionChanged() {}
    /// The colour changed: by default the widget's background is filled with it.
    virtual void ApplyColor();
    /// The font changed: by default the widget's font is set.
    virtual void ApplyFont();
    /// True for controls whose Qt widget handles the mouse itself (buttons, edits):
    /// their clicks come from the widget, and mouse events go on to it.
    virtual bool NativeMouse() const { return false; }
    /// Text for controls whose text is not the caption (edits).
    virtual AnsiString GetText() const { return caption_; }
    virtual void SetTextValue(const AnsiString& text) { SetCaption(text); }
    /// Whether setting a name also replaces a caption equal to the old name.
    virtual bool CaptionFollowsName() const { return true; }

    /// The parent's colour or font changed (or the parent itself).
    void ParentColorChanged();
    void ParentFontChanged();
    /// Runs the mouse handlers; true when the event is consumed here.
    bool HandleMouse(QMouseEvent* event);
    /// Re-aligns the siblings when this control's alignment matters.
    void RequestParentRealign();

    /// Fires OnResize (and re-aligns children) when the size differs from the last seen.
    void SizeChanged();
    void SetVisibleFlag(bool visible) { visible_ = visible; }
    void MarkForm() { isForm_ = true; }
    bool IsForm() const { return isForm_; }
    bool IsWinControl() const { return isWinControl_; }
    bool IsGraphicControl() const { return !isWinControl_; }

private:
    friend class TWinControl;
    friend class TGraphicControl;
    void ApplyVisibility();
    void DetachFromParent();
    void ApplyCursor();

    QWidget* widget_;
    class ControlEventFilter* filter_ = nullptr;
    TWinControl* parent_ = nullptr;
    TFont font_;
    AnsiString caption_;
    AnsiString hint_;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool parentColor_ = false;
    bool parentFont_ = true;
    bool applyingParentFont_ = false;
    bool isWinControl_ = false;
    bool isForm_ = false;
    bool settingParent_ = false;
    bool applyingVisibility_ = false;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    bool pressed_ = false;
    bool doubleClicked_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
