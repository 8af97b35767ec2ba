// SPDX-License-Identifier: GPL-3.0-or-later
// The store on a PostgreSQL server shared by several hosts: records stored once
// whatever runs at the same time, and nothing lost while the server is away.

#include "host/store/HostStore.h"

#include "WrongPassword.h"
#include "common/TestStores.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Selects a second server by its own environment variables, so that the shared one is not stopped
// under other tests.
constexpr const char* kRestartPrefix = "TIVORN_TEST_PG_RESTART";

class ServerStore : public testing::Test {
protected:
    void SetUp() override {
        if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
        stores_ = std::make_unique<TestStores>(TestStores::Engine::PostgreSQL);
    }
    QString InFolder(const char* name) const {
        return stores_->Folder() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    std::unique_ptr<TestStores> stores_;
};

// The total makes each record distinct and easy to find: Record(5) is received at 08:00:05 with 4
// correct answers and level 5 in its props.
TrainingRecord Record(int total) {
    TrainingRecord r;
    r.received = QDateTime(QDate(2026, 5, 4), QTime(8, 0).addSecs(total));
    r.total = total;
    r.correct = total - 1;
    r.props = QStringLiteral("TivornEPoziom=%1; ").arg(total);
    return r;
}

int Count(const QString& location, const QString& sql) {
    // Asks the database directly and not through a HostStore, so records that only wait in an
    // outbox are not counted. An answer that is no number counts as 0.
    return TestStores::Query(location, sql).toInt();
}

// Separate processes write to one database under one person's name: 4 hosts with 25 records each
// must leave 100 rows and a single person.
TEST_F(ServerStore, FourHostsAtOnceStoreEveryRecordOnce) {
    const QString db = stores_->New(QStringLiteral("shared"));
    constexpr int kHosts = 4;
    constexpr int kEach = 25;
    std::vector<std::unique_ptr<QProcess>> hosts;
    std::vector<std::unique_ptr<QTemporaryDir>> homes;
    for (int i = 0; i < kHosts; ++i) {
        // Each host with its own data folder (and journal), as on its own workstation.
        homes.push_back(std::make_unique<QTemporaryDir>());
        auto host = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), homes.back()->path());
        host->setProcessEnvironment(env);
        // Returns without waiting, so all four run side by side; the waiting is left to the second
        // loop.
        host->start(
            QStringLiteral(STORE_WRITER_PATH),
            {QStringLiteral("--store"), db, QString::number(kEach), QStringLiteral("Zoja Ćwik")});
        hosts.push_back(std::move(host));
    }
    QSet<QString> keys;
    for (auto& host : hosts) {
        // Bounded at two minutes, so writers that block each other fail the test instead of
        // hanging it.
        ASSERT_TRUE(host->waitForFinished(120000));
        EXPECT_EQ(host->exitCode(), 0) << host->readAllStandardError().toStdString();
        // The key follows the 7 characters of "stored ". The set drops repeats, so 100 entries
        // mean that no two records share a key.
        for (const QByteArray& line : host->readAllStandardOutput().split('\n'))
            if (line.startsWith("stored ")) keys.insert(QString::fromLatin1(line.mid(7)));
    }
    EXPECT_EQ(keys.size(), kHosts * kEach);
    // One person, and every record once although each was written twice.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT count(*) FROM person")), 1);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT count(*) FROM training")), kHosts * kEach);
    // Together with the plain count this rules out a row stored twice under one uuid.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT count(DISTINCT uuid) FROM training")),
              kHosts * kEach);
}

// The restartable server, stopped and started again as a clinic's server is.
bool Server(const char* command) {
    // Waits for the script to end, so the server is already down or up when this returns. A script
    // that cannot be started gives false too.
    return QProcess::execute(QStringLiteral(PG_CLUSTER_SCRIPT),
                             {QString::fromLatin1(command),
                              qEnvironmentVariable("TIVORN_TEST_PG_RESTART_DIR")}) == 0;
}

