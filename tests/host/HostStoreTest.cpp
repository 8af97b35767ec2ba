// SPDX-License-Identifier: GPL-3.0-or-later
// The host's database: what goes in comes out, people are kept apart, and files
// that cannot be used are said to be so and left untouched.

#include "host/store/HostStore.h"
#include "host/store/StoreBackup.h"
#include "host/store/StoreCopy.h"

#include "common/TestStores.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Builds a training whose values are easy to lose on the way through a database. Only startTime
// and levelStop depend on the seed, so a test can tell records apart by levelStop: Sample(0) gives
// 4 and Sample(7) gives 11.
TrainingRecord Sample(int seed) {
    TrainingRecord r;
    // The 589 milliseconds matter: ExpectSame compares this time exactly, so a store that kept
    // whole seconds only would fail.
    r.received = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 589));
    r.startTime = 46095.39 + seed;
    // Durations are fractions of a day, so 612.5 seconds become 612.5 / 86400, about 0.00709. The
    // result has no exact binary form, which is why such fields are compared as doubles within a
    // few units in the last place.
    r.workTime = 612.5 / 86400.0;
    r.pauseTime = 20.0 / 86400.0;
    // A negative number and the largest signed 32-bit value: a column or a conversion that is
    // unsigned or narrower would change one of them.
    r.hostParam1 = -7;
    r.hostParam2 = 2147483647;
    r.levelStart = 3;
    r.levelStop = 4 + seed;
    r.correct = 17;
    r.incorrect = 3;
    r.total = 20;
    r.timeExp = 2;
    r.pauses = 1;
    r.soundRepeats = 0;
    r.corrections = 5;
    r.score = 83.25;
    r.minTime = 2.5;
    r.maxTime = 41.75;
    r.avgTime = 9.125;
    // A null string on purpose. Qt compares a null and an empty QString as equal, so the store may
    // give back either one and ExpectSame still passes.
    r.script = QString();
    r.props = QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; TivornCkŻółw=1; ");
    r.percent = 99.0;
    r.usrBreak = true;
    return r;
}

// Compares the fields that Sample fills, with EXPECT throughout, so that one run reports every
// field that differs. The id, key, note and workstation are not compared here; a test that depends
// on one of them has to check it itself.
void ExpectSame(const TrainingRecord& a, const TrainingRecord& b) {
    EXPECT_EQ(a.received, b.received);
    EXPECT_DOUBLE_EQ(a.startTime, b.startTime);
    EXPECT_DOUBLE_EQ(a.workTime, b.workTime);
    EXPECT_DOUBLE_EQ(a.pauseTime, b.pauseTime);
    EXPECT_EQ(a.hostParam1, b.hostParam1);
    EXPECT_EQ(a.hostParam2, b.hostParam2);
    EXPECT_EQ(a.levelStart, b.levelStart);
    EXPECT_EQ(a.levelStop, b.levelStop);
    EXPECT_EQ(a.correct, b.correct);
    EXPECT_EQ(a.incorrect, b.incorrect);
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.timeExp, b.timeExp);
    EXPECT_EQ(a.pauses, b.pauses);
    EXPECT_EQ(a.soundRepeats, b.soundRepeats);
    EXPECT_EQ(a.corrections, b.corrections);
    EXPECT_DOUBLE_EQ(a.score, b.score);
    EXPECT_DOUBLE_EQ(a.minTime, b.minTime);
    EXPECT_DOUBLE_EQ(a.maxTime, b.maxTime);
    EXPECT_DOUBLE_EQ(a.avgTime, b.avgTime);
    EXPECT_EQ(a.script, b.script);
    // Compared as UTF-8 std::string, so that a failure prints the Polish text itself.
    EXPECT_EQ(a.props.toStdString(), b.props.toStdString());
    EXPECT_DOUBLE_EQ(a.percent, b.percent);
    EXPECT_EQ(a.usrBreak, b.usrBreak);
}

// Reads the whole file for before-and-after comparisons. A file that is missing or cannot be
// opened gives the same marker text each time, so two equal results do not prove that the file
// exists; a test to which that matters has to check it separately.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The path goes through encodeName because chmod takes the file system's own encoding. A failed
// assertion returns from this helper only, while the calling test is marked failed and runs on.
void SetMode(const QString& path, mode_t mode) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// A store that is not used: said why, nothing written, nothing crashes.
void ExpectRefused(HostStore& store, const QString& path, const char* says) {
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.Available());
    EXPECT_TRUE(store.Problem().contains(QString::fromUtf8(says))) << store.Problem().toStdString();
    // The message has to name the file as well as the reason, so that whoever reads it knows which
    // database is meant.
    EXPECT_TRUE(store.Problem().contains(path)) << store.Problem().toStdString();
    TrainingRecord r = Sample(0);
    // The outcome has to be NotStored and not Held: a refused store makes no promise to write the
    // record later.
    EXPECT_EQ(store.AddTraining(1, r), StoreOutcome::NotStored);
    EXPECT_FALSE(store.AddPerson(QStringLiteral("Ktoś"), QString(), nullptr));
    EXPECT_TRUE(store.People().isEmpty());
}

// Writes `sql` into a fresh SQLite file at `path`.
void MakeDatabase(const QString& path, const QStringList& sql) {
    {
        // The connection and the query live in an inner block because Qt wants every object using
        // a named connection gone before removeDatabase is called for that name. Moving the
        // removal into the block would leave the connection in use.
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        for (const QString& s : sql)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

// The store tests that hold for both engines: one case, two back ends.
class HostStoreOnBoth : public testing::TestWithParam<TestStores::Engine> {
protected:
    // Runs before each case. A skip issued here also keeps the test body from running, so a body
    // never meets the null stores_ that is left when there is no server.
    void SetUp() override {
        if (GetParam() == TestStores::Engine::PostgreSQL && !TestStores::HasServer())
            GTEST_SKIP() << "no PostgreSQL test server (scripts/test starts one)";
        stores_ = std::make_unique<TestStores>(GetParam());
    }
    // The string returned is handed to HostStore::Open as it is, whichever engine the case runs
    // on. That is what lets one test body serve both.
    QString NewStore(const char* name) { return stores_->New(QString::fromUtf8(name)); }

    // Made anew in SetUp for each test, as googletest builds a new fixture object for every case,
    // so no case sees another's stores.
    std::unique_ptr<TestStores> stores_;
};

// The prefix is left empty, and the last argument names each case after its engine instead of its
// index, so a failure tells at once which back end broke.
INSTANTIATE_TEST_SUITE_P(, HostStoreOnBoth,
                         testing::Values(TestStores::Engine::SQLite,
                                         TestStores::Engine::PostgreSQL),
                         [](const auto& info) { return TestStores::EngineName(info.param); });

TEST_P(HostStoreOnBoth, RecordsWithPolishTextsComeBackWhole) {
    const QString path = NewStore("sub/folder/host.sqlite");
    TrainingRecord stored = Sample(0);
    qint64 id = 0;
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        // The name goes in with blanks on both sides and has to come back without them, both in
        // the Person returned here and after reopening. The note is kept as typed.
        const auto person =
            store.AddPerson(QStringLiteral("  Zażółć Gęślą  "),
                            QStringLiteral("afazja, ćwiczy 2× w tygodniu"), nullptr);
        ASSERT_TRUE(person);
        id = person->id;
        EXPECT_EQ(person->name, QStringLiteral("Zażółć Gęślą"));
        // AddTraining also fills in the id of the record passed to it. That is why stored is not
        // const, and why its id can be compared after reopening.
        ASSERT_EQ(store.AddTraining(id, stored), StoreOutcome::Stored);
        EXPECT_GT(stored.id, 0);
        ASSERT_TRUE(store.SetSettings(id, stored.props));
    }
    // A second HostStore on the same path, opened after the first has gone out of scope, so what
    // it returns was read from the database and not from the first object's memory.
    HostStore reopened;
    ASSERT_TRUE(reopened.Open(path)) << reopened.Problem().toStdString();
    const QList<Person> people = reopened.People();
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people[0].name, QStringLiteral("Zażółć Gęślą"));
    EXPECT_EQ(people[0].note, QStringLiteral("afazja, ćwiczy 2× w tygodniu"));
    const QList<TrainingRecord> back = reopened.Trainings(id);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].id, stored.id);
    ExpectSame(back[0], stored);
    EXPECT_EQ(reopened.Settings(id), stored.props);
}

