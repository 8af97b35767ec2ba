// SPDX-License-Identifier: GPL-3.0-or-later
// The journal sent from a thread of its own: a server that stops answering
// never keeps the GUI thread waiting, and what was trained reaches it once.

#include "host/store/StoreSender.h"

#include "common/TestStores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* kFreezePrefix = "TIVORN_TEST_PG_FREEZE";

// The freezable server stopped with SIGSTOP while it lives, as a hung machine.
class Frozen {
public:
    Frozen() { ok_ = Run("freeze"); }
    ~Frozen() { Thaw(); }
    bool Ok() const { return ok_; }
    void Thaw() {
        if (ok_) Run("thaw");
        ok_ = false;
    }

private:
    static bool Run(const char* command) {
        return QProcess::execute(QStringLiteral(PG_CLUSTER_SCRIPT),
                                 {QString::fromLatin1(command),
                                  qEnvironmentVariable("TIVORN_TEST_PG_FREEZE_DIR")}) == 0;
    }
    bool ok_ = false;
};

// Runs the GUI thread's events until `done` or `ms` pass; the longest stretch
// the thread spent away from its events.
template <typename Done> qint64 RunEvents(Done done, int ms) {
    QElapsedTimer all;
    all.start();
    QElapsedTimer gap;
    gap.start();
    qint64 longest = 0;
    while (!done() && all.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, gap.restart());
    }
    return longest;
}

TEST(StoreSender, AFrozenServerNeverBlocksTheGuiThreadAndGetsTheRecordOnceItAnswers) {
    if (!TestStores::HasServer(kFreezePrefix)) GTEST_SKIP() << "no freezable test server";
    TestStores stores(TestStores::Engine::PostgreSQL, kFreezePrefix);
    qputenv("PGPASSFILE", QFile::encodeName(stores.PassFile()));
    const QString db = stores.New(QStringLiteral("frozen"));
    HostStore store;
    store.SetJournalPath(stores.Folder() + QStringLiteral("/journal.sqlite"));
    ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
    const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
    ASSERT_TRUE(person);
    ASSERT_EQ(store.Settings(person->id), QString());
    constexpr int kAnswerTimeoutMs = 3000;
    // A thread that waits on the server waits the whole timeout; a loaded test
    // machine alone may hold it up for a fraction of that.
    constexpr int kBlockedMs = kAnswerTimeoutMs / 3;
    StoreSender sender(store, kAnswerTimeoutMs);
    TrainingRecord before;
    before.received = QDateTime::currentDateTime();
    before.total = 1;
    ASSERT_EQ(store.AddTraining(person->id, before), StoreOutcome::Journaled);
    RunEvents([&] { return sender.State() == StoreSender::Link::Connected; }, 20000);
    ASSERT_EQ(sender.State(), StoreSender::Link::Connected);
    ASSERT_EQ(store.Pending(), 0);
    ASSERT_EQ(store.SetAside(), 0);
    ASSERT_EQ(store.Trainings(person->id).size(), 1); // the history, as shown before

    Frozen frozen;
    ASSERT_TRUE(frozen.Ok());
    QSignalSpy said(&sender, &StoreSender::changed);
    // The end of a training: the record, and the settings trained with.
    QElapsedTimer end;
    end.start();
    TrainingRecord during;
    during.received = QDateTime::currentDateTime();
    during.total = 2;
    EXPECT_EQ(store.AddTraining(person->id, during), StoreOutcome::Journaled);
    EXPECT_TRUE(store.SetSettings(person->id, QStringLiteral("TivornEPoziom=3; ")));
    EXPECT_LT(end.elapsed(), kBlockedMs);
    // While the server is frozen the thread answers its events; within the
    // timeout the store says the server does not answer and the record is kept.
    const qint64 longest = RunEvents(
        [&] { return sender.State() == StoreSender::Link::NotAnswering; }, 4 * kAnswerTimeoutMs);
    EXPECT_LT(longest, kBlockedMs);
    EXPECT_EQ(sender.State(), StoreSender::Link::NotAnswering);
    EXPECT_TRUE(store.Away());
    EXPECT_TRUE(store.Problem().contains(QStringLiteral("nie odpowiada — zapisano lokalnie")))
        << store.Problem().toStdString();
    EXPECT_EQ(store.Pending(), 2);
    // Its call was cut: the sender's thread answers while the server is still
    // frozen (it could not end otherwise, and the host with it).
    RunEvents([&] { return said.count() >= 2; }, 4 * kAnswerTimeoutMs);
    EXPECT_GE(said.count(), 2) << "the sender's thread still waits on the frozen server";
    // The history is shown from what was read and the journal, without the server.
    QElapsedTimer read;
    read.start();
    EXPECT_EQ(store.Trainings(person->id).size(), 2);
    EXPECT_LT(read.elapsed(), kBlockedMs);

    frozen.Thaw();
    sender.Send();
    RunEvents([&] { return store.Pending() == 0; }, 30000);
    EXPECT_EQ(store.Pending(), 0);
    EXPECT_EQ(store.SetAside(), 0);
    EXPECT_EQ(TestStores::Query(db, QStringLiteral("SELECT count(*) FROM training")).toInt(), 2);
    EXPECT_EQ(TestStores::Query(db, QStringLiteral("SELECT settings FROM person")).toString(),
              QStringLiteral("TivornEPoziom=3; "));
}

} // namespace
