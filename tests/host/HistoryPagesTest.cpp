// SPDX-License-Identifier: GPL-3.0-or-later
// A history read from the store a page at a time, sorted there: the same rows in
// the same order as the whole history read and sorted here, with the trainings
// not yet sent among them, and a training added in the row the order gives it.

#include "host/history/HistoryModel.h"

#include "host/store/HostStore.h"

#include "common/TestStores.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Values repeat within a page and across pages, so that ties and their order
// matter; the starts cover a few weeks, some of them shared.
TrainingRecord Varied(int i) {
    TrainingRecord t;
    t.received = QDateTime(QDate(2026, 5, 1), QTime(8, 0)).addSecs(i);
    t.startTime =
        DaysFromDateTime(QDateTime(QDate(2026, 4, 1).addDays(i % 37), QTime(9, (i * 7) % 3)));
    t.workTime = (i % 11) / 1440.0;
    t.levelStart = i % 5 + 1;
    t.levelStop = i % 7 + 1;
    t.total = i % 13 == 0 ? 0 : 10;
    t.correct = i % 9;
    t.incorrect = i % 4;
    t.corrections = i % 3;
    t.timeExp = i % 2;
    t.score = (i % 17) * 0.5;
    t.avgTime = (i % 6) * 1.25;
    t.usrBreak = i % 10 == 0;
    t.percent = 100;
    const char* notes[] = {"", "zebra", "Ala", "ćma", "Łódź", "ala", ""};
    t.note = QString::fromUtf8(notes[i % 7]);
    t.workstation = i % 3 == 0 ? QStringLiteral("gabinet-2") : QStringLiteral("gabinet-1");
    return t;
}

// Each row's training, by the order it was made in (its received second).
std::vector<int> Rows(const HistoryModel& model) {
    std::vector<int> rows;
    const QDateTime first(QDate(2026, 5, 1), QTime(8, 0));
    for (int row = 0; row < model.rowCount(); ++row) {
        const TrainingRecord* t = model.Training(row);
        rows.push_back(t ? static_cast<int>(first.secsTo(t->received)) : -1);
    }
    return rows;
}

class HistoryPages : public testing::TestWithParam<TestStores::Engine> {
protected:
    void SetUp() override {
        if (GetParam() == TestStores::Engine::PostgreSQL && !TestStores::HasServer())
            GTEST_SKIP() << "no PostgreSQL test server (scripts/test starts one)";
        stores_ = std::make_unique<TestStores>(GetParam());
        store_.SetJournalPath(stores_->Folder() + QStringLiteral("/journal.sqlite"));
        location_ = stores_->New(QStringLiteral("pages"));
        ASSERT_TRUE(store_.Open(location_)) << store_.Problem().toStdString();
        person_ = store_.AddPerson(QStringLiteral("Ola"), QString(), nullptr)->id;
        const qint64 other = store_.AddPerson(QStringLiteral("Jan"), QString(), nullptr)->id;
        for (int i = 0; i < 250; ++i) {
            TrainingRecord t = Varied(i);
            ASSERT_EQ(store_.AddTraining(i % 25 == 24 ? other : person_, t), StoreOutcome::Stored);
        }
    }
    bool OnServer() const { return GetParam() == TestStores::Engine::PostgreSQL; }
    /// Kept in the journal, not sent: the sending is asked of nobody.
    void Unsent(int from, int count) {
        store_.SendElsewhere([] {});
        for (int i = from; i < from + count; ++i) {
            TrainingRecord t = Varied(i);
            ASSERT_EQ(store_.AddTraining(person_, t), StoreOutcome::Journaled);
        }
    }
    /// What the whole history, read and sorted here, shows.
    std::vector<int> Whole(const DateRange& range, int column, Qt::SortOrder order) {
        HistoryModel whole;
        whole.SetTrainings(TrainingsIn(store_.Trainings(person_), range));
        whole.sort(column, order);
        return Rows(whole);
    }

    std::unique_ptr<TestStores> stores_;
    QString location_;
    HostStore store_;
    qint64 person_ = 0;
};

INSTANTIATE_TEST_SUITE_P(, HistoryPages,
                         testing::Values(TestStores::Engine::SQLite,
                                         TestStores::Engine::PostgreSQL),
                         [](const auto& info) { return TestStores::EngineName(info.param); });

TEST_P(HistoryPages, GiveTheWholeHistoryInEveryOrderWithTheUnsentAmongThem) {
    // Values equal to stored ones, so that they fall between the store's rows.
    if (OnServer()) Unsent(300, 6);
    const DateRange ranges[] = {{}, {QDate(2026, 4, 10), QDate(2026, 4, 20)}};
    for (const DateRange& range : ranges)
        for (int column = 0; column < HistoryModel::ColumnCount; ++column)
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                SCOPED_TRACE(range.Text().toStdString() + " " +
                             HistoryModel::Title(column).toStdString() +
                             (order == Qt::AscendingOrder ? " rising" : " falling"));
                HistoryModel paged;
                paged.SetStore(&store_, person_, range);
                paged.sort(column, order);
                const std::vector<int> want = Whole(range, column, order);
                ASSERT_GT(want.size(), range.IsAll() ? 230u : 50u);
                EXPECT_EQ(Rows(paged), want);
                EXPECT_FALSE(paged.ReadFailed());
            }
}

TEST_P(HistoryPages, ATrainingAddedTakesItsRowWithoutTheOthersReadAgain) {
    if (OnServer()) Unsent(400, 3);
    const struct {
        int column;
        Qt::SortOrder order;
    } orders[] = {{HistoryModel::Date, Qt::DescendingOrder},
                  {HistoryModel::Score, Qt::AscendingOrder},
                  {HistoryModel::Note, Qt::DescendingOrder}};
    int next = 500;
    for (const auto& o : orders) {
        SCOPED_TRACE(HistoryModel::Title(o.column).toStdString());
        HistoryModel paged;
        paged.SetStore(&store_, person_, {});
        paged.sort(o.column, o.order);
        Rows(paged); // every page read once, as scrolling through would
        QSignalSpy inserted(&paged, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&paged, &QAbstractItemModel::modelReset);
        // Stored at once in a file. For a server one already sent (as if by the
        // sending thread: another connection with a journal of its own), its row
        // among those still waiting, and one journaled, its sending not yet done.
        for (int n = 0; n < 2; ++n) {
            TrainingRecord t = Varied(next++);
            if (OnServer() && n == 0) {
                HostStore sender;
                sender.SetJournalPath(stores_->Folder() + QStringLiteral("/sender.sqlite"));
                ASSERT_TRUE(sender.Open(location_));
                ASSERT_EQ(sender.AddTraining(person_, t), StoreOutcome::Stored);
            } else {
                ASSERT_EQ(store_.AddTraining(person_, t),
                          OnServer() ? StoreOutcome::Journaled : StoreOutcome::Stored);
            }
            paged.AddTraining(t);
        }
        EXPECT_EQ(inserted.count(), 2);
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(Rows(paged), Whole({}, o.column, o.order));
    }
}

} // namespace
