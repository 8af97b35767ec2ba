// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/time/Clock.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {
// Supplies the current time through a replaceable clock, reached through a slot that another
// module can share. On the virtual clock, timers sit in an unsorted list and run inside Advance,
// on the caller's thread.
SystemClock g_systemClock;
Clock* g_ownClock = &g_systemClock;
Clock** g_slot = &g_ownClock;
} // namespace

TDateTime SystemClock::Now() const {
    return TDateTime::FromQDateTime(QDateTime::currentDateTime());
}

VirtualClock::VirtualClock(TDateTime start) : now_(start) {}

void VirtualClock::Schedule(VirtualTimerTarget* target, int intervalMs) {
    Cancel(target);
    if (intervalMs <= 0) return;
    // Time is stored as a fraction of days, so it is rounded to whole milliseconds to keep due
    // times exact.
    entries_.push_back({target, intervalMs, std::round(NowMs()) + intervalMs, nextOrder_++});
}

void VirtualClock::Cancel(VirtualTimerTarget* target) {
    std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
}

bool VirtualClock::IsScheduled(const VirtualTimerTarget* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.target == target; });
}

void VirtualClock::Advance(int ms) {
    const double end = std::round(NowMs()) + ms;
    for (;;) {
        // Searched afresh on every turn, because a handler may have changed the list. Equal due
        // times go by the lower order number.
        auto next =
            std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
            });
        if (next == entries_.end() || next->dueMs > end) break;
        now_ = TDateTime(next->dueMs / kMsPerDay);
        // The entry is moved on before its handler runs, since the handler may invalidate `next`.
        // With a 100 ms timer set at 0, Advance(250) fires at 100 and 200 and leaves it due at
        // 300.
        next->dueMs += next->intervalMs;
        next->order = nextOrder_++;
        // The handler may cancel or reschedule any timer, this one included.
        next->target->OnVirtualTimer();
    }
    // Covers the stretch after the last timer, here from 200 to 250.
    now_ = TDateTime(end / kMsPerDay);
}

Clock& CurrentClock() {
    return **g_slot;
}

Clock** OwnClockSlot() {
    return &g_ownClock;
}
void UseClockSlot(Clock** slot) {
    g_slot = slot ? slot : &g_ownClock;
}

// Remembers what the current slot held, so nested scopes must end in reverse order, with the slot
// unchanged.
ScopedClock::ScopedClock(Clock& clock) : previous_(*g_slot) {
    *g_slot = &clock;
}
ScopedClock::~ScopedClock() {
    *g_slot = previous_;
}