// The identifier and the date of birth on both engines; on a server, whose journal
// knows people by name, a name stays one person's.
TEST_P(HostStoreOnBoth, APersonsIdentifierAndBirthDateComeBack) {
    const QString path = NewStore("h.sqlite");
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        Person anna;
        anna.name = QStringLiteral("Anna Nowak");
        // The blanks around the identifier are dropped when it is stored: the search for K/101
        // further down finds this person, and the identifier read back has none.
        anna.identifier = QStringLiteral(" K/101 ");
        anna.birthDate = QDate(1950, 2, 28);
        anna.note = QStringLiteral("afazja Broki");
        ASSERT_TRUE(store.AddPerson(anna, nullptr));
        anna.identifier = QStringLiteral("K/102");
        QString error;
        const bool second = store.AddPerson(anna, &error).has_value();
        // The same name with a different identifier is where the engines differ: SQLite takes the
        // second person, the server refuses. The expected value is therefore computed from the
        // parameter.
        EXPECT_EQ(second, GetParam() == TestStores::Engine::SQLite) << error.toStdString();
        if (!second) {
            EXPECT_TRUE(error.contains(QStringLiteral("serwerze"))) << error.toStdString();
        }
    }
    HostStore store;
    ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
    // Searched by identifier because on SQLite there are now two people called Anna Nowak, so the
    // name alone would not single one out.
    const auto found = store.FindPerson(QStringLiteral("K/101"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(found->identifier, QStringLiteral("K/101"));
    EXPECT_EQ(found->birthDate, QDate(1950, 2, 28));
    EXPECT_EQ(found->note, QStringLiteral("afazja Broki"));
}

TEST(HostStore, TwoPeopleOfOneNameAreToldApartByTheirIdentifiers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    // Everyone made here has the same note, so people differ only by name, identifier and date of
    // birth. Left out, the date is a null QDate.
    auto make = [](const char* name, const char* identifier, QDate born = QDate()) {
        Person p;
        p.name = QString::fromUtf8(name);
        p.identifier = QString::fromUtf8(identifier);
        p.birthDate = born;
        p.note = QStringLiteral("afazja Broki, po udarze");
        return p;
    };
    qint64 second = 0;
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        const auto first =
            store.AddPerson(make("Anna Nowak", "K/101", QDate(1950, 2, 28)), nullptr);
        // Accepted although the name is taken, because the identifier differs. It is stored
        // trimmed, and so the later attempt with K/102 counts as the same identifier.
        const auto other = store.AddPerson(make("Anna Nowak", " K/102 "), nullptr);
        ASSERT_TRUE(first && other);
        second = other->id;
        EXPECT_EQ(other->identifier, QStringLiteral("K/102"));
        TrainingRecord r = Sample(1);
        ASSERT_EQ(store.AddTraining(other->id, r), StoreOutcome::Stored);
        // Each of these must fail for its identifier alone: the first has a new name with a used
        // identifier, the second repeats both. Each refusal must also explain itself through the
        // error text.
        const struct {
            const char* why;
            Person person;
        } refused[] = {
            {"an identifier someone has", make("Jan Kos", "K/101")},
            {"the same name and identifier", make("Anna Nowak", "K/102")},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.why);
            QString error;
            EXPECT_FALSE(store.AddPerson(c.person, &error));
            EXPECT_FALSE(error.isEmpty());
        }
        // Without an identifier a name is still taken once.
        ASSERT_TRUE(store.AddPerson(make("Anna Nowak", ""), nullptr));
        QString error;
        EXPECT_FALSE(store.AddPerson(make("Anna Nowak", ""), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("identyfikator"))) << error.toStdString();
        // A change keeps to the same rules, the person's own identifier allowed.
        Person changed = *other;
        // K/101 belongs to the first Anna, so this update is refused. The one after it puts back
        // K/102, the person's own, which must not count as a clash with herself, and so the new
        // date of birth goes in.
        changed.identifier = QStringLiteral("K/101");
        EXPECT_FALSE(store.UpdatePerson(changed, &error));
        changed.identifier = QStringLiteral("K/102");
        changed.birthDate = QDate(1961, 12, 31);
        EXPECT_TRUE(store.UpdatePerson(changed, &error)) << error.toStdString();
    }
    HostStore store;
    ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
    // Three people: the two with identifiers and the one Anna Nowak without. The refused attempts
    // have left no rows behind.
    ASSERT_EQ(store.People().size(), 3);
    // Named alone, the name says nobody; the identifier says who.
    EXPECT_FALSE(store.FindPerson(QStringLiteral("Anna Nowak")));
    const auto found = store.FindPerson(QStringLiteral("K/102"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, second);
    EXPECT_EQ(found->birthDate, QDate(1961, 12, 31));
    EXPECT_EQ(found->note, QStringLiteral("afazja Broki, po udarze"));
    EXPECT_EQ(store.Trainings(second).size(), 1);
    EXPECT_EQ(store.FindPerson(QStringLiteral("K/101"))->birthDate, QDate(1950, 2, 28));

    // A copy keeps them apart, with everything they have; copied again, nothing is new.
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    // The counts tell what the copy added and not what the source holds. The first pass makes the
    // file and reports 3 people and 1 training; the second finds them all there and reports 0 and
    // 0.
    for (int pass = 0; pass < 2; ++pass) {
        StoreCopy::Counts counts;
        QString error;
        ASSERT_TRUE(StoreCopy::Copy(path, copy, counts, error)) << error.toStdString();
        EXPECT_EQ(counts.people, pass == 0 ? 3 : 0);
        EXPECT_EQ(counts.trainings, pass == 0 ? 1 : 0);
    }
    HostStore copied;
    ASSERT_TRUE(copied.Open(copy));
    ASSERT_EQ(copied.People().size(), 3);
    // Looked up again by identifier, and the trainings are then read with the id found in the
    // copy. The test does not rely on a person having the same id in both stores.
    const auto there = copied.FindPerson(QStringLiteral("K/102"));
    ASSERT_TRUE(there);
    EXPECT_EQ(there->birthDate, QDate(1961, 12, 31));
    EXPECT_EQ(copied.Trainings(there->id).size(), 1);
    EXPECT_EQ(copied.FindPerson(QStringLiteral("K/101"))->birthDate, QDate(1950, 2, 28));
}

