// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/time/Clock.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/UiTypes.h"

#include <QObject>

class QTimer;
class VirtualClock;

/// Fires OnTimer every Interval ms while Enabled (defaults: enabled, 1000 ms, as the
/// class library). When it starts while a VirtualClock is installed it runs on that
/// clock (tests drive it with Advance); otherwise on a QTimer. Changing Interval or
/// Enabled restarts it; destroying it cancels it. A handler's exception is shown and
/// the timer goes on.
class TTimer : public QObject, public TComponent, public VirtualTimerTarget {
    Q_OBJECT

public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    Q_DISABLE_COPY_MOVE(TTimer)

    AnsiString ClassName() const override { return "TTimer"; }

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Whether it is scheduled now (on either clock).
    bool Running() const;

    TNotifyEvent OnTimer;

    void OnVirtualTimer() override;

private:
    void Restart();
    void Stop();
    void Fire();

    QTimer* timer_;
    VirtualClock* virtualClock_ = nullptr;
    unsigned interval_ = 1000;
    bool enabled_ = true;
};
