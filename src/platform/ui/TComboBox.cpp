// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TComboBox.h"

#include "platform/ui/HandlerCall.h"

#include <QLineEdit>

namespace {

// Keeps no strings of its own: each call reads or changes the box, which must outlive it.
class ComboItems : public TStrings {
public:
    explicit ComboItems(QComboBox* box) : box_(box) {}
    int Count() const override { return box_->count(); }
    AnsiString Strings(int index) const override {
        if (index < 0 || index >= box_->count()) return {};
        return AnsiString::FromQString(box_->itemText(index));
    }
    void Insert(int index, const AnsiString& text) override {
        const QSignalBlocker blocker(box_);
        // Read before inserting, as Qt may select an item by itself when the box was empty. With
        // item 2 selected, an insert at 1 moves the selection to 3 and one at 3 leaves it.
        const int current = box_->currentIndex();
        box_->insertItem(index, text.ToQString());
        // The class library's list starts with nothing selected and keeps the selection.
        box_->setCurrentIndex(current < 0 ? -1 : (index <= current ? current + 1 : current));
    }
    void Delete(int index) override {
        const QSignalBlocker blocker(box_);
        box_->removeItem(index);
    }
    void Clear() override {
        const QSignalBlocker blocker(box_);
        box_->clear();
    }

private:
    QComboBox* box_;
};

} // namespace

TComboBox::TComboBox(TComponent* owner)
    : QComboBox(nullptr), TWinControl(owner, this), items_(std::make_unique<ComboItems>(this)) {
    setEditable(true);
    resize(145, 21);
    SizeChanged();
    SetTabStop(true);
    SetColor(clWindow);
    ApplyFont();
    // Only a user's choice runs the handlers; setting ItemIndex from code does not.
    connect(this, &QComboBox::activated, this, [this](int) {
        // A click handler may delete the box; OnChange is a member, so it is reached only if the
        // box is still there.
        const auto alive = AliveToken();
        Click();
        if (*alive) CallHandler(OnChange, this);
    });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
        // Qt also reports text that changes without typing; the focus test leaves out changes made
        // while the user is elsewhere.
        if (style_ != csDropDownList && lineEdit() && lineEdit()->hasFocus())
            CallHandler(OnChange, this);
    });
}

TComboBox::~TComboBox() = default;

void TComboBox::SetItemIndex(int index) {
    // An index out of range deselects: with 3 items, 3 becomes -1.
    if (index < -1 || index >= count()) index = -1;
    if (index == currentIndex()) return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style == style_) return;
    style_ = style;
    const QSignalBlocker blocker(this);
    // Kept aside so that the selection survives the switch between editable and list-only.
    const int index = currentIndex();
    setEditable(style != csDropDownList);
    setCurrentIndex(index);
}

AnsiString TComboBox::GetText() const {
    return AnsiString::FromQString(currentText());
}

void TComboBox::SetTextValue(const AnsiString& text) {
    const QSignalBlocker blocker(this);
    // This match ignores case. A list-only box with no match ends with nothing selected.
    const int index = findText(text.ToQString(), Qt::MatchFixedString);
    if (style_ == csDropDownList) {
        setCurrentIndex(index);
    } else {
        if (index >= 0) setCurrentIndex(index);
        // Set after the index, since selecting an item puts that item's spelling in the edit line:
        // "abc" stays "abc" even if the item is "ABC".
        setEditText(text.ToQString());
    }
}

void TComboBox::ApplyColor() {
    QPalette p = palette();
    p.setColor(QPalette::Base, ColorToQColor(Color()));
    p.setColor(QPalette::Button, ColorToQColor(Color()));
    setPalette(p);
}
