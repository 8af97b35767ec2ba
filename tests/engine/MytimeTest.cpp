// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Mytime.h"

#include "platform/text/Exception.h"

#include <gtest/gtest.h>

// Checks the conversions between time values, whole seconds and text. A TDateTime counts days, so
// a second is 1/86400 and whole days drop out of the seconds, while the text form lets hours run
// past 24.
TEST(Mytime, TimeToSecondsDropsMillisecondsAndDays) {
    const struct {
        TDateTime value;
        int seconds;
    } cases[] = {
        {EncodeTime(1, 2, 3, 999), 3723}, {TDateTime(5.0) + EncodeTime(1, 2, 3, 999), 3723},
        {EncodeTime(0, 0, 0, 0), 0},      {EncodeTime(23, 59, 59, 999), 86399},
        {TDateTime(125.0 / 86400), 125}, // a duration, as task times are
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeToSeconds(c.value), c.seconds) << c.value.Val;
}

TEST(Mytime, SecondsToTextWritesAtLeastTwoDigitsEach) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {3723, "01:02:03"},
        {0, "00:00:00"},
        {59, "00:00:59"},
        {86399, "23:59:59"},
        {359999, "99:59:59"},
        {360000, "100:00:00"},
        {3600 * 123 + 61, "123:01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsToText(c.seconds), AnsiString(c.text)) << c.seconds;
}

TEST(Mytime, SecondsToTimeIsTheTimeOfDayWithinOneDay) {
    // Fractions of a day are inexact in a double; the tolerance of 1e-9 day is about 0.09 ms.
    for (int seconds : {0, 1, 3723, 82800, 86399})
        EXPECT_NEAR(SecondsToTime(seconds).Val, seconds / 86400.0, 1e-9) << seconds;
}

TEST(Mytime, SecondsToTimeRefusesWhatTheParserRefuses) {
    // 86400 would be 24:00:00, one second past the last time of day, though SecondsToText still
    // writes such lengths.
    for (int seconds : {86400, 90000, 360000, -1})
        EXPECT_THROW(SecondsToTime(seconds), Exception) << seconds;
}