TEST_P(HostStoreOnBoth, PeopleAreKeptApart) {
    HostStore store;
    ASSERT_TRUE(store.Open(NewStore("h.sqlite"))) << store.Problem().toStdString();
    const auto anna = store.AddPerson(QStringLiteral("Anna"), QString(), nullptr);
    const auto jan = store.AddPerson(QStringLiteral("Jan"), QString(), nullptr);
    ASSERT_TRUE(anna && jan);
    for (int i = 0; i < 3; ++i) {
        TrainingRecord r = Sample(i);
        ASSERT_EQ(store.AddTraining(anna->id, r), StoreOutcome::Stored);
    }
    // Seed 7 gives levelStop 4 + 7 = 11, a value none of Anna's trainings has (hers are 4, 5 and
    // 6). A mix-up between the two people would show even if the number of records were right.
    TrainingRecord forJan = Sample(7);
    ASSERT_EQ(store.AddTraining(jan->id, forJan), StoreOutcome::Stored);
    ASSERT_TRUE(store.SetSettings(anna->id, QStringLiteral("TivornEPoziom=3; ")));
    ASSERT_TRUE(store.SetSettings(jan->id, QStringLiteral("TivornEPoziom=9; ")));

    EXPECT_EQ(store.Trainings(anna->id).size(), 3);
    ASSERT_EQ(store.Trainings(jan->id).size(), 1);
    EXPECT_EQ(store.Trainings(jan->id)[0].levelStop, 11);
    EXPECT_EQ(store.Settings(jan->id), QStringLiteral("TivornEPoziom=9; "));

    // Names are unique and never empty; a refused one changes nothing.
    QString error;
    // Trimmed first, this is the name Jan, which is taken. The name made of blanks alone counts as
    // empty, and the rename to Jan is refused by the same rule as a new person.
    EXPECT_FALSE(store.AddPerson(QStringLiteral(" Jan "), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(store.AddPerson(QStringLiteral("   "), QString(), &error));
    EXPECT_FALSE(store.UpdatePerson(anna->id, QStringLiteral("Jan"), QString(), &error));
    ASSERT_TRUE(
        store.UpdatePerson(anna->id, QStringLiteral("Anna Nowak"), QStringLiteral("n"), &error));

    // The last person chosen is remembered.
    ASSERT_TRUE(store.MarkChosen(jan->id));
    ASSERT_TRUE(store.MarkChosen(anna->id));
    EXPECT_EQ(store.LastPerson()->name, QStringLiteral("Anna Nowak"));

    // Removing keeps nothing of the person, and touches nobody else.
    ASSERT_TRUE(store.RemovePerson(anna->id));
    EXPECT_TRUE(store.Trainings(anna->id).isEmpty());
    EXPECT_TRUE(store.Settings(anna->id).isEmpty());
    EXPECT_EQ(store.LastPerson()->name, QStringLiteral("Jan"));
    ASSERT_EQ(store.People().size(), 1);
    EXPECT_EQ(store.Trainings(jan->id).size(), 1);
    // Counted in the table itself, past the store. There were 3 + 1 = 4 trainings, and asking for
    // those of a removed person could come back empty even if her rows were still there; a total
    // of 1 proves that they are gone.
    EXPECT_EQ(
        TestStores::Query(store.Path(), QStringLiteral("SELECT count(*) FROM training")).toInt(),
        1);
}

TEST_P(HostStoreOnBoth, AnEmptyStoreIsMigratedToTheCurrentSchema) {
    const QString path = NewStore("empty.sqlite");
    if (GetParam() == TestStores::Engine::SQLite) {
        // Opening for writing and closing again leaves a file of zero bytes, which SQLite takes as
        // a valid database without tables. So the store meets a file that exists but has no
        // schema.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        EXPECT_TRUE(store.People().isEmpty());
        ASSERT_TRUE(store.AddPerson(QStringLiteral("Ewa"), QString(), nullptr));
    }
    EXPECT_EQ(TestStores::Query(path, QStringLiteral("SELECT version FROM schema_version")).toInt(),
              HostStore::kSchemaVersion);
    // The query before this one reads just the first row, so a second version row would go
    // unnoticed without the count.
    EXPECT_EQ(
        TestStores::Query(path, QStringLiteral("SELECT count(*) FROM schema_version")).toInt(), 1)
        << "one version row";
    // Opening again finds it current and keeps what is there.
    HostStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.People().size(), 1);
}

// A file written by the host before trainings had notes (schema 1): two people, a
// training each, as the host stored them then.
TEST(HostStore, ADatabaseOfTheFirstSchemaGetsNotesAndKeepsEverything) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v1.sqlite"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_V1_PATH), path));
    // QFile::copy gives the copy the permissions of its source. Should the source be read-only,
    // the copy could not be migrated, so writing is allowed explicitly.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    qint64 ewaTraining = 0;
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        const QList<Person> people = store.People();
        ASSERT_EQ(people.size(), 2);
        EXPECT_EQ(people[0].name, QStringLiteral("Ewa Łuczak"));
        EXPECT_EQ(people[1].name, QStringLiteral("Jan Kos"));
        EXPECT_EQ(store.LastPerson()->name, QStringLiteral("Jan Kos"));
        EXPECT_TRUE(store.Settings(people[0].id).startsWith(QLatin1String("TivornCBInfoPanel=")));
        // Two null dates leave the range open at both ends, so this returns all the person's
        // trainings.
        const QList<TrainingRecord> ewa = store.TrainingsBetween(people[0].id, {}, {});
        ASSERT_EQ(ewa.size(), 1);
        EXPECT_EQ(ewa[0].received, QDateTime::fromString(QStringLiteral("2026-12-24T08:22:41.198"),
                                                         Qt::ISODateWithMs));
        EXPECT_DOUBLE_EQ(ewa[0].startTime, 46380.34891405093);
        // The duration is stored as a fraction of a day and turned back into seconds, so the
        // comparison leaves room for rounding.
        EXPECT_NEAR(ewa[0].WorkSeconds(), 15.018, 1e-6);
        EXPECT_EQ(ewa[0].levelStart, 100);
        EXPECT_TRUE(ewa[0].usrBreak);
        EXPECT_TRUE(ewa[0].props.endsWith(QLatin1String("TivornUDPoziomWyzszy=80; ")));
        EXPECT_EQ(ewa[0].note, QString());
        ewaTraining = ewa[0].id;
        // A note goes with its training only.
        const QString note = QStringLiteral("Zmęczona; „kot” pomylony z „kotek”.\nDobrze z Esc.");
        // The text holds a semicolon, typographic quotes and a line break, so it also shows that a
        // note is stored as one piece and not taken apart.
        ASSERT_TRUE(store.SetTrainingNote(ewaTraining, note));
        EXPECT_EQ(store.TrainingNote(ewaTraining), note);
        EXPECT_EQ(store.TrainingsBetween(people[1].id, {}, {})[0].note, QString());
        // Trainings added now get a note as well.
        TrainingRecord more = Sample(1);
        ASSERT_EQ(store.AddTraining(people[1].id, more), StoreOutcome::Stored);
        ASSERT_TRUE(store.SetTrainingNote(more.id, QStringLiteral("nowy")));
        const QList<TrainingRecord> jan = store.TrainingsBetween(people[1].id, {}, {});
        // Found by its id and not by its place in the list, because this person already has a
        // training from the old file.
        const auto added = std::find_if(jan.begin(), jan.end(),
                                        [&](const TrainingRecord& t) { return t.id == more.id; });
        ASSERT_NE(added, jan.end());
        EXPECT_EQ(added->note, QStringLiteral("nowy"));
    }
    {
        // Reads the version through a connection of its own, so the check does not rest on what
        // the store says about itself. The block ends before removeDatabase, which needs the
        // connection and the query gone.
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("migrated"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT version FROM schema_version")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), HostStore::kSchemaVersion);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("migrated"));
    HostStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.TrainingNote(ewaTraining),
              QStringLiteral("Zmęczona; „kot” pomylony z „kotek”.\nDobrze z Esc."));
}

