// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/time/DateTime.h"

#include <vector>

/// Something a virtual clock can fire: the layer's timers.
class VirtualTimerTarget {
public:
    virtual void OnVirtualTimer() = 0;

protected:
    ~VirtualTimerTarget() = default;
};

/// The source of the current time. Normal runs use the system clock; tests
/// install a VirtualClock and drive time (and every timer) themselves.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime Now() const = 0;
    /// Non-null when timers must be scheduled on this clock instead of Qt's.
    virtual class VirtualClock* AsVirtual() { return nullptr; }
};

/// The computer's local time; the clock in place unless a test installs another.
class SystemClock final : public Clock {
public:
    TDateTime Now() const override;
};

/// A clock that stands still until told to move. Timers scheduled on it fire
/// from Advance, in time order, with the clock showing each one's due time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(TDateTime start);
    TDateTime Now() const override { return now_; }
    VirtualClock* AsVirtual() override { return this; }

    void Set(TDateTime value) { now_ = value; }
    /// Moves time forward by `ms`, firing every timer that falls due on the way.
    void Advance(int ms);

    /// Schedules `target` to fire every `intervalMs` from now (replacing an
    /// earlier schedule of the same target).
    void Schedule(VirtualTimerTarget* target, int intervalMs);
    void Cancel(VirtualTimerTarget* target);
    bool IsScheduled(const VirtualTimerTarget* target) const;

private:
    struct Entry {
        VirtualTimerTarget* target;
        int intervalMs;
        double dueMs;
        unsigned long long order;
    };
    double NowMs() const { return now_.Val * kMsPerDay; }

    TDateTime now_;
    std::vector<Entry> entries_;
    unsigned long long nextOrder_ = 0;
};

/// The installed clock (the system clock unless a test installed another).
Clock& CurrentClock();

/// Where the installed clock is kept. A module loaded by a host points its
/// own lookups at the host's slot, so that both binaries share one clock.
Clock** OwnClockSlot();
/// Makes CurrentClock() and ScopedClock use `slot`; null goes back to this binary's own.
void UseClockSlot(Clock** slot);

/// Installs a clock for the lifetime of this object, then puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};
