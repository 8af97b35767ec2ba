// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TTimer.h"

#include "platform/ui/HandlerCall.h"
#include "platform/ui/TControl.h"

#include <QTimer>
#include <QWidget>

TTimer::TTimer(TComponent* owner) : QObject(nullptr), TComponent(owner), timer_(new QTimer(this)) {
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &TTimer::Fire);
    Restart();
}

TTimer::~TTimer() {
    Stop();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Restart();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

bool TTimer::Running() const {
    if (virtualClock_) return virtualClock_->IsScheduled(this);
    return timer_->isActive();
}

void TTimer::Stop() {
    timer_->stop();
    // Cancel only on the clock still installed: tests uninstall a clock just before
    // destroying it, and a timer outliving it must not touch it.
    if (virtualClock_ && CurrentClock().AsVirtual() == virtualClock_) virtualClock_->Cancel(this);
    virtualClock_ = nullptr;
}

void TTimer::Restart() {
    Stop();
    if (!enabled_ || interval_ == 0) return;
    if (VirtualClock* clock = CurrentClock().AsVirtual()) {
        virtualClock_ = clock;
        clock->Schedule(this, static_cast<int>(interval_));
        return;
    }
    timer_->start(static_cast<int>(std::min<unsigned>(interval_, 0x7FFFFFFF)));
}

void TTimer::OnVirtualTimer() {
    Fire();
}

void TTimer::Fire() {
    // The handler may disable, restart or free this timer; nothing is touched after it.
    CallHandler(OnTimer, this);
}