// A backup taken while another connection keeps storing trainings is a sound store
// holding every training stored before it began; putting it back keeps the file
// it replaces beside it.
TEST(HostStore, ABackupTakenWhileTrainingsAreStoredIsSoundAndComesBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.sqlite"));
    const QString backup = dir.filePath(QStringLiteral("kopia.sqlite"));
    qint64 id = 0;
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path));
        id = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr)->id;
        for (int i = 0; i < 20; ++i) {
            TrainingRecord r = Sample(i);
            ASSERT_EQ(store.AddTraining(id, r), StoreOutcome::Stored);
        }
    }
    std::atomic<bool> stop{false};
    // Counts the trainings that AddTraining reported as stored, starting with the 20 added above.
    // The thread raises it only after a success, so at any moment at least this many are in the
    // database.
    std::atomic<int> stored{20};
    // The thread opens a HostStore of its own because a Qt SQL connection may be used only in the
    // thread that made it. It is also what makes this a second connection to the file, as the test
    // needs.
    std::thread writer([&] {
        HostStore store;
        if (!store.Open(path)) return;
        for (int i = 20; !stop && i < 5000; ++i) {
            TrainingRecord r = Sample(i);
            if (store.AddTraining(id, r) == StoreOutcome::Stored) ++stored;
        }
    });
    // Waiting for 40 means that the thread has stored 20 of its own and is at work when the backup
    // starts; a backup of a file at rest would prove much less.
    while (stored < 40)
        std::this_thread::yield();
    // Read before the backup begins, so every training counted here has to be in it. The final
    // count, read after the thread has ended, is the upper limit. With 45 before and 60 at the
    // end, anything from 45 to 60 is right.
    const int before = stored;
    QString error;
    const bool written = StoreBackup::Write(path, backup, error);
    // The thread is stopped and joined before the result is asserted. A failed assertion returns
    // from the test, and destroying a std::thread that has not been joined would end the whole
    // program.
    stop = true;
    writer.join();
    ASSERT_TRUE(written) << error.toStdString();
    ASSERT_TRUE(StoreBackup::Check(backup, error)) << error.toStdString();
    int inBackup = 0;
    {
        HostStore copy;
        ASSERT_TRUE(copy.Open(backup));
        inBackup = copy.Trainings(id).size();
        EXPECT_GE(inBackup, before);
        EXPECT_LE(inBackup, int(stored));
    }
    // One training more, then the backup is put back: the training is gone, and
    // the replaced file is kept with it.
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path));
        // A training made after the backup tells the two files apart: the restored one must lack
        // it and the replaced one must have it.
        TrainingRecord r = Sample(9999);
        ASSERT_EQ(store.AddTraining(id, r), StoreOutcome::Stored);
        QString kept;
        ASSERT_TRUE(StoreBackup::Restore(path, backup, kept, error)) << error.toStdString();
        // The same object is opened again after the exchange, and from then on it has to show the
        // restored file's trainings.
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        EXPECT_EQ(store.Trainings(id).size(), inBackup);
        HostStore replaced;
        ASSERT_TRUE(replaced.Open(kept)) << kept.toStdString();
        // The replaced file holds everything the thread stored and the one training added since,
        // so a final count of 60 gives 61 here.
        EXPECT_EQ(replaced.Trainings(id).size(), int(stored) + 1);
    }
    // A file that is no store, or a damaged one, is refused and nothing is replaced.
    const QString bad = dir.filePath(QStringLiteral("zla.sqlite"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Bytes that do not start with SQLite's header, so this cannot be read as a database at
        // all.
        file.write(QByteArray(8192, 'x'));
    }
    QString kept;
    EXPECT_FALSE(StoreBackup::Restore(path, bad, kept, error));
    EXPECT_FALSE(error.isEmpty());
    HostStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.Trainings(id).size(), inBackup);
}

TEST(HostStore, TrainingsBetweenTwoDays) {
    QTemporaryDir dir;
    HostStore store;
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("range.sqlite"))));
    const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
    ASSERT_TRUE(person);
    // At the first and the last minute of a day, and a day out of any calendar.
    const QDateTime starts[] = {
        QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 10), QTime(23, 59)),
        QDateTime(QDate(2026, 3, 11), QTime(0, 0)), QDateTime(QDate(2026, 2, 28), QTime(23, 59))};
    for (const QDateTime& start : starts) {
        TrainingRecord r = Sample(0);
        // startTime is a count of days with the time of day as its fraction, so the conversion
        // helper is used to put a training exactly on a given minute.
        r.startTime = DaysFromDateTime(start);
        ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored);
    }
    TrainingRecord nowhere = Sample(0);
    // Far beyond what a date can express, so StartDateTime is invalid for this record and the
    // helper below prints it as a question mark.
    nowhere.startTime = 1e300;
    ASSERT_EQ(store.AddTraining(person->id, nowhere), StoreOutcome::Stored);
    // Joins the start times found into one string, so that each check covers which trainings were
    // returned and in what order.
    auto days = [&](const QDate& from, const QDate& to) {
        QStringList got;
        for (const TrainingRecord& t : store.TrainingsBetween(person->id, from, to))
            got << (t.StartDateTime().isValid()
                        ? t.StartDateTime().toString(QStringLiteral("dd.MM HH:mm"))
                        : QStringLiteral("?"));
        return got.join(QLatin1Char(' ')).toStdString();
    };
    // Both days belong to the range in full: midnight at the start of 1 March and 23:59 on 10
    // March are in, while midnight of 11 March, one minute later, is out.
    EXPECT_EQ(days(QDate(2026, 3, 1), QDate(2026, 3, 10)), "01.03 00:00 10.03 23:59");
    // The record without a real date is missing here although its number is larger than any day's.
    // It appears only when both ends are open, as in the last check, where the trainings also come
    // in the order they were stored and not by date.
    EXPECT_EQ(days(QDate(2026, 3, 11), {}), "11.03 00:00");
    EXPECT_EQ(days({}, QDate(2026, 2, 28)), "28.02 23:59");
    EXPECT_EQ(days({}, {}), "01.03 00:00 10.03 23:59 11.03 00:00 28.02 23:59 ?");
}

TEST(HostStore, AVersion1FileGetsAKeyForEveryTraining) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v1.sqlite"));
    // Builds the old schema by hand: its training table has neither a key nor a note. The last
    // statement makes three rows from n = 1, 2, 3, received on 1, 2 and 3 January, and the NULL id
    // lets SQLite number them.
    MakeDatabase(
        path,
        {QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
         QStringLiteral("INSERT INTO schema_version VALUES (1)"),
         QStringLiteral("CREATE TABLE person (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                        "note TEXT NOT NULL DEFAULT '', settings TEXT NOT NULL DEFAULT '', "
                        "chosen INTEGER NOT NULL DEFAULT 0)"),
         QStringLiteral(
             "CREATE TABLE training (id INTEGER PRIMARY KEY, person_id INTEGER NOT NULL "
             "REFERENCES person(id) ON DELETE CASCADE, received TEXT NOT NULL, start_time REAL "
             "NOT NULL, work_time REAL NOT NULL, pause_time REAL NOT NULL, host_param1 INTEGER "
             "NOT NULL, host_param2 INTEGER NOT NULL, level_start INTEGER NOT NULL, level_stop "
             "INTEGER NOT NULL, correct INTEGER NOT NULL, incorrect INTEGER NOT NULL, total "
             "INTEGER NOT NULL, time_exp INTEGER NOT NULL, pauses INTEGER NOT NULL, sound_repeats "
             "INTEGER NOT NULL, corrections INTEGER NOT NULL, score REAL NOT NULL, min_time REAL "
             "NOT NULL, max_time REAL NOT NULL, avg_time REAL NOT NULL, script TEXT NOT NULL, "
             "props TEXT NOT NULL, percent REAL NOT NULL, usr_break INTEGER NOT NULL)"),
         QStringLiteral(
             "INSERT INTO person (id, name, settings) VALUES (1, 'Ola', 'TivornEPoziom=4; ')"),
         QStringLiteral("INSERT INTO training SELECT NULL, 1, '2026-01-0' || n || 'T10:00:00.000', "
                        "46000 + n, 0.01, 0, 0, 0, 1, 2, 3, 4, 7, 0, 0, 0, 0, 50, 1, 2, 1.5, '', "
                        "'', 70, 0 FROM (SELECT 1 AS n UNION SELECT 2 UNION SELECT 3)")});
    HostStore store;
    ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
    const QList<TrainingRecord> kept = store.Trainings(1);
    ASSERT_EQ(kept.size(), 3);
    // A set drops duplicates, so three keys left out of three trainings means that none was given
    // twice.
    QSet<QString> keys;
    for (const TrainingRecord& r : kept) {
        EXPECT_FALSE(r.key.isEmpty());
        keys.insert(r.key);
    }
    EXPECT_EQ(keys.size(), 3) << "each its own key";
    EXPECT_EQ(store.Settings(1), QStringLiteral("TivornEPoziom=4; "));
    EXPECT_EQ(TestStores::Query(path, QStringLiteral("SELECT version FROM schema_version")).toInt(),
              HostStore::kSchemaVersion);
}

