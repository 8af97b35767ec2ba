// SPDX-License-Identifier: GPL-3.0-or-later
// What the progress chart draws of a history: each training while they are few,
// day or week averages when they are many.

#include "host/history/HistoryChartPoints.h"

#include "engine/LevelIndex.h"
#include "host/store/HostStore.h"

#include "common/TestStores.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <limits>

namespace {

// `perDay` full trainings a day from Monday 2.03.2026 on, for `days` days, given
// newest first; on day d the levels are d+1, d+2, ... and the shares 50 %.
QList<TrainingRecord> Trainings(int days, int perDay) {
    QList<TrainingRecord> list;
    for (int d = 0; d < days; ++d)
        for (int i = 0; i < perDay; ++i) {
            TrainingRecord t;
            t.startTime = DaysFromDateTime(QDateTime(QDate(2026, 3, 2).addDays(d), QTime(9, i)));
            t.levelStop = d % 10 + 1 + i;
            t.total = 10;
            t.correct = 5;
            t.avgTime = 4;
            t.percent = 100;
            list.prepend(t);
        }
    return list;
}

using Grouping = HistoryChartPoints::Grouping;

TEST(HistoryChartPoints, ManyTrainingsAreAveragedByDayOrByWeek) {
    const struct {
        int days;
        int perDay;
        Grouping grouping;
        int points;
    } cases[] = {
        {150, 1, Grouping::None, 150}, // as many as are drawn one by one
        {51, 3, Grouping::Day, 51},    // 153 trainings on 51 days
        {150, 2, Grouping::Day, 150},
        {151, 2, Grouping::Week, 22}, // 2.03 to 30.07.2026: 21 weeks and a Thursday
    };
    for (const auto& c : cases) {
        const HistoryChartPoints chart = HistoryChartPoints::Of(Trainings(c.days, c.perDay));
        EXPECT_EQ(chart.grouping, c.grouping) << c.days << "x" << c.perDay;
        ASSERT_EQ(chart.points.size(), c.points) << c.days << "x" << c.perDay;
        // In the order they ran, though given newest first.
        for (qsizetype i = 1; i < chart.points.size(); ++i)
            EXPECT_LT(chart.points[i - 1].start, chart.points[i].start);
        for (const HistoryChartPoints::Point& p : chart.points)
            EXPECT_FALSE(p.shortOrAborted);
        for (const HistoryChartPoints::Point& p : chart.points)
            EXPECT_DOUBLE_EQ(p.share, 50.0);
    }
    // A day's point: at its noon, the mean of its levels 1, 2 and 3.
    const HistoryChartPoints days = HistoryChartPoints::Of(Trainings(51, 3));
    EXPECT_EQ(days.points[0].start, QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(days.points[0].level, 2.0);
    // A week's point: at its Thursday's noon, the mean of Monday's to Sunday's
    // levels (1 to 7 and 2 to 8).
    const HistoryChartPoints weeks = HistoryChartPoints::Of(Trainings(151, 2));
    EXPECT_EQ(weeks.points[0].start, QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(weeks.points[0].level, 4.5);
}

TEST(HistoryChartPoints, ShortOrAbortedTrainingsAreAveragedApart) {
    QList<TrainingRecord> list = Trainings(51, 3);
    // The first day's third training aborted, the second day's all short.
    for (TrainingRecord& t : list) {
        const QDate day = t.StartDateTime().date();
        if (day == QDate(2026, 3, 2) && t.levelStop == 3) t.usrBreak = true;
        if (day == QDate(2026, 3, 3)) t.percent = 50;
    }
    const HistoryChartPoints chart = HistoryChartPoints::Of(list);
    ASSERT_EQ(chart.grouping, Grouping::Day);
    ASSERT_EQ(chart.points.size(), 52);
    const struct {
        QDate day;
        bool shortOrAborted;
        double level;
    } first[] = {
        {QDate(2026, 3, 2), false, 1.5}, // levels 1 and 2
        {QDate(2026, 3, 2), true, 3.0},
        {QDate(2026, 3, 3), true, 3.0}, // levels 2, 3 and 4, all short
        {QDate(2026, 3, 4), false, 4.0},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chart.points[i].start.date(), first[i].day) << i;
        EXPECT_EQ(chart.points[i].shortOrAborted, first[i].shortOrAborted) << i;
        EXPECT_DOUBLE_EQ(chart.points[i].level, first[i].level) << i;
    }
    // Few trainings are drawn one by one, the short ones marked; those without a
    // finished task or a date are not drawn.
    QList<TrainingRecord> few = Trainings(3, 1);
    few[0].usrBreak = true;
    few[1].total = 0;
    few[2].startTime = std::numeric_limits<double>::quiet_NaN();
    TrainingRecord last = few[0];
    last.usrBreak = false;
    few << last;
    const HistoryChartPoints drawn = HistoryChartPoints::Of(few);
    ASSERT_EQ(drawn.points.size(), 2);
    EXPECT_TRUE(drawn.points[0].shortOrAborted);
    EXPECT_FALSE(drawn.points[1].shortOrAborted);
}

TEST(HistoryChartPoints, TrainingsAddedOneByOneGiveWhatTheWholeHistoryGives) {
    // 160 days of two trainings, received newest first with every fifth one
    // late and some short: one by one they pass from single points to days
    // (at 151) and to weeks (past 150 days).
    QList<TrainingRecord> all = Trainings(160, 2);
    for (qsizetype i = 0; i < all.size(); ++i)
        if (i % 7 == 0) all[i].percent = 50;
    for (qsizetype i = 0; i + 5 < all.size(); i += 5)
        all.swapItemsAt(i, i + 5);
    HistoryChartPoints added;
    QList<TrainingRecord> given;
    for (const TrainingRecord& t : all) {
        added.Add(t);
        given.append(t);
        const HistoryChartPoints whole = HistoryChartPoints::Of(given);
        SCOPED_TRACE(given.size());
        ASSERT_EQ(added.grouping, whole.grouping);
        ASSERT_EQ(added.points.size(), whole.points.size());
        for (qsizetype i = 0; i < whole.points.size(); ++i) {
            EXPECT_EQ(added.points[i].start, whole.points[i].start);
            EXPECT_EQ(added.points[i].shortOrAborted, whole.points[i].shortOrAborted);
            EXPECT_NEAR(added.points[i].level, whole.points[i].level, 1e-9);
            EXPECT_NEAR(added.points[i].share, whole.points[i].share, 1e-9);
            EXPECT_NEAR(added.points[i].time, whole.points[i].time, 1e-9);
        }
    }
    EXPECT_EQ(added.grouping, Grouping::Week);
}

} // namespace

namespace {

// The points summed by the store are those counted from each record, on both engines.
class ChartPointsFromStore : public testing::TestWithParam<TestStores::Engine> {
protected:
    void SetUp() override {
        if (GetParam() == TestStores::Engine::PostgreSQL && !TestStores::HasServer())
            GTEST_SKIP() << "no PostgreSQL test server (scripts/test starts one)";
        stores_ = std::make_unique<TestStores>(GetParam());
    }
    std::unique_ptr<TestStores> stores_;
};

INSTANTIATE_TEST_SUITE_P(, ChartPointsFromStore,
                         testing::Values(TestStores::Engine::SQLite,
                                         TestStores::Engine::PostgreSQL),
                         [](const auto& info) { return TestStores::EngineName(info.param); });

TEST_P(ChartPointsFromStore, AreThoseOfEachTrainingForAnyPeriod) {
    HostStore store;
    ASSERT_TRUE(store.Open(stores_->New(QStringLiteral("chart"))));
    const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
    ASSERT_TRUE(person);
    // 80 days of three trainings each, with what the chart leaves out or draws apart:
    // a level, an average time out of range, no finished task, a short and an
    // aborted training, a day before 30.12.1899 and one out of any calendar.
    QList<TrainingRecord> all = Trainings(80, 3);
    for (int i = 0; i + 5 < all.size(); i += 7) {
        all[i].levelStop = 99;
        all[i + 1].avgTime = 5000;
        all[i + 2].total = 0;
        all[i + 3].percent = 40;
        all[i + 4].usrBreak = true;
        all[i + 5].correct = 3;
    }
    all[0].startTime = -12.25;
    all[1].startTime = 1e300;
    for (TrainingRecord& t : all) {
        t.received = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
        ASSERT_EQ(store.AddTraining(person->id, t), StoreOutcome::Stored)
            << store.Problem().toStdString();
    }
    // Summed by the store itself, not read row by row.
    int summed = 0;
    ASSERT_TRUE(store.ChartDays(person->id, {}, LevelIndex::kCount,
                                [&summed](const TrainingDaySum& day) { summed += day.count; }));
    // All but those without a finished task and the one out of any calendar.
    EXPECT_EQ(summed, std::count_if(all.begin(), all.end(), [](const TrainingRecord& t) {
                          return t.total > 0;
                      }) - 1);
    const DateRange ranges[] = {
        {},                                      // by day: 80 days and one
        {QDate(2026, 3, 3), QDate(2026, 5, 15)}, // by day, within the period
        {QDate(1899, 12, 1), QDate(2026, 3, 1)}, // the day before the epoch alone
        {QDate(2026, 3, 5), QDate(2026, 3, 30)}, // few enough to be drawn one by one
    };
    for (const DateRange& range : ranges) {
        SCOPED_TRACE(range.Text().toStdString());
        bool read = false;
        const HistoryChartPoints got = HistoryChartPoints::Read(store, person->id, range, read);
        EXPECT_TRUE(read);
        const HistoryChartPoints want = HistoryChartPoints::Of(TrainingsIn(all, range));
        EXPECT_EQ(got.grouping, want.grouping);
        ASSERT_EQ(got.points.size(), want.points.size());
        for (qsizetype i = 0; i < got.points.size(); ++i) {
            EXPECT_EQ(got.points[i].start, want.points[i].start) << i;
            EXPECT_NEAR(got.points[i].level, want.points[i].level, 1e-9) << i;
            EXPECT_NEAR(got.points[i].share, want.points[i].share, 1e-9) << i;
            EXPECT_NEAR(got.points[i].time, want.points[i].time, 1e-9) << i;
            EXPECT_EQ(got.points[i].shortOrAborted, want.points[i].shortOrAborted) << i;
        }
    }
    // Many weeks: by week as well; on a server with trainings of its journal not
    // sent yet (the sending asked of nobody), counted in from each record.
    QList<TrainingRecord> more = Trainings(200, 1);
    for (int i = 0; i < more.size(); ++i) {
        TrainingRecord& t = more[i];
        t.received = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
        t.levelStop = i % 12 + 1;
        const bool unsent = GetParam() == TestStores::Engine::PostgreSQL && i >= 190;
        if (unsent) store.SendElsewhere([] {});
        ASSERT_EQ(store.AddTraining(person->id, t),
                  unsent ? StoreOutcome::Journaled : StoreOutcome::Stored);
    }
    if (GetParam() == TestStores::Engine::PostgreSQL) ASSERT_EQ(store.Pending(), 10);
    bool read = false;
    const HistoryChartPoints weeks = HistoryChartPoints::Read(store, person->id, {}, read);
    const HistoryChartPoints want = HistoryChartPoints::Of(all + more);
    EXPECT_EQ(weeks.grouping, Grouping::Week);
    ASSERT_EQ(weeks.points.size(), want.points.size());
    for (qsizetype i = 0; i < weeks.points.size(); ++i)
        EXPECT_NEAR(weeks.points[i].level, want.points[i].level, 1e-9) << i;
}

} // namespace
