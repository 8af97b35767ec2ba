// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of the host's file: a restore replaces the store only by a copy that
// passes the check, whatever else it is given, and leaves nothing behind.

#include "host/store/StoreBackup.h"
#include "host/store/HostStore.h"

#include "common/TestStores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StoreBackup, ACopyThatFailsTheCheckReplacesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("host.sqlite"));
    {
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        ASSERT_TRUE(store.AddPerson(QStringLiteral("Ewa Łuczak"), QString(), nullptr));
    }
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
        {write(QStringLiteral("text.sqlite"), "to nie jest baza\n"), ""},
        {write(QStringLiteral("damaged.sqlite"), damaged), ""},
        {otherProgram, "nie jest kopią"},
        {newer, "nowszej wersji"},
        {empty, "nie jest kopią"},
        {dir.filePath(QStringLiteral("missing.sqlite")), "nie jest bazą danych"},
    };
    const QByteArray original = Contents(path);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy.toStdString());
        QString kept;
        error.clear();
        EXPECT_FALSE(StoreBackup::Restore(path, c.copy, kept, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_EQ(Contents(path), original);
        // Nothing kept aside, nothing half copied left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
    }
}

} // namespace