// Every start chooses the person chosen last: that writes nothing, while choosing
// someone else and then the first again still makes the first the last.
TEST(HostStore, ChoosingThePersonChosenLastAgainWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.sqlite"));
    HostStore store;
    ASSERT_TRUE(store.Open(path));
    const auto ola = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
    const auto ewa = store.AddPerson(QStringLiteral("Ewa"), QString(), nullptr);
    ASSERT_TRUE(ola && ewa);
    ASSERT_TRUE(store.MarkChosen(ola->id));
    // Compared byte by byte, which is stricter than reading the choice back: writing the same
    // value again would leave that value unchanged, yet SQLite's rollback-journal mode counts each
    // change in the file's header.
    const QByteArray before = Contents(path);
    ASSERT_TRUE(store.MarkChosen(ola->id));
    EXPECT_EQ(Contents(path), before);
    // The shortcut applies only to the person chosen last. Ola was chosen earlier, but after Ewa
    // she has to be written again, or the reopened store would still name Ewa.
    ASSERT_TRUE(store.MarkChosen(ewa->id));
    EXPECT_EQ(store.LastPerson()->name, QStringLiteral("Ewa"));
    ASSERT_TRUE(store.MarkChosen(ola->id));
    EXPECT_EQ(store.LastPerson()->name, QStringLiteral("Ola"));
    HostStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.LastPerson()->name, QStringLiteral("Ola"));
}

TEST(HostStore, FilesThatCannotBeUsedAreSaidSoAndLeftAlone) {
    QTemporaryDir dir;
    // A valid store with one person, for the damaged and read-only cases.
    const QString good = dir.filePath(QStringLiteral("good.sqlite"));
    {
        HostStore store;
        ASSERT_TRUE(store.Open(good));
        ASSERT_TRUE(store.AddPerson(QStringLiteral("Ola"), QString(), nullptr));
    }
    const QByteArray goodBytes = Contents(good);

    struct Case {
        const char* name;
        // Creates the case's file at the path it is given, so each case starts from a file of its
        // own.
        std::function<void(const QString&)> make;
        // A piece of the expected problem text, matched anywhere in the message.
        const char* says;
    };
    const Case cases[] = {
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         },
         "uszkodzona"},
        {"damaged pages",
         [&](const QString& p) {
             // A copy is changed, so the good bytes stay as they were read. SQLite's file header
             // takes the first 100 bytes; overwriting from 200 on leaves a file that still looks
             // like a database but whose content cannot be used.
             QByteArray bytes = goodBytes;
             // Keep the header, overwrite the schema page's cells.
             for (int i = 200; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(0xA5);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(bytes);
         },
         "uszkodzona"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("case%1.sqlite").arg(n++));
        c.make(path);
        // Taken before the first check touches the file, so the comparison at the end covers both
        // CheckFile and the refused open.
        const QByteArray before = Contents(path);
        // Checked ahead it is not taken for sound, and the open says why as ever.
        EXPECT_FALSE(HostStore::CheckFile(path));
        {
            HostStore store;
            ExpectRefused(store, path, c.says);
        }
        EXPECT_EQ(Contents(path), before);
        // A journal left behind would matter later: SQLite may take it for an interrupted write
        // and roll the file back when it is next opened.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }
}

// A large file is opened ahead of its integrity check: read at once, written
// only once the check's verdict is in; one the check did not pass is opened
// again with every check, which finds the damage before anything is written.
TEST(HostStore, AFileOpenedAheadOfItsCheckIsWrittenOnlyAfterIt) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.sqlite"));
    {
        HostStore store;
        ASSERT_TRUE(store.Open(good));
        const auto ola = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(ola);
        // Enough trainings to fill more than one page, so the end of the file can be damaged while
        // the schema at its start stays readable.
        for (int i = 0; i < 300; ++i) {
            TrainingRecord r = Sample(i);
            ASSERT_EQ(store.AddTraining(ola->id, r), StoreOutcome::Stored);
        }
    }
    const QByteArray goodBytes = Contents(good);
    // The last page's cells overwritten: the schema reads, the integrity check fails.
    QByteArray damagedBytes = goodBytes;
    // Changes the bytes from 3000 to 100 before the end. In a file of 40960 bytes with pages of
    // 4096 that is 37960 to 40859, all inside the last page, which starts at 36864.
    for (qsizetype i = damagedBytes.size() - 3000; i < damagedBytes.size() - 100; ++i)
        damagedBytes[i] = static_cast<char>(0xA5);
    const struct {
        const char* name;
        QByteArray bytes;
        // What the callback answers when the store asks for the result of the check. It is chosen
        // apart from the real state of the file, so a sound file can be reported as not passed.
        bool verdict;
        // Whether the first write is expected to go through in the end. In the third case it does
        // despite a false verdict, because the full checks that follow find nothing wrong.
        bool written;
    } cases[] = {
        {"sound, found sound", goodBytes, true, true},
        {"damaged, found so", damagedBytes, false, false},
        // A check that gave way to a lock: every check again, and the write goes through.
        {"sound, not found sound", goodBytes, false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("ahead-open%1.sqlite").arg(n++));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        EXPECT_EQ(HostStore::CheckFile(path), c.bytes == goodBytes);
        // (The check's test write has changed a sound file's counter.)
        const QByteArray before = Contents(path);
        HostStore store;
        int asked = 0;
        // Counts the calls as well as answering, because the moment of asking is part of what is
        // tested: not at the open or at a read, and once at the first write.
        store.SetIntegrityVerdict([&] {
            ++asked;
            return c.verdict;
        });
        ASSERT_TRUE(store.Open(path, HostStore::Checks::IntegrityAhead));
        EXPECT_TRUE(store.IntegrityPending());
        const auto ola = store.FindPerson(QStringLiteral("Ola"));
        ASSERT_TRUE(ola);
        EXPECT_EQ(asked, 0);
        // Opening and looking up a person have not changed a byte, even though the damaged file's
        // check would fail.
        EXPECT_EQ(Contents(path), before);
        TrainingRecord r = Sample(1000);
        EXPECT_EQ(store.AddTraining(ola->id, r) == StoreOutcome::Stored, c.written);
        // The first write settles the matter. The verdict has been asked for once and nothing is
        // pending any more, whatever the answer was.
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(store.IntegrityPending());
        if (c.written) {
            EXPECT_NE(Contents(path), before);
        } else {
            // The full checks after a failed verdict are what give the message about damage, and
            // the file must still be what it was, since the write was turned away before it
            // reached it.
            EXPECT_NE(store.Problem().indexOf(QStringLiteral("uszkodzona")), -1)
                << store.Problem().toStdString();
            EXPECT_EQ(Contents(path), before);
        }
    }
    // A file whose schema is not this host's is opened with every check at once.
    const QString old = dir.filePath(QStringLiteral("old.sqlite"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_V1_PATH), old));
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner);
    HostStore store;
    store.SetIntegrityVerdict([] { return false; });
    ASSERT_TRUE(store.Open(old, HostStore::Checks::IntegrityAhead));
    // Nothing is pending although the open asked for the check to come later: a file that needs
    // migrating is written during the open itself, so its checks cannot be put off.
    EXPECT_FALSE(store.IntegrityPending());
    EXPECT_TRUE(store.Writable());
}