TEST(ServerStoreRestart, ARecordMadeWhileTheServerIsDownReachesItOnceAfterItIsBack) {
    if (!TestStores::HasServer(kRestartPrefix)) GTEST_SKIP() << "no restartable test server";
    TestStores stores(TestStores::Engine::PostgreSQL, kRestartPrefix);
    qputenv("PGPASSFILE", QFile::encodeName(stores.PassFile()));
    const QString db = stores.New(QStringLiteral("restart"));
    const QString journal = stores.Folder() + QStringLiteral("/journal.sqlite");
    qint64 id = 0;
    {
        HostStore store;
        store.SetJournalPath(journal);
        ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
        const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(person);
        id = person->id;
        TrainingRecord before = Record(1);
        ASSERT_EQ(store.AddTraining(id, before), StoreOutcome::Stored);
        ASSERT_EQ(store.Trainings(id).size(), 1); // the history read last

        ASSERT_TRUE(Server("pause"));
        TrainingRecord during = Record(2);
        EXPECT_EQ(store.AddTraining(id, during), StoreOutcome::Journaled);
        EXPECT_TRUE(store.Away());
        EXPECT_TRUE(store.Problem().contains(QStringLiteral("nie odpowiada")))
            << store.Problem().toStdString();
        EXPECT_TRUE(
            store.PendingNote().contains(QStringLiteral("zapisano lokalnie, wyśle się później")))
            << store.PendingNote().toStdString();
        // The history while away: the last one read and the journal.
        const QList<TrainingRecord> shown = store.Trainings(id);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1].key, during.key);
        // The host closes with the server still down: the record stays in the journal.
    }
    ASSERT_TRUE(Server("resume"));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "next start" : "the start after");
        HostStore store;
        store.SetJournalPath(journal);
        ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
        EXPECT_TRUE(store.Writable());
        EXPECT_EQ(store.Pending(), 0);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT count(*) FROM training")), 2);
        EXPECT_EQ(store.Trainings(id).size(), 2);
    }

    // The server goes away and comes back while the host runs: the next write sends it.
    HostStore store;
    store.SetJournalPath(journal);
    ASSERT_TRUE(store.Open(db));
    ASSERT_TRUE(store.FindPerson(QStringLiteral("Ola"))); // chosen, as a host does first
    ASSERT_TRUE(Server("pause"));
    TrainingRecord third = Record(3);
    EXPECT_EQ(store.AddTraining(id, third), StoreOutcome::Journaled);
    EXPECT_FALSE(store.Flush());
    ASSERT_TRUE(Server("resume"));
    EXPECT_TRUE(store.Flush()) << store.Problem().toStdString();
    EXPECT_FALSE(store.Away());
    EXPECT_TRUE(store.Problem().isEmpty()) << store.Problem().toStdString();
    EXPECT_EQ(Count(db, QStringLiteral("SELECT count(*) FROM training")), 3);
}

TEST_F(ServerStore, RefusedCredentialsAreSaidAndNothingIsLost) {
    const QString db = stores_->New(QStringLiteral("refused"));
    const QString journal = InFolder("journal.sqlite");
    auto refused = std::make_unique<WrongPassword>(stores_->PassFile());
    HostStore store;
    store.SetJournalPath(journal);
    EXPECT_TRUE(store.Open(db));
    EXPECT_TRUE(store.Away());
    EXPECT_FALSE(store.Writable());
    EXPECT_TRUE(store.Problem().contains(QStringLiteral("odmówił dostępu")))
        << store.Problem().toStdString();
    EXPECT_FALSE(store.Problem().contains(QStringLiteral("not-the-password")));
    // Someone trains meanwhile: the person and the record wait in the journal.
    const auto person = store.AddPerson(QStringLiteral("Jan"), QString(), nullptr);
    ASSERT_TRUE(person);
    TrainingRecord r = Record(5);
    EXPECT_EQ(store.AddTraining(person->id, r), StoreOutcome::Journaled);
    EXPECT_EQ(store.Trainings(person->id).size(), 1);

    refused.reset();
    EXPECT_TRUE(store.Flush()) << store.Problem().toStdString();
    EXPECT_EQ(Count(db, QStringLiteral("SELECT count(*) FROM training t JOIN person p ON "
                                       "p.id = t.person_id WHERE p.name = 'Jan' AND t.total = 5")),
              1);
    EXPECT_EQ(store.Trainings(person->id).size(), 1) << "from the server now, not twice";
}

TEST_F(ServerStore, SettingsChangedWhileAwayGoWithTheNextWriteUnlessNewerOnesAreThere) {
    const struct {
        const char* name;
        bool elsewhereLater; // the other host changes them after this one
        const char* wins;
    } cases[] = {
        {"changed here last", false, "TivornEPoziom=2; "},
        {"changed elsewhere last", true, "TivornEPoziom=9; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = stores_->New(QStringLiteral("settings"));
        HostStore other;
        other.SetJournalPath(InFolder("other.sqlite"));
        ASSERT_TRUE(other.Open(db));
        const auto there = other.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(there);
        ASSERT_TRUE(other.SetSettings(there->id, QStringLiteral("TivornEPoziom=1; ")));

        auto refused = std::make_unique<WrongPassword>(stores_->PassFile());
        HostStore here;
        here.SetJournalPath(InFolder(c.elsewhereLater ? "later.sqlite" : "here.sqlite"));
        here.Open(db);
        ASSERT_TRUE(here.Away());
        const auto ola = here.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(ola);
        if (!c.elsewhereLater) {
            refused.reset();
            ASSERT_TRUE(other.SetSettings(there->id, QStringLiteral("TivornEPoziom=9; ")));
            refused = std::make_unique<WrongPassword>(stores_->PassFile());
            QThread::msleep(5);
        }
        // Journaled: kept, though not on the server yet.
        EXPECT_TRUE(here.SetSettings(ola->id, QStringLiteral("TivornEPoziom=2; ")));
        EXPECT_EQ(here.Settings(ola->id), QStringLiteral("TivornEPoziom=2; "));
        refused.reset();
        if (c.elsewhereLater) {
            QThread::msleep(5); // a later millisecond than the change here
            ASSERT_TRUE(other.SetSettings(there->id, QStringLiteral("TivornEPoziom=9; ")));
        }

        EXPECT_TRUE(here.Flush()) << here.Problem().toStdString();
        EXPECT_EQ(other.Settings(there->id), QString::fromLatin1(c.wins));
        EXPECT_EQ(here.Settings(ola->id), QString::fromLatin1(c.wins));
        const QStringList changed = here.TakeChangedElsewhere();
        EXPECT_EQ(changed, c.elsewhereLater ? QStringList{QStringLiteral("Ola")} : QStringList());
    }
}

} // namespace
