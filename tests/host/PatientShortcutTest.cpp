// SPDX-License-Identifier: GPL-3.0-or-later
// The patient's desktop entry: whatever the person's name or the store's
// address holds, it starts exactly that person's window and is a valid entry.

#include "host/window/PatientShortcut.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Desktop entries are written for awkward names and store addresses and then read back as text.
// Write returns the path of the new file, or an empty path with error filled in, and Entry gives
// the same kind of text without touching the disk. The first test compares file names and whole
// Exec lines, and the second makes sure a name cannot add a line of its own.
TEST(PatientShortcut, EveryNameComesOutQuotedAsTheEntryWantsIt) {
    const struct {
        const char* name;
        QString person;
        QString store;
        // Two layers of escaping meet here. Quoting turns $ into \$ and a backslash into two, then
        // the entry's string rules double each backslash, giving \\$ and four backslashes. A
        // percent sign is doubled, so %f is not taken for a field code.
        const char* exec; // the Exec line as written
        // The name is lowercased, Polish letters become plain ones and each run of other
        // characters becomes one hyphen, so "Łucja Żmuda" gives lucja-zmuda.
        const char* file;
    } cases[] = {
        {"plain", QStringLiteral("Ola"), QString(),
         R"(Exec="/usr/bin/tivorn-host" --patient "Ola")", "tivorn-pacjent-ola.desktop"},
        {"Polish letters and a space", QStringLiteral("Łucja Żmuda"),
         QStringLiteral("/home/ola/baza danych.sqlite"),
         R"(Exec="/usr/bin/tivorn-host" --data "/home/ola/baza danych.sqlite" --patient "Łucja Żmuda")",
         "tivorn-pacjent-lucja-zmuda.desktop"},
        {"what the shell would expand", QStringLiteral("$HOME `id` \"x\""), QString(),
         R"(Exec="/usr/bin/tivorn-host" --patient "\\$HOME \\`id\\` \\"x\\"")",
         "tivorn-pacjent-home-id-x.desktop"},
        {"a backslash and a field code", QStringLiteral("a\\b %f"), QString(),
         R"(Exec="/usr/bin/tivorn-host" --patient "a\\\\b %%f")", "tivorn-pacjent-a-b-f.desktop"},
        {"a server", QStringLiteral("Jan"),
         QStringLiteral("postgresql://dom_jan@clinic.example.org/tivorn?sslmode=verify-full"),
         R"(Exec="/usr/bin/tivorn-host" --data "postgresql://dom_jan@clinic.example.org/tivorn?sslmode=verify-full" --patient "Jan")",
         "tivorn-pacjent-jan.desktop"},
    };
    // The validator is an optional extra: where it is not installed, the other checks still run.
    const bool validator =
        !QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QString error;
        const QString path = PatientShortcut::Write(
            dir.path(), QStringLiteral("/usr/bin/tivorn-host"), c.store, c.person, error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        EXPECT_TRUE(path.endsWith(QLatin1String(c.file))) << path.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The list is searched for a whole line, so anything added before or after the expected
        // text fails.
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.exec))) << lines.join('\n').toStdString();
        if (validator) {
            QProcess check;
            check.start(QStringLiteral("desktop-file-validate"), {path});
            ASSERT_TRUE(check.waitForFinished(20000));
            EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        }
    }
}

TEST(PatientShortcut, ALineBreakInANameStaysOnTheEntrysLine) {
    // If the line break were written as it is, the rest of the name would become a second Exec
    // key.
    const QString entry = PatientShortcut::Entry(QStringLiteral("/usr/bin/tivorn-host"), QString(),
                                                 QStringLiteral("Ola\nExec=rm -rf ~"));
    for (const QString& line : entry.split(QLatin1Char('\n')))
        EXPECT_FALSE(line.startsWith(QStringLiteral("Exec=rm"))) << entry.toStdString();
}

} // namespace