// Only a file that the full open would take as it is passes the check ahead; it is
// then opened without checking again. Every other one is left as it was.
TEST(HostStore, TheCheckAheadPassesOnlyASoundUpToDateWritableFile) {
    QTemporaryDir dir;
    // Also used by the cases that take a sound file and then spoil one thing about it, so each of
    // them differs from the passing case in a single respect.
    auto sound = [&](const QString& p) {
        HostStore store;
        ASSERT_TRUE(store.Open(p));
        ASSERT_TRUE(store.AddPerson(QStringLiteral("Ola"), QString(), nullptr));
    };
    // Declared outside the table so that the lock outlives the function that takes it. It has to
    // be still held when CheckFile runs.
    std::optional<QSqlDatabase> locker;
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        bool passes;
    } cases[] = {
        {"sound", sound, true},
        {"missing", [](const QString&) {}, false},
        {"of the first schema",
         [](const QString& p) {
             ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_V1_PATH), p));
             QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
         },
         false},
        {"read-only",
         [&](const QString& p) {
             sound(p);
             SetMode(p, 0444);
         },
         false},
        {"a pipe",
         [](const QString& p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0644), 0); },
         false},
        {"locked by another program",
         [&](const QString& p) {
             sound(p);
             locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
             locker->setDatabaseName(p);
             ASSERT_TRUE(locker->open());
             ASSERT_TRUE(QSqlQuery(*locker).exec(QStringLiteral("BEGIN EXCLUSIVE")));
         },
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("ahead%1.sqlite").arg(n++));
        c.make(path);
        // True for something that exists but is not a regular file. It is worked out before any
        // reading, because opening the pipe to read would block.
        const bool pipe = QFileInfo(path).exists() && !QFileInfo(path).isFile();
        // Reading a pipe would wait for a writer.
        const QByteArray before = pipe ? QByteArray() : Contents(path);
        // Measures that CheckFile gives up quickly on a locked file. A full wait for the lock here
        // would come on top of the wait made by the open that follows.
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(HostStore::CheckFile(path), c.passes);
        // A lock is left to the open after it to wait for.
        EXPECT_LT(clock.elapsed(), 2500);
        // The missing case has to stay missing, since SQLite by default creates a file it is asked
        // to open. Contents could not show this, as it returns the same text for a file that is
        // not there.
        EXPECT_EQ(QFile::exists(path), std::string(c.name) != "missing");
        if (!c.passes) {
            if (!pipe) EXPECT_EQ(Contents(path), before);
            continue;
        }
        HostStore store;
        // Opened on the strength of the check just passed. The write and the comparison after it
        // show that the store is then fully usable and not merely readable.
        ASSERT_TRUE(store.Open(path, HostStore::Checks::DoneAhead));
        EXPECT_TRUE(store.Writable());
        EXPECT_TRUE(store.Problem().isEmpty());
        const auto ola = store.FindPerson(QStringLiteral("Ola"));
        ASSERT_TRUE(ola);
        TrainingRecord r = Sample(0);
        ASSERT_EQ(store.AddTraining(ola->id, r), StoreOutcome::Stored);
        // value(0) gives a default record when the list is empty, so a lost training is reported
        // as differences instead of stopping the run.
        ExpectSame(store.Trainings(ola->id).value(0), r);
    }
    // The lock's connection is closed and its handle dropped before the name is removed, as Qt
    // requires. The optional is empty if the locked case never got as far as opening it.
    if (locker) {
        locker->close();
        locker.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    }
    // A server's address is no file to check ahead, so the answer is false.
    EXPECT_FALSE(HostStore::CheckFile(QStringLiteral("postgresql://tivorn@localhost/tivorn")));
}

TEST(HostStore, ALockedDatabaseIsSaidSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.sqlite"));
    {
        HostStore store;
        // Creates the file with its schema first, so that the lock is the only thing in the way of
        // the later open.
        ASSERT_TRUE(store.Open(path));
    }
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // An exclusive transaction keeps other connections from reading as well as writing, so
        // here the open fails outright instead of falling back to reading only.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        HostStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_TRUE(store.Problem().contains(QStringLiteral("zablokowana")))
            << store.Problem().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        // Once the other program lets go, the store opens.
        EXPECT_TRUE(store.Open(path)) << store.Problem().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
}

// What the store child says, one "word rest" line each.
QMap<QString, QString> ProbeInChild(const QString& path, const QStringList& options) {
    QProcess child;
    child.start(QStringLiteral(STORE_WRITER_PATH),
                QStringList{QStringLiteral("--probe"), path} + options);
    QMap<QString, QString> said;
    // After a minute the child is killed and waited for, so a hung child cannot hang the tests.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
    }
    said[QStringLiteral("exit")] = QString::number(child.exitCode());
    said[QStringLiteral("stderr")] = QString::fromUtf8(child.readAllStandardError());
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split('\n')) {
        // Splits at the first blank only, so a value may contain blanks itself: "people 1" gives 1
        // for people, and the settings keep their trailing blank, which the test compares. A line
        // without a blank, or starting with one, is dropped.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space > 0) said[line.left(space)] = line.mid(space + 1);
    }
    return said;
}

TEST(HostStore, AStoreThatCanBeReadButNotWrittenIsOpenedForReading) {
    // As root a folder's mode stops no write: the child then works as nobody.
    const QStringList asUser =
        geteuid() == 0 ? QStringList{QStringLiteral("--as-nobody")} : QStringList{};
    // Each case takes away one thing a write needs. A folder that cannot be written is enough even
    // with a writable file, since SQLite has to create its journal beside the database. The full
    // disk is imitated by a limit passed to the child.
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        QStringList options;
        const char* says;
    } cases[] = {
        {"a folder the user may not write", 0555, 0666, asUser, "Nie można zapisywać w folderze"},
        {"a full disk",
         0755,
         0644,
         {QStringLiteral("--file-limit"), QStringLiteral("4096")},
         "na dysku"},
        {"a read-only file", 0755, 0444, {}, "tylko do odczytu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SetMode(dir.path(), 0755); // the child's user must reach the folder inside
        const QString folder = dir.filePath(QStringLiteral("store"));
        const QString path = folder + QStringLiteral("/h.sqlite");
        {
            HostStore store;
            ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
            const auto person = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
            ASSERT_TRUE(person);
            ASSERT_TRUE(store.SetSettings(person->id, QStringLiteral("TivornEPoziom=3; ")));
            for (int i = 0; i < 2; ++i) {
                TrainingRecord r = Sample(i);
                ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored);
            }
        }
        SetMode(path, c.fileMode);
        SetMode(folder, c.folderMode);
        // Taken after the modes are set and before the child starts, so any difference later is
        // the child's doing.
        const QByteArray before = Contents(path);

        const QMap<QString, QString> said = ProbeInChild(path, c.options);
        // Restored before the first assertion. If a failure ended the test with the folder still
        // closed to writing, the temporary directory could not delete the file inside it.
        SetMode(folder, 0755);
        ASSERT_EQ(said.value(QStringLiteral("exit")), QStringLiteral("0"))
            << said.value(QStringLiteral("stderr")).toStdString();
        if (c.folderMode == 0555) {
            // The fixture is real: the child cannot write in the folder.
            ASSERT_EQ(said.value(QStringLiteral("folder-writable")), QStringLiteral("0"));
        }
        // Available and writable are separate answers: the store is open and can be read, but it
        // accepts no changes for now.
        EXPECT_EQ(said.value(QStringLiteral("available")), QStringLiteral("1"));
        EXPECT_EQ(said.value(QStringLiteral("writable")), QStringLiteral("0"));
        const QString problem = said.value(QStringLiteral("problem"));
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.says))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
        // The history and the settings are there to be shown.
        EXPECT_EQ(said.value(QStringLiteral("people")), QStringLiteral("1"));
        EXPECT_EQ(said.value(QStringLiteral("trainings")), QStringLiteral("2"));
        EXPECT_EQ(said.value(QStringLiteral("settings")), QStringLiteral("TivornEPoziom=3; "));
        // A new training is kept, not lost, and the file is left as it was.
        EXPECT_EQ(said.value(QStringLiteral("add")), QStringLiteral("held"));
        EXPECT_EQ(said.value(QStringLiteral("pending")), QStringLiteral("1"));
        EXPECT_EQ(Contents(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }
}

