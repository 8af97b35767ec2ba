// Backups of the host's file: a copy taken while records are being stored is
// whole, and a restore replaces the store only by a copy that passes the check,
// keeping the file it replaced.

#include "host/store/StoreBackup.h"
#include "host/store/HostStore.h"

#include "common/TestStores.h"

#include "WriterReports.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2027, 1, 4), QTime(8, 12, 30));

// A store file with one person.
void NewStore(const QString& path, const QString& person) {
    HostStore store;
    ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
    ASSERT_TRUE(store.AddPerson(person, QString(), nullptr));
}

QList<qint64> StoredIds(const QString& path) {
    HostStore store;
    EXPECT_TRUE(store.Open(path)) << store.Problem().toStdString();
    QList<qint64> ids;
    for (const Person& p : store.People())
        for (const TrainingRecord& r : store.Trainings(p.id))
            ids << r.id;
    return ids;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StoreBackup, ACopyTakenWhileTrainingsAreStoredRestoresWithEveryOneOfThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.sqlite"));
    const QString backup = dir.filePath(QStringLiteral("kopia.sqlite"));
    QProcess writer;
    writer.start(QStringLiteral(STORE_WRITER_PATH), {path});
    ASSERT_TRUE(writer.waitForStarted());
    WriterReports reports;
    reports.ReadUntil(writer, 30);
    const QList<qint64> before = reports.ids;
    QString error;
    ASSERT_TRUE(StoreBackup::Write(path, backup, error)) << error.toStdString();
    ASSERT_TRUE(StoreBackup::Check(backup, error)) << error.toStdString();
    const QList<qint64> inBackup = StoredIds(backup);
    // The writer goes on past the copy.
    reports.ReadUntil(writer, inBackup.size() + 30);
    writer.kill();
    writer.waitForFinished();
    const QList<qint64> after = reports.ids;

    // Every training stored before the copy began, then those committed while it
    // was taken, in the order stored: no gap, no half record.
    ASSERT_GE(inBackup.size(), before.size());
    EXPECT_EQ(after.mid(0, inBackup.size()), inBackup);

    QString kept;
    ASSERT_TRUE(StoreBackup::Restore(backup, path, kNow, kept, error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(kept).fileName(),
              QStringLiteral("host-przed-przywroceniem-2027-01-04_081230.sqlite"));
    EXPECT_TRUE(StoreBackup::Check(path, error)) << error.toStdString();
    EXPECT_EQ(StoredIds(path), inBackup);
    // The file replaced is beside it, with everything it held.
    EXPECT_EQ(StoredIds(kept).mid(0, after.size()), after);
}

TEST(StoreBackup, ACopyThatFailsTheCheckReplacesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.sqlite"));
    NewStore(path, QStringLiteral("Ewa Łuczak"));
    const QString good = dir.filePath(QStringLiteral("good.sqlite"));
    QString error;
    ASSERT_TRUE(StoreBackup::Write(path, good, error)) << error.toStdString();
    const QByteArray goodBytes = Contents(good);

    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray damaged = goodBytes;
    // The second page, the first table's, overwritten.
    for (int i = 4096; i < 4096 + 200 && i < damaged.size(); ++i)
        damaged[i] = char(0x5a);
    const QString otherProgram = dir.filePath(QStringLiteral("other.sqlite"));
    TestStores::Query(otherProgram, QStringLiteral("CREATE TABLE invoices (id INTEGER)"));
    const QString newer = write(QStringLiteral("newer.sqlite"), goodBytes);
    TestStores::Query(newer, QStringLiteral("UPDATE schema_version SET version = 99"));
    const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
    TestStores::Query(empty, QStringLiteral("PRAGMA user_version = 0"));

    const struct {
        QString copy;
        const char* reason;
    } cases[] = {
        {write(QStringLiteral("text.sqlite"), "to nie jest baza\n"), "nie jest bazą"},
        {write(QStringLiteral("damaged.sqlite"), damaged), ""},
        {otherProgram, "innego programu"},
        {newer, "nowszej wersji"},
        {empty, "nie zawiera danych"},
        {dir.filePath(QStringLiteral("missing.sqlite")), "Nie ma pliku"},
    };
    const QByteArray original = Contents(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy.toStdString());
        QString kept;
        error.clear();
        EXPECT_FALSE(StoreBackup::Restore(c.copy, path, kNow, kept, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_EQ(Contents(path), original);
        EXPECT_FALSE(QFileInfo::exists(StoreBackup::KeptName(path, kNow)));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".restore")));
    }
}

TEST(StoreBackup, ABackupReplacesAnOlderOneAndNeedsAStoreToCopy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.sqlite"));
    NewStore(path, QStringLiteral("Jan Kos"));
    const QString backup = dir.filePath(QStringLiteral("kopia.sqlite"));
    QFile old(backup);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();
    QString error;
    ASSERT_TRUE(StoreBackup::Write(path, backup, error)) << error.toStdString();
    EXPECT_TRUE(StoreBackup::Check(backup, error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(backup + QStringLiteral(".part")));

    EXPECT_FALSE(StoreBackup::Write(dir.filePath(QStringLiteral("none.sqlite")), backup, error));
    EXPECT_TRUE(error.contains(QStringLiteral("Nie ma pliku"))) << error.toStdString();
    EXPECT_FALSE(
        StoreBackup::Write(path, dir.filePath(QStringLiteral("no/such/folder/k.sqlite")), error));
    EXPECT_TRUE(StoreBackup::Check(backup, error)) << error.toStdString();
}

} // namespace
