// The host's database: what goes in comes out, people are kept apart, and files
// that cannot be used are said to be so and left untouched.

#include "host/HostStore.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TrainingRecord Sample(int seed) {
    TrainingRecord r;
    r.received = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 589));
    r.startTime = 46095.39 + seed;
    r.workTime = 612.5 / 86400.0;
    r.pauseTime = 20.0 / 86400.0;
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
    r.script = QString();
    r.props = QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; TivornCkŻółw=1; ");
    r.percent = 99.0;
    r.usrBreak = true;
    return r;
}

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
    EXPECT_EQ(a.props.toStdString(), b.props.toStdString());
    EXPECT_DOUBLE_EQ(a.percent, b.percent);
    EXPECT_EQ(a.usrBreak, b.usrBreak);
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(HostStore, RecordsWithPolishTextsComeBackWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/folder/host.sqlite"));
    TrainingRecord stored = Sample(0);
    qint64 id = 0;
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        const auto person =
            store.AddPerson(QStringLiteral("  Zażółć Gęślą  "),
                            QStringLiteral("afazja, ćwiczy 2× w tygodniu"), nullptr);
        ASSERT_TRUE(person);
        id = person->id;
        EXPECT_EQ(person->name, QStringLiteral("Zażółć Gęślą"));
        ASSERT_TRUE(store.AddTraining(id, stored));
        EXPECT_GT(stored.id, 0);
        ASSERT_TRUE(store.SetSettings(id, stored.props));
    }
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

TEST(HostStore, PeopleAreKeptApart) {
    QTemporaryDir dir;
    HostStore store;
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("h.sqlite"))));
    const auto anna = store.AddPerson(QStringLiteral("Anna"), QString(), nullptr);
    const auto jan = store.AddPerson(QStringLiteral("Jan"), QString(), nullptr);
    ASSERT_TRUE(anna && jan);
    for (int i = 0; i < 3; ++i) {
        TrainingRecord r = Sample(i);
        ASSERT_TRUE(store.AddTraining(anna->id, r));
    }
    TrainingRecord forJan = Sample(7);
    ASSERT_TRUE(store.AddTraining(jan->id, forJan));
    ASSERT_TRUE(store.SetSettings(anna->id, QStringLiteral("TivornEPoziom=3; ")));
    ASSERT_TRUE(store.SetSettings(jan->id, QStringLiteral("TivornEPoziom=9; ")));

    EXPECT_EQ(store.Trainings(anna->id).size(), 3);
    ASSERT_EQ(store.Trainings(jan->id).size(), 1);
    EXPECT_EQ(store.Trainings(jan->id)[0].levelStop, 11);
    EXPECT_EQ(store.Settings(jan->id), QStringLiteral("TivornEPoziom=9; "));

    // Names are unique and never empty; a refused one changes nothing.
    QString error;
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
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    raw.setDatabaseName(store.Path());
    ASSERT_TRUE(raw.open());
    QSqlQuery q(raw);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM training")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q = QSqlQuery();
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
}

