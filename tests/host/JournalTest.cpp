// SPDX-License-Identifier: GPL-3.0-or-later
// The local journal of a server store: written first, shared by the hosts of
// one user, bound to its store, and never the reason a record is lost.

#include "host/store/HostStore.h"

#include "WrongPassword.h"
#include "common/TestStores.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

// Runs a HostStore against a PostgreSQL test server and puts that server out of reach by keeping a
// WrongPassword alive on the password file, so that records go to a journal file instead. The
// usual path is a new database from stores_, SetJournalPath before Open, a person, then a training
// whose outcome tells where it landed. Once the WrongPassword ends, Flush or the next Open carries
// the rows over, and Count asks the database itself. Other processes are played by the program at
// STORE_WRITER_PATH, which answers on its standard output.
class Journal : public testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once and the body of a skipped test is not run, so no
        // test meets a null stores_.
        if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
        stores_ = std::make_unique<TestStores>(TestStores::Engine::PostgreSQL);
    }
    // Only builds the path; nothing is made on disk.
    QString InFolder(const char* name) const {
        return stores_->Folder() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    // Asks past the store under test, so the answer is what the database holds and not what the
    // store believes. The statement must yield a single value; text that is no number reads as 0.
    static int Count(const QString& db, const char* sql) {
        return TestStores::Query(db, QString::fromLatin1(sql)).toInt();
    }
    // googletest builds a new fixture for each test, so this is not shared between tests. It
    // outlives the stores a test body declares.
    std::unique_ptr<TestStores> stores_;
};

// One number makes the whole record: Record(2) is received at 08:00:02, has total 2 and the props
// "TivornEPoziom=2; ". Different totals therefore tell records apart in a query. The key is not
// set here.
TrainingRecord Record(int total) {
    TrainingRecord r;
    r.received = QDateTime(QDate(2026, 5, 4), QTime(8, 0).addSecs(total));
    r.total = total;
    r.props = QStringLiteral("TivornEPoziom=%1; ").arg(total);
    return r;
}

TEST_F(Journal, HostsOfOneUserStartingTogetherWhileTheServerIsAwayGetEveryRecordThereOnce) {
    // Several hosts make the journal, not there yet, at the same moment: the
    // first opening of a new file is where they meet.
    const QString db = stores_->New(QStringLiteral("together"));
    const QString journal = InFolder("journal.sqlite");
    constexpr int kHosts = 12;
    // A set drops repeats, so its size shows both a missing record and a key given out twice.
    QSet<QString> keys;
    {
        // Must outlive every child: the block ends, and the password is right again, only after
        // all hosts have finished.
        const WrongPassword away(stores_->PassFile());
        std::vector<std::unique_ptr<QProcess>> hosts;
        // start() does not wait, so all the hosts are under way before the first one is waited for
        // below.
        for (int i = 0; i < kHosts; ++i) {
            auto host = std::make_unique<QProcess>();
            host->start(QStringLiteral(STORE_WRITER_PATH),
                        {QStringLiteral("--journaled"), db, journal, QStringLiteral("3"),
                         QStringLiteral("Zoja")});
            hosts.push_back(std::move(host));
        }
        for (auto& host : hosts) {
            ASSERT_TRUE(host->waitForFinished(60000));
            const std::string said = host->readAllStandardError().toStdString();
            EXPECT_EQ(host->exitCode(), 0) << said;
            for (const QByteArray& line : host->readAllStandardOutput().split('\n'))
                if (!line.isEmpty()) {
                    // "kept " is five characters long, so mid(5) leaves the bare key.
                    EXPECT_TRUE(line.startsWith("kept ")) << line.toStdString() << "\n" << said;
                    keys.insert(QString::fromLatin1(line.mid(5)));
                }
        }
    }
    // 12 hosts with 3 records each make 36 different keys.
    ASSERT_EQ(keys.size(), kHosts * 3);
    // The first opening sends the 36 journaled rows, with no Flush called. The second opens the
    // same journal again and must add nothing: still 36 rows and 36 uuids.
    for (int run = 0; run < 2; ++run) {
        HostStore store;
        store.SetJournalPath(journal);
        ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
        EXPECT_EQ(store.Pending(), 0);
        EXPECT_EQ(Count(db, "SELECT count(*) FROM training"), kHosts * 3);
        EXPECT_EQ(Count(db, "SELECT count(DISTINCT uuid) FROM training"), kHosts * 3);
    }
}

