// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Exception.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TTimer.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks timers in two settings: once against real time with the event loop running, and otherwise
// against a virtual clock that moves only when a test advances it. Handlers count or record ticks,
// and the tests compare those counts with the time that has passed. Covered are exact due times,
// rescheduling, destruction inside and outside a handler, and exceptions that must end in a dialog
// without stopping later ticks.
TEST(UiTimer, HandlerExceptionIsShownAndTheTimerGoesOn) {
    ScopedDialogAnswerer dialogs;
    TTimer timer(nullptr);
    timer.SetInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        // The count goes up before the throw, so only the first tick fails and later ones show
        // that the timer still runs.
        if (++ticks == 1) throw Exception(AnsiString::FromUtf8("Błąd w zegarze"));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 10000));
    // An assertion that stops the test, because the next lines index the first dialog.
    ASSERT_EQ(dialogs.Count(), 1);
    // The dialog text ends in a full stop that the exception message does not have.
    EXPECT_EQ(dialogs.Texts()[0], AnsiString::FromUtf8("Błąd w zegarze."));
    EXPECT_EQ(dialogs.Requests()[0].flags & MB_ICONERROR, MB_ICONERROR);
}

class UiVirtualTimer : public ::testing::Test {
protected:
    VirtualClock clock{TDateTime(45000.5)};
    // Declared after the clock, so it is built after it and destroyed before it.
    ScopedClock scope{clock};
};

TEST_F(UiVirtualTimer, VirtualClockDrivesTheHandlerTickByTick) {
    TTimer timer(nullptr);
    // Kept off during setup so that the 1000 ms count from the moment it is enabled below.
    timer.SetEnabled(false);
    timer.SetInterval(1000);
    std::vector<double> seen;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        seen.push_back(Now().Val);
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(clock.IsScheduled(&timer));
    clock.Advance(999);
    EXPECT_TRUE(seen.empty());
    clock.Advance(1);
    ASSERT_EQ(seen.size(), 1u);
    // Times are in days, so one second is added as 1000 divided by the milliseconds in a day.
    EXPECT_DOUBLE_EQ(seen[0], 45000.5 + 1000 / kMsPerDay);
    // One advance must deliver every tick due within it: those at 2000, 3000 and 4000 ms bring the
    // total to four.
    clock.Advance(3000);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(UiVirtualTimer, IntervalAndEnabledReschedule) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    clock.Advance(600);
    timer.SetInterval(200); // restarts from now
    clock.Advance(199);
    EXPECT_EQ(ticks, 0);
    clock.Advance(1);
    EXPECT_EQ(ticks, 1);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    clock.Advance(1000);
    EXPECT_EQ(ticks, 1);
    timer.SetEnabled(true);
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
}

TEST_F(UiVirtualTimer, HandlerMayStopOrFreeItsTimer) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* timer = new TTimer(owner.get());
    timer->SetInterval(20);
    int ticks = 0;
    timer->OnTimer = [&](TObject* sender) {
        // Counts first, because the delete also destroys the handler that holds this lambda.
        ++ticks;
        delete static_cast<TTimer*>(sender);
    };
    // Five intervals of 20 ms fit in here, yet only the first may tick.
    clock.Advance(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST_F(UiVirtualTimer, DestroyingCancels) {
    auto timer = std::make_unique<TTimer>(nullptr);
    TTimer* raw = timer.get();
    timer->SetInterval(10);
    timer.reset();
    EXPECT_FALSE(clock.IsScheduled(raw));
    // Passes the old due time of 10 ms, which must not reach the destroyed timer.
    clock.Advance(100);
}

TEST_F(UiVirtualTimer, ExceptionOnVirtualTickIsShownAndTicksContinue) {
    ScopedDialogAnswerer dialogs;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        throw std::runtime_error("bad tick");
    };
    // Ticks at 100, 200 and 300 ms all throw, and none may cut the advance short.
    clock.Advance(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(dialogs.Count(), 3);
}

} // namespace
