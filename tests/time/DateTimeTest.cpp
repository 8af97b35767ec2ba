// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/time/DateTime.h"
#include "platform/text/Exception.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

// Checks date and time values held as a count of days from 30 December 1899, with the time of day
// as the fraction. The tests encode, decode, format and parse such values, and read the current
// time through an installed clock.
TEST(DateTime, CountsDaysFromTheEpochOfTheClassLibrary) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2026, 12, 22), 46378.0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    int y, m, d, h, n, s, ms;
    // The fraction .75 is 18 of 24 hours.
    DecodeDate(46378.75, y, m, d);
    DecodeTime(46378.75, h, n, s, ms);
    EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{2026, 12, 22, 18, 0, 0, 0}));
}

TEST(DateTime, RejectsOutOfRangeParts) {
    EXPECT_THROW(EncodeDate(2026, 2, 30), Exception);
    // Hour 24 is refused and does not roll over into the next day.
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), Exception);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), Exception);
}

TEST(DateTime, FormatsWithPolishConventions) {
    const TDateTime t = EncodeDate(2026, 3, 7) + EncodeTime(9, 5, 4, 0);
    EXPECT_EQ(DateToStr(t), AnsiString("07.03.2026"));
    EXPECT_EQ(TimeToStr(t), AnsiString("09:05:04"));
}

TEST(DateTime, ParsesTimesOfDay) {
    struct Case {
        // Missing parts count as zero from the right: "5" is 5 hours, or 18000 seconds, and "5:30"
        // is 19800. An empty part, as in "1:", is refused.
        const char* text;
        int seconds; // -1: refused
    } cases[] = {{"01:02:03", 3723}, {"1:2:3", 3723}, {"23:59:59", 86399}, {"00:00:00", 0},
                 {"5", 18000},       {"5:30", 19800}, {"24:00:00", -1},    {"12:60:00", -1},
                 {"", -1},           {"1:2:3:4", -1}, {"ab", -1},          {"1:", -1},
                 {"100:00:00", -1}};
    for (const Case& c : cases) {
        if (c.seconds < 0) {
            EXPECT_THROW(StrToTime(c.text), Exception) << c.text;
        } else {
            EXPECT_NEAR(StrToTime(c.text).Val * 86400.0, c.seconds, 1e-6) << c.text;
        }
    }
}

TEST(DateTime, NowDateAndTimeComeFromTheInstalledClock) {
    VirtualClock clock(EncodeDate(2026, 12, 22) + EncodeTime(15, 30, 0, 0));
    ScopedClock scoped(clock);
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2026, 12, 22));
    // Compared with a tolerance, because a fraction added to a day number in the tens of thousands
    // keeps fewer of its low bits.
    EXPECT_NEAR(Time(), EncodeTime(15, 30, 0, 0), 1e-9);
    EXPECT_EQ(TimeToStr(Now()), AnsiString("15:30:00"));
}
