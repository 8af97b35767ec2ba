// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFolderFixture.h"

#include "engine/CTivorn.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const AnsiString kName = TivornNames::kLog;

class LogFailureTest : public LogFolderFixture {
protected:
    void SetUp() override {}

    static int Lines(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

// Root may write into read-only folders, so the tests block the log with a
// file or a folder standing where the log needs the other kind.
TEST_F(LogFailureTest, FolderThatCannotBeMadeKeepsTheEngineWorkingAndIsSaidOnce) {
    ASSERT_TRUE(AppendToFile(Folder() + "/Log", "not a folder"));
    WriteArchive(ArchiveWriter().Add("qel_tivorn.txt", "POZIOM 1\nA kot\n", 1));

    testing::internal::CaptureStderr();
    {
        CTivorn engine;
        EXPECT_EQ(engine.LoadContent(), 1);
        EXPECT_EQ(engine.levels.PairCount(0), 1);
        engine.CheckResources();
        CreateLogFolders(kName);
        WriteLog(kName, "more");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(said, "\n"), 1) << said;
    EXPECT_EQ(Lines(said, "cannot create the log folder " + Folder() + "/Log;"), 1) << said;
    EXPECT_FALSE(DirectoryExists(LogFolder(kName)));
}

TEST_F(LogFailureTest, FileThatCannotBeWrittenIsSaidOnceAndLaterRecordsStillTry) {
    CreateLogFolders(kName);
    ASSERT_TRUE(CreateDir(LogFilePath(kName))); // today's file is a folder

    testing::internal::CaptureStderr();
    WriteLog(kName, "one");
    WriteLog(kName, "two");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(said, "\n"), 1) << said;
    EXPECT_EQ(Lines(said, "cannot write the log file " + LogFilePath(kName) + ": Is a directory"),
              1)
        << said;

    // The next day's file is a normal one: records go there again.
    clock_.Advance(24 * 3600 * 1000);
    WriteLog(kName, "three");
    EXPECT_EQ(LogBytes(), "14:05:06 > three\r\n");
}

// A full disk cut short: the file-size limit makes the kernel refuse the rest
// of a write just as a full file system does.
TEST_F(LogFailureTest, DiskFillingDuringARecordLosesNoEarlierLine) {
    CreateLogFolders(kName);
    WriteLog(kName, "first");
    WriteLog(kName, "second");
    const std::string before = LogBytes();
    ASSERT_EQ(before, "14:05:06 > first\r\n14:05:06 > second\r\n");

    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = before.size() + 7; // room for part of the next record only
    testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    WriteLog(kName, "a record longer than the room that is left");
    WriteLog(kName, "another one that does not fit either");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(Lines(said, "cannot write the log file"), 1) << said;
    // With room again, the next record starts on a line of its own.
    WriteLog(kName, "third");
    EXPECT_EQ(LogBytes(), before + "14:05:06 > third\r\n");
}

// The log writes and deletes only where it is: a link in the place of today's
// file or of the log folder is never followed, and the refusal is said once.
TEST_F(LogFailureTest, LinksAreNeverFollowed) {
    QTemporaryDir elsewhere;
    const std::string outside = elsewhere.path().toStdString();
    const std::string target = outside + "/target.log";
    const std::string old = outside + "/old.log";
    const double longAgo = Date().Val - 200;
    const struct {
        const char* name;
        bool folderIsLink; // else today's file is a link to `target`
        bool dangling;
        const char* said;
    } cases[] = {
        {"today's file links to a file", false, false, "is a symbolic link and is not written"},
        {"today's file is a dangling link", false, true, "is a symbolic link and is not written"},
        {"the log folder links to a folder", true, false, "is a symbolic link and is not used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        ScopedProgramFolder folder(program.path().toStdString());
        DeleteFile(target);
        ASSERT_TRUE(AppendToFile(old, "x"));
        ASSERT_TRUE(SetFileModified(old, longAgo));
        if (c.folderIsLink) {
            ASSERT_TRUE(CreateDir(program.path().toStdString() + "/Log"));
            ASSERT_EQ(::symlink(outside.c_str(), LogFolder(kName).c_str()), 0);
        } else {
            CreateLogFolders(kName);
            if (!c.dangling) ASSERT_TRUE(AppendToFile(target, "kept\n"));
            ASSERT_EQ(::symlink(target.c_str(), LogFilePath(kName).c_str()), 0);
            // An old log that is a link: the link's target is not the log's to delete.
            ASSERT_EQ(::symlink(old.c_str(), (LogFolder(kName) + "/link.log").c_str()), 0);
        }

        testing::internal::CaptureStderr();
        CreateLogFolders(kName);
        PurgeOldLogs(kName);
        WriteLog(kName, "one");
        WriteLog(kName, "two");
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(Lines(said, "\n"), 1) << said;
        EXPECT_EQ(Lines(said, c.said), 1) << said;
        EXPECT_TRUE(FileExists(old)) << "nothing is deleted through a link";
        if (c.dangling)
            EXPECT_FALSE(FileExists(target)) << "a dangling link's target is not made";
        else if (!c.folderIsLink)
            EXPECT_EQ(QFile(QString::fromStdString(target)).size(), 5) << "the target is unchanged";
        const std::string today = LogFilePath(kName).substr(LogFolder(kName).size());
        EXPECT_FALSE(FileExists(outside + today)) << "no log is written where a link points";
    }
}

} // namespace