// Another program that holds the write lock of `path` for `ms`; returned once it holds it.
std::unique_ptr<QProcess> HoldLock(const QString& path, int ms) {
    auto locker = std::make_unique<QProcess>();
    locker->start(QStringLiteral(STORE_WRITER_PATH),
                  {QStringLiteral("--hold-lock"), path, QString::number(ms)});
    // Waits until the other process says that it has the lock. Without this the test could write
    // before the lock was taken and pass without meeting it. These are EXPECT checks because
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(locker->waitForReadyRead(30000));
    EXPECT_EQ(locker->readLine().trimmed(), QByteArray("locked"));
    // The caller owns the process. Destroying a QProcess that is still running kills it, so the
    // tests keep the pointer for as long as the lock has to last.
    return locker;
}

// A store with one person, for another program to lock.
class StoreToLock : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        const auto ola = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(ola);
        person = *ola;
    }
    // The order of these members counts: path is built from dir, and as members are destroyed in
    // reverse, the store closes its file before the directory is deleted.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    HostStore store;
    std::optional<Person> person;
};

TEST_F(StoreToLock, ALockHeldForAFewSecondsIsWaitedFor) {
    // Two seconds is within the time a write is willing to wait, so AddTraining comes back late
    // but with Stored, and no problem is left to report.
    const std::unique_ptr<QProcess> locker = HoldLock(path, 2000);
    TrainingRecord r = Sample(0);
    EXPECT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored)
        << store.Problem().toStdString();
    EXPECT_TRUE(store.Writable());
    EXPECT_TRUE(store.Problem().isEmpty());
    locker->waitForFinished();
}

TEST_F(StoreToLock, ARecordThatMetALockIsWrittenAtTheNextWrite) {
    // Held for longer than a write waits.
    std::unique_ptr<QProcess> locker = HoldLock(path, 7000);
    TrainingRecord first = Sample(1);
    // Held means that the store keeps the record in memory and counts it as pending. The caller
    // has not lost it, but it is not in the file yet.
    EXPECT_EQ(store.AddTraining(person->id, first), StoreOutcome::Held);
    EXPECT_FALSE(store.Writable());
    EXPECT_TRUE(store.Problem().contains(QStringLiteral("zablokowana")))
        << store.Problem().toStdString();
    EXPECT_EQ(store.Pending(), 1);
    // Still readable, and the history shows the record kept.
    ASSERT_EQ(store.Trainings(person->id).size(), 1);
    // Trainings puts the held record among the stored ones, so the history looks complete while
    // the lock lasts. Seed 1 gives levelStop 5.
    EXPECT_EQ(store.Trainings(person->id)[0].levelStop, first.levelStop);
    ASSERT_TRUE(locker->waitForFinished(30000));

    // The lock is gone: the next write stores the kept record first.
    TrainingRecord second = Sample(2);
    // One call does two things: it writes the held record and then the new one, after which
    // nothing is pending and the problem text is cleared.
    EXPECT_EQ(store.AddTraining(person->id, second), StoreOutcome::Stored);
    EXPECT_EQ(store.Pending(), 0);
    EXPECT_TRUE(store.Writable());
    EXPECT_TRUE(store.Problem().isEmpty()) << store.Problem().toStdString();

    HostStore other;
    // A separate store reads the file, so a record still held in memory by the first one could not
    // be mistaken for a stored one. The order shows that the older record went in first, and its
    // id is now a real one.
    ASSERT_TRUE(other.Open(path));
    const QList<TrainingRecord> stored = other.Trainings(person->id);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].levelStop, first.levelStop);
    EXPECT_EQ(stored[1].levelStop, second.levelStop);
    EXPECT_GT(stored[0].id, 0);

    // A record kept is also written by Flush alone, as the host does when it closes.
    locker = HoldLock(path, 6000);
    TrainingRecord third = Sample(3);
    EXPECT_EQ(store.AddTraining(person->id, third), StoreOutcome::Held);
    ASSERT_TRUE(locker->waitForFinished(30000));
    EXPECT_TRUE(store.Flush());
    // The same second store, opened before this record existed, now counts it too: 2 + 1 = 3.
    EXPECT_EQ(other.Trainings(person->id).size(), 3);
}

