// SPDX-License-Identifier: GPL-3.0-or-later
// A week's practice against the plan, and the PIN kept only as its digest.

#include "host/records/PracticePlan.h"
#include "host/records/ExitPin.h"

#include <gtest/gtest.h>

namespace {

TrainingRecord At(const QDate& day, int minutes) {
    TrainingRecord t;
    t.startTime = DaysFromDateTime(QDateTime(day, QTime(10, 0)));
    t.workTime = minutes / 1440.0;
    return t;
}

TEST(PracticePlan, AWeekIsMondayToSundayAndCountsInThePlansUnit) {
    const QDate wednesday(2026, 5, 6);
    const QList<TrainingRecord> trainings{
        At(QDate(2026, 5, 3), 30),  // Sunday before: another week
        At(QDate(2026, 5, 4), 20),  // Monday
        At(QDate(2026, 5, 4), 10),  // Monday again
        At(QDate(2026, 5, 10), 15), // Sunday
        At(QDate(2026, 5, 11), 40), // the next Monday
    };
    PracticePlan minutes;
    minutes.weeklyAim = 60;
    PracticePlan count;
    count.weeklyAim = 1;
    count.unit = PracticePlan::Unit::Trainings;
    const struct {
        const char* name;
        PracticePlan plan;
        QList<TrainingRecord> trainings;
        int done;
        QList<int> days;
        const char* text;
    } cases[] = {
        {"minutes", minutes, trainings, 45, {1, 7}, "W tym tygodniu: 45 z 60 minut"},
        {"trainings", count, trainings, 3, {1, 7}, "W tym tygodniu: 3 z 1 treningu"},
        {"nothing this week", minutes, {trainings[0]}, 0, {}, "W tym tygodniu: 0 z 60 minut"},
        {"no aim", PracticePlan(), trainings, 45, {1, 7}, "W tym tygodniu: 45 minut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WeekPractice week = WeekPractice::Of(c.trainings, c.plan, wednesday);
        EXPECT_EQ(week.monday, QDate(2026, 5, 4));
        EXPECT_EQ(week.done, c.done);
        EXPECT_EQ(week.days, c.days);
        EXPECT_EQ(week.Text(), QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(WeekPractice::Of(trainings, count, wednesday).AimReached());
    EXPECT_FALSE(WeekPractice::Of(trainings, minutes, wednesday).AimReached());
}

TEST(ExitPin, OnlyThePinItWasMadeOfMatchesItsDigest) {
    const QString digest = ExitPin::Digest(QStringLiteral("2468"));
    EXPECT_FALSE(digest.contains(QStringLiteral("2468")));
    EXPECT_NE(digest, ExitPin::Digest(QStringLiteral("2468"))) << "a salt of its own each time";
    const QString parts = digest.section(QLatin1Char('$'), 0, 1);
    const struct {
        const char* name;
        QString pin;
        QString digest;
        bool matches;
    } cases[] = {
        {"the PIN", QStringLiteral("2468"), digest, true},
        {"another PIN", QStringLiteral("2469"), digest, false},
        {"empty", QString(), digest, false},
        {"no digest", QStringLiteral("2468"), QString(), false},
        {"the PIN in the clear", QStringLiteral("2468"), QStringLiteral("2468"), false},
        {"a short key", QStringLiteral("2468"), digest.left(digest.size() - 2), false},
        {"a huge count", QStringLiteral("2468"),
         QStringLiteral("pbkdf2-sha256$2000000000$") + digest.section(QLatin1Char('$'), 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExitPin::Matches(c.pin, c.digest), c.matches);
    }
    EXPECT_EQ(parts, QStringLiteral("pbkdf2-sha256$200000"));
    EXPECT_TRUE(ExitPin::IsValid(QStringLiteral("0000")));
    EXPECT_FALSE(ExitPin::IsValid(QStringLiteral("123")));
    EXPECT_FALSE(ExitPin::IsValid(QStringLiteral("12a4")));
}

} // namespace
