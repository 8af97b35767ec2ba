// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/module/ModuleFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Replaces what the file held. It is closed on return, so the function under test sees all the
// bytes.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a caller
// that needs content has to check the size.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ModuleFiles, LibrariesCutShortAreFoundBeforeLoading) {
    QTemporaryDir dir;
    const QByteArray library = ReadAll(QStringLiteral(FAKE_MODULE_PATH));
    // Fails early if the library was not read, and makes sure that half of it is still far longer
    // than the header cuts below.
    ASSERT_GT(library.size(), 4096);
    // The cuts are made from a real library. 64 bytes is a whole 64-bit ELF header with nothing
    // after it, and 30 stops inside one. A script and an empty file are not ELF at all, so they
    // give no message here.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says; // empty: nothing found before loading
    } cases[] = {
        {"whole", library, ""},
        {"nine tenths", library.left(library.size() * 9 / 10), "cut short"},
        {"half", library.left(library.size() / 2), "cut short"},
        {"header only", library.left(64), "cut short"},
        {"part of the header", library.left(30), "cut short"},
        {"not ELF", QByteArray("#!/bin/sh\necho\n"), ""},
        {"empty", QByteArray(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".so"));
        Write(path, c.bytes);
        const QString problem = ModuleFileProblem(path);
        if (*c.says == '\0')
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << problem.toStdString();
    }
    // A folder and a missing path are told apart from a file cut short, each with its exact words.
    EXPECT_EQ(ModuleFileProblem(dir.path()).toStdString(), "it is a folder, not a library");
    EXPECT_EQ(ModuleFileProblem(dir.filePath(QStringLiteral("none.so"))).toStdString(),
              "there is no such file");
}

// An empty string means no problem was found. Unlike an empty library, an empty archive is
// reported.
TEST(ModuleFiles, ArchiveProblems) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.dat"));
    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    const QString folder = dir.filePath(QStringLiteral("folder.dat"));
    // Four bytes are enough to pass, so this check does not ask for a complete archive.
    Write(good, "TIVN");
    Write(empty, QByteArray());
    QDir().mkpath(folder);
    EXPECT_EQ(ArchiveProblem(good).toStdString(), "");
    EXPECT_EQ(ArchiveProblem(empty).toStdString(), "it is empty");
    EXPECT_EQ(ArchiveProblem(folder).toStdString(), "it is a folder, not an archive");
    EXPECT_EQ(ArchiveProblem(dir.filePath(QStringLiteral("none.dat"))).toStdString(),
              "there is no such file");
}

TEST(ModuleFiles, InitFailureNamesTheArchiveAndTheLogFolder) {
    QTemporaryDir dir;
    SCRIPT_INIT info{};
    // The Id gives both names looked for below: qel_Tivorn.dat and the folder Log/qel_Tivorn,
    // under the folder passed in.
    std::strcpy(info.Id, "Tivorn");
    const QString archive = dir.filePath(QStringLiteral("qel_Tivorn.dat"));
    // Not created here: the message has to name the log folder whether or not it exists.
    const QString log = dir.filePath(QStringLiteral("Log/qel_Tivorn"));

    QString message = InitFailureMessage(QStringLiteral("/m/libtivorn.so"), info, dir.path());
    EXPECT_TRUE(message.contains(QLatin1String("/m/libtivorn.so"))) << message.toStdString();
    // The archive's path is followed by a colon and the reason ArchiveProblem gives for a missing
    // file.
    EXPECT_TRUE(message.contains(archive + QStringLiteral(": there is no such file")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(log)) << message.toStdString();

    Write(archive, "TIVN");
    message = InitFailureMessage(QStringLiteral("/m/libtivorn.so"), info, dir.path());
    // With the archive in place there is no reason to add. The colon is part of the search, so
    // this rules out a complaint about the archive and not a mere mention of its path.
    EXPECT_FALSE(message.contains(archive + QStringLiteral(":"))) << message.toStdString();
    EXPECT_TRUE(message.contains(log)) << message.toStdString();
}

} // namespace