TEST_F(Journal, AJournalAnotherHostIsJustMakingIsWaitedFor) {
    // The other host has read the new file and waits to turn WAL on in it: it
    // holds the write lock of a file others may still read.
    const QString db = stores_->New(QStringLiteral("making"));
    const QString journal = InFolder("making.sqlite");
    QProcess other;
    other.start(QStringLiteral(STORE_WRITER_PATH),
                {QStringLiteral("--hold-lock"), journal, QStringLiteral("500"),
                 QStringLiteral("--reserved")});
    // The child says "locked" once it has the lock. Opening the store before that could let it
    // make the journal first, and nothing would be waited for.
    ASSERT_TRUE(other.waitForReadyRead(30000));
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("locked"));
    HostStore store;
    store.SetJournalPath(journal);
    const WrongPassword away(stores_->PassFile());
    // The result is not checked: with the server away, what counts is that the store still takes
    // records.
    store.Open(db);
    const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
    ASSERT_TRUE(person);
    TrainingRecord r = Record(1);
    // Journaled, not Held, shows that the store waited for the lock instead of giving the file up.
    EXPECT_EQ(store.AddTraining(person->id, r), StoreOutcome::Journaled)
        << store.TakeNotices().join(' ').toStdString();
    EXPECT_TRUE(other.waitForFinished());
    // One training, one pending: the person added above does not raise the number.
    EXPECT_EQ(store.Pending(), 1);
}

TEST_F(Journal, AJournalThatCannotBeUsedIsNeverSaidToKeepARecord) {
    const struct {
        const char* name;
        std::function<void(const QString&)> spoil;
        bool kept; // a new journal takes the record
    } cases[] = {
        {"random bytes",
         [](const QString& path) {
             QFile f(path);
             // WriteOnly empties the file first, so nothing of the journal is left under the 4096
             // bytes.
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, '\x5a'));
         },
         true},
        {"cut to 100 bytes",
         [](const QString& path) {
             QFile f(path);
             // ReadWrite keeps the content, so the first 100 bytes are still those of a real
             // journal. That is the length of SQLite's file header, with no whole page behind it.
             f.open(QIODevice::ReadWrite);
             f.resize(100);
         },
         true},
        {"a folder", [](const QString& path) { QDir().mkpath(path + QStringLiteral("/x")); },
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = stores_->New(QStringLiteral("spoiled"));
        // Each case has its own folder, j0, j1 and j2, so the search for files moved aside finds
        // only those of this case.
        const QString folder = InFolder("j") + QString::number(n++);
        const QString journal = folder + QStringLiteral("/journal.sqlite");
        {
            // A journal with one record in it, before it is spoiled.
            HostStore store;
            store.SetJournalPath(journal);
            const WrongPassword away(stores_->PassFile());
            store.Open(db);
            const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
            TrainingRecord r = Record(1);
            ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Journaled);
        }
        // SQLite could bring content back from a write-ahead log left beside the file; without
        // these two the spoiled file is all there is.
        QFile::remove(journal + QStringLiteral("-wal"));
        QFile::remove(journal + QStringLiteral("-shm"));
        // Only the folder case needs the journal gone: mkpath cannot make a folder where a file
        // stands.
        QFile::remove(c.kept ? QString() : journal);
        c.spoil(journal);
        // The bytes are taken before the store sees the file, to compare with the one moved aside.
        // A folder has none, and its case does not use them.
        const QByteArray spoiled = QFileInfo(journal).isFile() ? [&] {
            QFile f(journal);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }()
                                                              : QByteArray();

        HostStore store;
        store.SetJournalPath(journal);
        // Held by pointer so that the server can come back in the middle of the test, while the
        // same store stays open.
        auto away = std::make_unique<WrongPassword>(stores_->PassFile());
        store.Open(db);
        ASSERT_TRUE(store.Away());
        const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(person);
        // Total 2 tells this record from the one with total 1 that was journaled before the
        // spoiling.
        TrainingRecord r = Record(2);
        const StoreOutcome outcome = store.AddTraining(person->id, r);
        const QStringList notices = store.TakeNotices();
        if (c.kept) {
            EXPECT_EQ(outcome, StoreOutcome::Journaled);
            // The damaged one moved aside, whole, never deleted.
            const QStringList aside =
                QDir(folder).entryList({QStringLiteral("journal.sqlite.damaged-*")}, QDir::Files);
            ASSERT_EQ(aside.size(), 1) << QDir(folder).entryList().join(' ').toStdString();
            QFile moved(folder + QLatin1Char('/') + aside[0]);
            ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
            EXPECT_EQ(moved.readAll(), spoiled);
            EXPECT_TRUE(notices.join(' ').contains(QStringLiteral("przeniesiono")))
                << notices.join(' ').toStdString();
        } else {
            // With a folder in the journal's place the record lives only in this store object. The
            // outcome, the note and the notice must all admit it.
            EXPECT_EQ(outcome, StoreOutcome::Held);
            EXPECT_EQ(store.Held(), 1);
            EXPECT_TRUE(store.PendingNote().contains(QStringLiteral("NIEZAPISANE")))
                << store.PendingNote().toStdString();
            EXPECT_TRUE(notices.join(' ').contains(journal)) << notices.join(' ').toStdString();
        }
        // The server back: what the store has is sent.
        away.reset();
        // The same object has to flush, since a held record is in no file that another store could
        // read.
        EXPECT_TRUE(store.Flush()) << store.Problem().toStdString();
        EXPECT_EQ(Count(db, "SELECT count(*) FROM training WHERE total = 2"), 1);
    }
}

