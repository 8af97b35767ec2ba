// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TUpDown.h"

#include "platform/ui/HandlerCall.h"

#include <QToolButton>

// Steps a position between two bounds with a pair of auto-repeating arrows and mirrors it as text
// in an associated control. A click reads that text back first, asks OnChanging, then steps, shows
// the result and runs OnClick. The associate's text is read or written only while its alive token
// is true, and Notification forgets the associate once it is removed.
TUpDown::TUpDown(TComponent* owner)
    : QWidget(nullptr), TWinControl(owner, this), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, [this] { ClickArrow(btNext); });
    connect(down_, &QToolButton::clicked, this, [this] { ClickArrow(btPrev); });
    resize(17, 24);
    SizeChanged();
    LayoutArrows();
}

TUpDown::~TUpDown() = default;

void TUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutArrows();
}

void TUpDown::LayoutArrows() {
    // The lower arrow takes the odd pixel: a height of 25 splits into 12 and 13.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void TUpDown::SetMin(int min) {
    if (min == min_) return;
    min_ = min;
    if (position_ < min_) SetPosition(min_);
}

void TUpDown::SetMax(int max) {
    if (max == max_) return;
    max_ = max;
    if (position_ > max_) SetPosition(max_);
}

void TUpDown::SetPosition(int position) {
    // Min may exceed Max, and std::clamp requires ordered bounds, so they are sorted first.
    position = std::clamp(position, std::min(min_, max_), std::max(min_, max_));
    if (position == position_) return;
    position_ = position;
    ShowPosition();
}

int TUpDown::Position() {
    SyncFromAssociate();
    return position_;
}

void TUpDown::SyncFromAssociate() {
    // The arrows read their buddy's number back, as the system control does.
    if (!associate_ || !associateAlive_ || !*associateAlive_) return;
    const AnsiString text = associate_->Text().Trim();
    // The smallest int stands for text that is not a number. Such text, or a number out of range,
    // leaves position_ alone: with 0..100, 250 is ignored, not clamped.
    const int sentinel = std::numeric_limits<int>::min();
    const int value = text.ToIntDef(sentinel);
    if (value != sentinel && value >= std::min(min_, max_) && value <= std::max(min_, max_))
        position_ = value;
}

void TUpDown::ShowPosition() {
    if (associate_ && associateAlive_ && *associateAlive_)
        associate_->SetText(AnsiString::FromInt(position_));
}

void TUpDown::SetAssociate(TWinControl* control) {
    if (control == associate_) return;
    associate_ = control;
    associateAlive_ = control ? control->AliveToken() : nullptr;
    ShowPosition();
}

void TUpDown::ClickArrow(TUDBtnType button) {
    // A handler may free this control, so the token is kept in a local and tested before members
    // are used again.
    const auto alive = AliveToken();
    SyncFromAssociate();
    bool allow = true;
    CallHandler(OnChanging, this, allow);
    if (!*alive || !allow) return;
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    int next = position_ + (button == btNext ? increment_ : -increment_);
    // A step past a bound stops on it: 99 with an increment of 5 gives 104, then 100.
    next = std::clamp(next, low, high);
    if (next != position_) {
        position_ = next;
        ShowPosition();
    }
    // OnClick runs even when the clamp left the position unchanged.
    if (*alive) CallHandler(OnClick, this, button);
}

void TUpDown::Notification(TComponent* component, bool inserted) {
    if (!inserted && component == associate_) {
        associate_ = nullptr;
        associateAlive_.reset();
    }
}