TEST_P(HostStoreOnBoth, AStoreOfANewerHostOrOfAnotherProgramIsSaidSoAndLeftAlone) {
    const struct {
        const char* name;
        const char* table;
        const char* fill;
        const char* says;
    } cases[] = {
        {"newer version", "CREATE TABLE schema_version (version INTEGER)",
         "INSERT INTO schema_version VALUES (99)", "nowszej wersji"},
        {"another program's database", "CREATE TABLE notes (text TEXT)",
         "INSERT INTO notes VALUES ('x')", "należy do innego programu"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = stores_->New(QStringLiteral("other%1.sqlite").arg(n++));
        // A query that returns no row still runs.
        TestStores::Query(path, QString::fromLatin1(c.table));
        TestStores::Query(path, QString::fromLatin1(c.fill));
        // The engines part here. A file that cannot be used is refused altogether, while a server
        // that cannot be used is treated as out of reach and work goes on in the journal.
        if (GetParam() == TestStores::Engine::SQLite) {
            HostStore store;
            ExpectRefused(store, path, c.says);
        } else {
            // A server's store refused is a server away: what is trained meanwhile is journaled.
            HostStore store;
            // Set before Open, as the journal is needed from the moment the server's store is
            // turned away.
            store.SetJournalPath(stores_->Folder() + QStringLiteral("/journal.sqlite"));
            store.Open(path);
            EXPECT_TRUE(store.Away());
            EXPECT_TRUE(store.Problem().contains(QString::fromUtf8(c.says)))
                << store.Problem().toStdString();
            const auto person = store.AddPerson(QStringLiteral("Ktoś"), QString(), nullptr);
            // A person can be added while the server is away, and the training recorded for that
            // person is then the one pending entry.
            ASSERT_TRUE(person);
            TrainingRecord r = Sample(0);
            EXPECT_EQ(store.AddTraining(person->id, r), StoreOutcome::Journaled);
            EXPECT_EQ(store.Pending(), 1);
        }
        // Nothing of this host's schema was added.
        EXPECT_EQ(TestStores::Query(path, QStringLiteral("SELECT count(*) FROM person")),
                  QVariant());
    }
}

TEST_P(HostStoreOnBoth, SettingsChangedOnAnotherWorkstationAreNeverWrittenOver) {
    const struct {
        const char* name;
        const char* here; // what this workstation's panel holds when it leaves the person
    } cases[] = {
        {"nothing changed here", "TivornEPoziom=1; "},
        {"changed here too", "TivornEPoziom=2; "},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = stores_->New(QStringLiteral("two%1.sqlite").arg(n));
        HostStore a;
        HostStore b;
        a.SetJournalPath(stores_->Folder() + QStringLiteral("/a%1.journal").arg(n));
        b.SetJournalPath(stores_->Folder() + QStringLiteral("/b%1.journal").arg(n++));
        ASSERT_TRUE(a.Open(path)) << a.Problem().toStdString();
        const auto ola = a.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(ola);
        // Store a now knows the settings as level 1. Store b reads the same value and changes it
        // to 5, of which a has heard nothing; that is the conflict both cases start from.
        ASSERT_TRUE(a.SetSettings(ola->id, QStringLiteral("TivornEPoziom=1; ")));
        ASSERT_TRUE(b.Open(path));
        const auto there = b.FindPerson(QStringLiteral("Ola"));
        ASSERT_TRUE(there);
        ASSERT_EQ(b.Settings(there->id), QStringLiteral("TivornEPoziom=1; "));
        ASSERT_TRUE(b.SetSettings(there->id, QStringLiteral("TivornEPoziom=5; ")));

        // A leaves the person (another is chosen, or the host closes).
        a.SetSettings(ola->id, QString::fromLatin1(c.here));
        a.Flush();
        HostStore reader;
        ASSERT_TRUE(reader.Open(path));
        // Read by a third store with no history of its own, so the answer comes from the database
        // and not from what a or b remembers.
        EXPECT_EQ(reader.Settings(reader.FindPerson(QStringLiteral("Ola"))->id),
                  QStringLiteral("TivornEPoziom=5; "));
        // The person is named so that the host can say whose settings were changed elsewhere.
        EXPECT_EQ(a.TakeChangedElsewhere(), QStringList{QStringLiteral("Ola")});
        // Loaded on A, they are A's to change from then on.
        EXPECT_EQ(a.Settings(ola->id), QStringLiteral("TivornEPoziom=5; "));
        EXPECT_TRUE(a.SetSettings(ola->id, QStringLiteral("TivornEPoziom=6; ")));
        a.Flush();
        EXPECT_EQ(reader.Settings(reader.FindPerson(QStringLiteral("Ola"))->id),
                  QStringLiteral("TivornEPoziom=6; "));
    }
}

TEST_P(HostStoreOnBoth, AProcessKilledWhileWritingLosesNoStoredRecordAndLeavesNoHalfOne) {
    const QString path = NewStore("crash.sqlite");
    QProcess writer;
    writer.start(QStringLiteral(STORE_WRITER_PATH), {path});
    ASSERT_TRUE(writer.waitForStarted());
    QList<qint64> reported;
    // Holds the output not yet used. A read can end in the middle of a line, so only text up to a
    // line break is taken and the rest waits for the next read.
    QByteArray pending;
    while (reported.size() < 40) {
        ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
        pending += writer.readAllStandardOutput();
        while (pending.contains('\n')) {
            const int end = pending.indexOf('\n');
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            ASSERT_EQ(words.size(), 3);
            // The second word is the id of a training the child has reported. Each of these ids
            // has to be found after the kill.
            reported << words[1].toLongLong();
        }
    }
    writer.kill(); // SIGKILL, somewhere inside the next write
    writer.waitForFinished();

    HostStore store;
    ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
    const QList<Person> people = store.People();
    ASSERT_EQ(people.size(), 1);
    const QList<TrainingRecord> kept = store.Trainings(people[0].id);
    // There may be more than were reported, as the child can store further records before it is
    // killed and before their lines are read. There must never be fewer.
    ASSERT_GE(kept.size(), reported.size());
    for (int i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(kept[i].id, reported[i]);
        // The reported trainings have to be the first ones in the list, in the same order and
        // without a gap: the totals run 1, 2, 3 and so on.
        EXPECT_EQ(kept[i].total, i + 1);
        EXPECT_EQ(kept[i].props, QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; "));
    }
    // Nothing half written: every row is a whole record.
    for (const TrainingRecord& r : kept) {
        EXPECT_FALSE(r.key.isEmpty());
        EXPECT_EQ(r.props, QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; "));
        // The child's records keep correct at half of total, rounded down, so a total of 7 goes
        // with 3. A row with some fields missing would break this link between two columns.
        EXPECT_EQ(r.correct, r.total / 2);
    }
    // The store goes on taking records after the cut.
    TrainingRecord more = Sample(1);
    EXPECT_EQ(store.AddTraining(people[0].id, more), StoreOutcome::Stored);
}

} // namespace

namespace {

// A training on `day` at ten, of `minutes`, with `correct` of 10 tasks right.
TrainingRecord OnDay(const QDate& day, int minutes, int correct, const char* where = "Gabinet") {
    TrainingRecord t;
    t.received = QDateTime(day, QTime(10, 0));
    // The start is the same moment as the receipt, so a training falls in one week whichever of
    // the two is used.
    t.startTime = DaysFromDateTime(t.received);
    // Minutes as a fraction of a day: 30 / 1440 is about 0.0208.
    t.workTime = minutes / 1440.0;
    t.total = 10;
    t.correct = correct;
    // The level repeats the number of right answers, which gives the overview's level column a
    // value that can be traced to one training.
    t.levelStop = correct;
    t.workstation = QString::fromLatin1(where);
    return t;
}

TEST_P(HostStoreOnBoth, TheOverviewShowsEachPersonsWeekTrendAndFlags) {
    HostStore store;
    ASSERT_TRUE(store.Open(NewStore("overview.sqlite"))) << store.Problem().toStdString();
    // Four weeks count in the trend: those starting on 20 April, 27 April, 4 May and 11 May. The
    // dates below are given as days back from this Wednesday, so minus 8 is Tuesday 5 May, in last
    // week.
    const QDate today(2026, 5, 13); // a Wednesday; this week from 11 May
    PracticePlan hour;
    hour.weeklyAim = 60;
    // Ania did 35 + 30 = 65 minutes this week and 40 + 30 = 70 last week, so she met her 60.
    // Bartek's trainings are from 22 April and 3 May, hence 90, then 60, then two empty weeks and
    // all three flags. Celina's is older than the trend reaches, and without an aim none can be
    // missed.
    const struct {
        const char* name;
        QList<TrainingRecord> trainings;
        PracticePlan plan;
        const char* thisWeek;
        const char* trend;
        bool noPractice;
        bool shareFell;
        bool aimMissed;
    } cases[] = {
        {"Ania",
         {OnDay(today.addDays(-8), 40, 8), OnDay(today.addDays(-7), 30, 8),
          OnDay(today.addDays(-1), 35, 9, "Dom"), OnDay(today, 30, 9, "Dom")},
         hour,
         "65 z 60 min",
         "– → – → 80 → 90",
         false,
         false,
         false},
        {"Bartek",
         {OnDay(today.addDays(-21), 20, 9), OnDay(today.addDays(-10), 20, 6)},
         hour,
         "0 z 60 min",
         "90 → 60 → – → –",
         true,
         true,
         true},
        {"Celina",
         {OnDay(today.addDays(-100), 20, 5)},
         PracticePlan(),
         "0 min",
         "– → – → – → –",
         true,
         false,
         false},
        {"Dorota", {}, PracticePlan(), "0 min", "– → – → – → –", true, false, false},
    };
    for (const auto& c : cases) {
        const auto person = store.AddPerson(QString::fromLatin1(c.name), QString(), nullptr);
        ASSERT_TRUE(person);
        // Taken by value because AddTraining fills in the record's id, while the table of cases is
        // const.
        for (TrainingRecord t : c.trainings)
            ASSERT_EQ(store.AddTraining(person->id, t), StoreOutcome::Stored);
        ASSERT_TRUE(store.SetPlan(person->id, c.plan));
    }
    const QList<OverviewRow> rows = store.Overview(today);
    ASSERT_EQ(rows.size(), 4);
    // Rows and cases are matched by position. The names are in alphabetical order and the people
    // are added in that same order, so a new case should keep to it.
    for (int i = 0; i < 4; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const OverviewRow& row = rows[i];
        EXPECT_EQ(row.name, QLatin1String(c.name));
        EXPECT_EQ(row.thisWeek.ShortText(), QString::fromUtf8(c.thisWeek));
        EXPECT_EQ(row.TrendText(), QString::fromUtf8(c.trend));
        EXPECT_EQ(row.NoPracticeFor7Days(today), c.noPractice);
        EXPECT_EQ(row.ShareFell(), c.shareFell);
        EXPECT_EQ(row.AimMissedLastWeek(), c.aimMissed);
        // The last entry in a case's list has to be its latest training, as the expected date,
        // workstation and level are taken from it.
        if (!c.trainings.isEmpty()) {
            EXPECT_EQ(row.lastTraining, c.trainings.last().received);
            EXPECT_EQ(row.lastWorkstation, c.trainings.last().workstation);
            EXPECT_EQ(row.level, c.trainings.last().levelStop);
        } else {
            // A person who has never trained still gets a row, with an invalid date to mark that
            // there is nothing to show.
            EXPECT_FALSE(row.lastTraining.isValid());
        }
    }
}

} // namespace
