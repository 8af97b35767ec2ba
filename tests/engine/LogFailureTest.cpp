#include "LogFolderFixture.h"

#include "engine/CTivorn.h"

#include <csignal>
#include <sys/resource.h>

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

} // namespace