TEST_F(Journal, AJournalThatCannotBeWrittenIsNeverSaidToKeepARecord) {
    // As root a file's mode stops no write: the child works as nobody then.
    const QString db = stores_->New(QStringLiteral("readonly"));
    const QString folder = InFolder("readonly");
    const QString journal = folder + QStringLiteral("/journal.sqlite");
    {
        HostStore store;
        store.SetJournalPath(journal);
        // The server is within reach here, so that the journal exists and is sound before its
        // rights are taken away.
        ASSERT_TRUE(store.Open(db)); // the journal made, empty
    }
    QFile::remove(journal + QStringLiteral("-wal"));
    QFile::remove(journal + QStringLiteral("-shm"));
    ASSERT_TRUE(
        QFile::setPermissions(journal, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Without the right to write in the folder, no file can be made or renamed there: SQLite gets
    // no side files, and the journal cannot be moved aside for a new one.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    // Others may pass through the upper folder but not list it, so a child under another user
    // still reaches the journal by its full path.
    QFile::setPermissions(stores_->Folder(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ExeGroup |
                                                 QFile::ExeOther);
    const QByteArray before = [&] {
        QFile f(journal);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QProcess host;
    // The server's password file is not the child's to read: the server is away too.
    QStringList arguments{QStringLiteral("--journaled"), db, journal, QStringLiteral("1"),
                          QStringLiteral("Ola")};
    if (geteuid() == 0) arguments << QStringLiteral("--as-nobody");
    host.start(QStringLiteral(STORE_WRITER_PATH), arguments);
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString said = QString::fromUtf8(host.readAllStandardOutput());
    // The writer answers "lost " where it would answer "kept " for a record that is stored.
    EXPECT_TRUE(said.startsWith(QStringLiteral("lost ")))
        << said.toStdString() << host.readAllStandardError().toStdString();
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Entries of a folder can be deleted only with the right to write in it, so the owner gets it
    // back for the clean-up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Journal, ARowTheServerRefusesIsSetAsideWithItsReasonAndTheRowsAfterItArrive) {
    const QString db = stores_->New(QStringLiteral("refuses"));
    const QString journal = InFolder("journal.sqlite");
    HostStore store;
    store.SetJournalPath(journal);
    auto away = std::make_unique<WrongPassword>(stores_->PassFile());
    store.Open(db);
    const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
    ASSERT_TRUE(person);
    TrainingRecord refused = Record(1);
    // PostgreSQL text cannot hold a zero character, so the server refuses this row each time,
    // while the journal can keep it.
    refused.props = QStringLiteral("Tivorn") + QChar(0) + QStringLiteral("=1; ");
    TrainingRecord after = Record(2);
    // The refused row goes in first, so the good one arrives only if sending goes on past a
    // refusal.
    ASSERT_EQ(store.AddTraining(person->id, refused), StoreOutcome::Journaled);
    ASSERT_EQ(store.AddTraining(person->id, after), StoreOutcome::Journaled);
    away.reset();

    // Flush succeeds although a row was refused: that row is settled by being set aside and no
    // longer counts as pending.
    EXPECT_TRUE(store.Flush()) << store.Problem().toStdString();
    EXPECT_EQ(Count(db, "SELECT count(*) FROM training"), 1);
    // The one row that arrived has total 2, so it is `after`.
    EXPECT_EQ(Count(db, "SELECT total FROM training"), 2);
    EXPECT_EQ(store.SetAside(), 1);
    EXPECT_EQ(store.Pending(), 0);
    // Rows are asked for by the store's binding as well as by state, as one journal file can serve
    // several stores.
    const QList<StoreJournal::Row> aside =
        store.Journal().Rows(store.Location().Binding(), StoreJournal::State::SetAside);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside[0].Training().key, refused.key);
    EXPECT_TRUE(aside[0].reason.contains(QStringLiteral("Serwer nie przyjął")))
        << aside[0].reason.toStdString();
    EXPECT_TRUE(store.PendingNote().contains(QStringLiteral("1 zapis odrzucony przez serwer")))
        << store.PendingNote().toStdString();
    // Still shown, and sent no more.
    EXPECT_EQ(store.Trainings(person->id).size(), 2);
    // With only a set-aside row left there is nothing to send, which is a success too, and the
    // count stays at 1.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Count(db, "SELECT count(*) FROM training"), 1);
}

TEST_F(Journal, ARecordForOneClinicIsNeverSentToAnother) {
    const QString clinicA = stores_->New(QStringLiteral("a"));
    const QString clinicB = stores_->New(QStringLiteral("b"));
    // Both clinics use this one file, so only the binding of a row keeps them apart.
    const QString journal = InFolder("journal.sqlite");
    {
        HostStore store;
        store.SetJournalPath(journal);
        const WrongPassword away(stores_->PassFile());
        store.Open(clinicA);
        const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        TrainingRecord r = Record(1);
        ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Journaled);
    }
    {
        HostStore store;
        store.SetJournalPath(journal);
        ASSERT_TRUE(store.Open(clinicB)) << store.Problem().toStdString();
        // Rows waiting for another store do not make this Flush fail.
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(Count(clinicB, "SELECT count(*) FROM person"), 0);
        EXPECT_EQ(Count(clinicB, "SELECT count(*) FROM training"), 0);
        // Said, with the store it waits for.
        EXPECT_TRUE(store.PendingNote().contains(QStringLiteral("1 zapis czeka na inną bazę")))
            << store.PendingNote().toStdString();
    }
    HostStore store;
    store.SetJournalPath(journal);
    // Opening the right store is enough to send the row; no Flush is called.
    ASSERT_TRUE(store.Open(clinicA));
    EXPECT_EQ(Count(clinicA, "SELECT count(*) FROM training"), 1);
}

// The same database through the server's socket, as `role` (trusted there).
QString AsRole(const QString& db, const QString& role) {
    const QUrl url(db);
    return QStringLiteral("postgresql://%1@localhost:%2%3?host=%4")
        .arg(role)
        .arg(url.port())
        .arg(url.path(), qEnvironmentVariable("TIVORN_TEST_PG_DIR"));
}

TEST_F(Journal, AWriteRefusedForARightIsKeptWithItsReasonAndArrivesOnceTheRoleHasIt) {
    const struct {
        const char* name;
        // Statements split at semicolons, with %1 for the role.
        const char* grants; // beside reading every table
        bool refusedAtOpen; // the whole store, or one row
    } cases[] = {
        {"a role that may only read", "", true},
        {"a role that may not add trainings",
         "GRANT UPDATE ON schema_version, person TO %1; GRANT INSERT ON person TO %1; "
         "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1",
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = stores_->New(QStringLiteral("rights"));
        {
            // Has to come before the grants: GRANT ON ALL TABLES covers only tables that exist at
            // that moment.
            HostStore owner; // the schema, made by the database's owner
            ASSERT_TRUE(owner.Open(db));
        }
        // PostgreSQL roles belong to the whole server, not to one database, so the process id and
        // the case number keep the names from clashing.
        const QString role =
            QStringLiteral("reader_%1_%2").arg(QCoreApplication::applicationPid()).arg(n++);
        const QString admin = AsRole(db, QStringLiteral("tivorn_admin"));
        // The order matters, as a role must exist before it can be granted anything. Empty parts
        // are skipped, so the case without further grants sends none.
        for (const QString& sql :
             {QStringLiteral("CREATE ROLE %1 LOGIN").arg(role),
              QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(role),
              QString::fromLatin1(c.grants).arg(role)})
            for (const QString& one : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                TestStores::Query(admin, one);
        const QString where = AsRole(db, role);
        HostStore store;
        store.SetJournalPath(InFolder("journal.sqlite"));
        store.Open(where);
        // No WrongPassword here: the server answers, yet a role that may write nothing makes the
        // store count as away.
        EXPECT_EQ(store.Away(), c.refusedAtOpen) << store.Problem().toStdString();
        const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(person) << store.Problem().toStdString();
        TrainingRecord r = Record(1);
        EXPECT_EQ(store.AddTraining(person->id, r), StoreOutcome::Journaled);
        // A refusal of the whole store is told by Problem(), that of a single row by
        // PendingNote().
        const QString said = c.refusedAtOpen ? store.Problem() : store.PendingNote();
        EXPECT_TRUE(said.contains(QStringLiteral("Brak uprawnień do zapisu")))
            << said.toStdString();
        EXPECT_EQ(Count(db, "SELECT count(*) FROM training"), 0);

        // The rights change while the store stays open, so it must manage without being opened
        // again.
        TestStores::Query(
            admin, QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(role));
        TestStores::Query(
            admin, QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role));
        // A row set aside goes again when asked (tivorn-host --journal resend).
        EXPECT_EQ(store.Journal().Resend(QString()), c.refusedAtOpen ? 0 : 1);
        EXPECT_TRUE(store.Flush()) << store.Problem().toStdString();
        EXPECT_EQ(Count(db, "SELECT count(*) FROM training"), 1)
            << store.Journal().Unsent().value(0).reason.toStdString();
        EXPECT_EQ(store.Pending(), 0);
    }
}

} // namespace