TEST(HostStore, AnEmptyFileIsMigratedToTheCurrentSchema) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.sqlite"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        EXPECT_TRUE(store.People().isEmpty());
        ASSERT_TRUE(store.AddPerson(QStringLiteral("Ewa"), QString(), nullptr));
    }
    {
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT version FROM schema_version")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), HostStore::kSchemaVersion);
        EXPECT_FALSE(q.next()) << "one version row";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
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
        const QList<TrainingRecord> ewa = store.TrainingsBetween(people[0].id, {}, {});
        ASSERT_EQ(ewa.size(), 1);
        EXPECT_EQ(ewa[0].received, QDateTime::fromString(QStringLiteral("2026-12-24T08:22:41.198"),
                                                         Qt::ISODateWithMs));
        EXPECT_DOUBLE_EQ(ewa[0].startTime, 46380.34891405093);
        EXPECT_NEAR(ewa[0].WorkSeconds(), 15.018, 1e-6);
        EXPECT_EQ(ewa[0].levelStart, 100);
        EXPECT_TRUE(ewa[0].usrBreak);
        EXPECT_TRUE(ewa[0].props.endsWith(QLatin1String("TivornUDPoziomWyzszy=80; ")));
        EXPECT_EQ(ewa[0].note, QString());
        ewaTraining = ewa[0].id;
        // A note goes with its training only.
        const QString note = QStringLiteral("Zmęczona; „kot” pomylony z „kotek”.\nDobrze z Esc.");
        ASSERT_TRUE(store.SetTrainingNote(ewaTraining, note));
        EXPECT_EQ(store.TrainingNote(ewaTraining), note);
        EXPECT_EQ(store.TrainingsBetween(people[1].id, {}, {})[0].note, QString());
        // Trainings added now get a note as well.
        TrainingRecord more = Sample(1);
        ASSERT_TRUE(store.AddTraining(people[1].id, more));
        ASSERT_TRUE(store.SetTrainingNote(more.id, QStringLiteral("nowy")));
        EXPECT_EQ(store.TrainingsBetween(people[1].id, {}, {}).last().note, QStringLiteral("nowy"));
    }
    {
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("migrated"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT version FROM schema_version")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("migrated"));
    HostStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.TrainingNote(ewaTraining),
              QStringLiteral("Zmęczona; „kot” pomylony z „kotek”.\nDobrze z Esc."));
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
        r.startTime = DaysFromDateTime(start);
        ASSERT_TRUE(store.AddTraining(person->id, r));
    }
    TrainingRecord nowhere = Sample(0);
    nowhere.startTime = 1e300;
    ASSERT_TRUE(store.AddTraining(person->id, nowhere));
    auto days = [&](const QDate& from, const QDate& to) {
        QStringList got;
        for (const TrainingRecord& t : store.TrainingsBetween(person->id, from, to))
            got << (t.StartDateTime().isValid()
                        ? t.StartDateTime().toString(QStringLiteral("dd.MM HH:mm"))
                        : QStringLiteral("?"));
        return got.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(days(QDate(2026, 3, 1), QDate(2026, 3, 10)), "01.03 00:00 10.03 23:59");
    EXPECT_EQ(days(QDate(2026, 3, 11), {}), "11.03 00:00");
    EXPECT_EQ(days({}, QDate(2026, 2, 28)), "28.02 23:59");
    EXPECT_EQ(days({}, {}), "01.03 00:00 10.03 23:59 11.03 00:00 28.02 23:59 ?");
}

// Writes `sql` into a fresh SQLite file at `path`.
void MakeDatabase(const QString& path, const QStringList& sql) {
    {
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
        std::function<void(const QString&)> make;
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
             QByteArray bytes = goodBytes;
             // Keep the header, overwrite the schema page's cells.
             for (int i = 200; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(0xA5);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(bytes);
         },
         "uszkodzona"},
        {"read-only",
         [&](const QString& p) {
             ASSERT_TRUE(QFile::copy(good, p));
             ASSERT_EQ(chmod(QFile::encodeName(p).constData(), 0444), 0);
         },
         "tylko do odczytu"},
        {"newer version",
         [](const QString& p) {
             MakeDatabase(p, {QStringLiteral("CREATE TABLE schema_version (version INTEGER)"),
                              QStringLiteral("INSERT INTO schema_version VALUES (99)")});
         },
         "nowszej wersji"},
        {"another program's database",
         [](const QString& p) {
             MakeDatabase(p, {QStringLiteral("CREATE TABLE notes (text TEXT)")});
         },
         "nie jest bazą"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("case%1.sqlite").arg(n++));
        c.make(path);
        const QByteArray before = Contents(path);
        {
            HostStore store;
            EXPECT_FALSE(store.Open(path));
            EXPECT_FALSE(store.Available());
            EXPECT_TRUE(store.Problem().contains(QString::fromUtf8(c.says)))
                << store.Problem().toStdString();
            EXPECT_TRUE(store.Problem().contains(path)) << store.Problem().toStdString();
            // Nothing is written, nothing crashes.
            TrainingRecord r = Sample(0);
            EXPECT_FALSE(store.AddTraining(1, r));
            EXPECT_FALSE(store.AddPerson(QStringLiteral("Ktoś"), QString(), nullptr));
            EXPECT_TRUE(store.People().isEmpty());
        }
        EXPECT_EQ(Contents(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }
}

TEST(HostStore, ALockedDatabaseIsSaidSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.sqlite"));
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path));
    }
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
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

TEST(HostStore, AProcessKilledWhileWritingLosesNoStoredRecord) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crash.sqlite"));
    QProcess writer;
    writer.start(QStringLiteral(STORE_WRITER_PATH), {path});
    ASSERT_TRUE(writer.waitForStarted());
    QList<qint64> reported;
    QByteArray pending;
    while (reported.size() < 40) {
        ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
        pending += writer.readAllStandardOutput();
        while (pending.contains('\n')) {
            const int end = pending.indexOf('\n');
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            ASSERT_EQ(words.size(), 3);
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
    ASSERT_GE(kept.size(), reported.size());
    for (int i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(kept[i].id, reported[i]);
        EXPECT_EQ(kept[i].total, i + 1);
        EXPECT_EQ(kept[i].props, QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; "));
    }
    // The store goes on taking records after the cut.
    TrainingRecord more = Sample(1);
    EXPECT_TRUE(store.AddTraining(people[0].id, more));
}

} // namespace
