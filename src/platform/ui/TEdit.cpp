// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TEdit.h"

#include "platform/ui/HandlerCall.h"

// Keeps one text in two places, the Qt line edit and the control's caption, and carries changes
// both ways. A change in the line edit arrives through textChanged, which stores the caption if it
// differs and then runs OnChange. A caption set from elsewhere reaches the line edit through
// CaptionChanged, and syncing_ keeps the two from calling each other in a circle.
TEdit::TEdit(TComponent* owner) : QLineEdit(nullptr), TWinControl(owner, this) {
    resize(121, 21);
    SizeChanged();
    SetTabStop(true);
    SetColor(clWindow);
    ApplyFont();
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        const AnsiString value = AnsiString::FromQString(text);
        if (value != Caption()) {
            syncing_ = true;
            SetCaption(value);
            syncing_ = false;
        }
        CallHandler(OnChange, this);
    });
}

TEdit::~TEdit() = default;

AnsiString TEdit::GetText() const {
    return Caption();
}

void TEdit::SetTextValue(const AnsiString& text) {
    if (text == Caption()) return;
    // setText runs the textChanged slot, which stores the caption and runs OnChange.
    setText(text.ToQString());
}

void TEdit::CaptionChanged() {
    // While the textChanged slot stores the caption, the line edit already holds the text; setting
    // it again would move the cursor to the end.
    if (!syncing_) setText(Caption().ToQString());
}

void TEdit::SetReadOnly(bool readOnly) {
    if (readOnly == isReadOnly()) return;
    setReadOnly(readOnly);
}

void TEdit::SetMaxLength(int length) {
    if (length == maxLength_) return;
    maxLength_ = length;
    // Zero or less means no limit of the control's own, which leaves Qt's default of 32767
    // characters.
    setMaxLength(length > 0 ? length : 32767);
}

void TEdit::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    ApplyFrame();
}

void TEdit::SetCtl3D(bool ctl3D) {
    if (ctl3D == ctl3D_) return;
    ctl3D_ = ctl3D;
    ApplyFrame();
}

void TEdit::ApplyFrame() {
    setFrame(borderStyle_ != bsNone);
}

void TEdit::SelectAll() {
    selectAll();
}

void TEdit::ApplyColor() {
    QPalette p = palette();
    p.setColor(QPalette::Base, ColorToQColor(Color()));
    setPalette(p);
}
