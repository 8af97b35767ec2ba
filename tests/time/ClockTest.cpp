// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/time/Clock.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Logs each firing as name@milliseconds and then runs an optional action, so one string shows both
// the order and the virtual time of the calls. The tests schedule recorders on a VirtualClock, and
// timers fire only inside Advance, with Now standing at the due time of the timer being served.
struct Recorder : VirtualTimerTarget {
    Recorder(std::string n, std::string* l, VirtualClock* c)
        : name(std::move(n)), log(l), clock(c) {}
    std::string name;
    std::string* log;
    VirtualClock* clock;
    std::function<void()> then;
    void OnVirtualTimer() override {
        *log += name + "@" +
                std::to_string(static_cast<long long>(clock->Now().Val * kMsPerDay + 0.5)) + " ";
        if (then) then();
    }
};

} // namespace

TEST(VirtualClock, FiresTimersInTimeOrderAtTheirDueTimes) {
    VirtualClock clock(0.0);
    std::string log;
    Recorder a("a", &log, &clock), b("b", &log, &clock);
    clock.Schedule(&a, 1000);
    clock.Schedule(&b, 400);
    clock.Advance(2000);
    // Both timers are due at 2000, and a is served before b.
    EXPECT_EQ(log, "b@400 b@800 a@1000 b@1200 b@1600 a@2000 b@2000 ");
    EXPECT_DOUBLE_EQ(clock.Now().Val * kMsPerDay, 2000.0);
}

TEST(VirtualClock, AHandlerMayCancelOrRescheduleTimers) {
    VirtualClock clock(0.0);
    std::string log;
    Recorder a("a", &log, &clock), b("b", &log, &clock);
    a.then = [&] {
        clock.Cancel(&b);
        clock.Schedule(&a, 50);
    };
    clock.Schedule(&a, 100);
    clock.Schedule(&b, 120);
    clock.Advance(210);
    // At 100 a cancels b, due at 120, and sets its own interval to 50; the next firing, at 250,
    // lies beyond 210.
    EXPECT_EQ(log, "a@100 a@150 a@200 ");
    EXPECT_TRUE(clock.IsScheduled(&a));
    EXPECT_FALSE(clock.IsScheduled(&b));
}

TEST(VirtualClock, NothingFiresBeforeItIsDue) {
    VirtualClock clock(1.0);
    std::string log;
    Recorder a("a", &log, &clock);
    clock.Schedule(&a, 1000);
    clock.Advance(999);
    EXPECT_EQ(log, "");
    clock.Advance(1);
    // The clock starts at day 1.0, or 86400000 ms, and the timer adds 1000.
    EXPECT_EQ(log, "a@86401000 ");
}
