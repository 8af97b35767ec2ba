// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFolderFixture.h"

#include "engine/Log.h"
#include "platform/files/FileSystem.h"

#include "common/ScopedEnv.h"

#include <algorithm>

namespace {

// Runs the daily log against the real file system. The fixture creates the folders for this name
// in a temporary program folder and holds the clock at 14:05:06 on 10.03.2026, so paths and file
// bytes can be compared exactly. The tests write through WriteLog and read the raw file back;
// others date files by hand and purge them.
const AnsiString kName = TivornNames::kLog;

class LogTest : public LogFolderFixture {};

TEST_F(LogTest, FoldersAndDailyFileLieUnderTheProgramFolder) {
    EXPECT_TRUE(DirectoryExists(Folder() + "/Log/qel_Tivorn"));
    EXPECT_EQ(LogFilePath(kName), Folder() + "/Log/qel_Tivorn/10.03.2026.log");
    CreateLogFolders(kName); // again: already there, nothing happens
    EXPECT_TRUE(DirectoryExists(Folder() + "/Log/qel_Tivorn"));
}

// An installed program folder cannot be written: the log goes to the user's
// state folder, whose levels may all be missing yet.
TEST_F(LogTest, WithoutAWritableProgramFolderTheLogGoesToTheStateFolder) {
    const std::string state = Folder() + "/home/.local/state";
    const ScopedEnv stateHome("XDG_STATE_HOME", state.c_str());
    // Replaces the fixture's folder until the test ends. The path is never created, so the folders
    // have to be made elsewhere.
    const ScopedProgramFolder installed(Folder() + "/usr/lib/tivorn");
    CreateLogFolders(kName);
    WriteLog(kName, "first");
    EXPECT_EQ(LogFilePath(kName), state + "/tivorn/Log/qel_Tivorn/10.03.2026.log");
    EXPECT_EQ(LogBytes(), "14:05:06 > first\r\n");
    // Looking for a writable place must not leave the missing program folder behind.
    EXPECT_FALSE(DirectoryExists(Folder() + "/usr"));
}

TEST_F(LogTest, EachRecordIsAppendedWithTheTimeOfDay) {
    WriteLog(kName, "first");
    // Milliseconds: 61 seconds carry into the minute, 14:05:06 to 14:06:07.
    clock_.Advance(61 * 1000);
    WriteLog(kName, AnsiString::FromUtf8("Rozpoczęcie ładowania zasobów."));
    // The literal is split because a hex escape takes in all hex digits after it: the c after \xEA
    // and the a after \xB3 would become part of the escape.
    const std::string expected = "14:05:06 > first\r\n14:06:07 > Rozpocz\xEA"
                                 "cie \xB3"
                                 "adowania zasob\xF3w.\r\n";
    EXPECT_EQ(LogBytes(), expected);
}

TEST_F(LogTest, TextIsCleanedBeforeWriting) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"a; b; c", "a;b;c"},
        {"a ;b  c;  d", "a ;b  c; d"}, // only one blank after a semicolon goes
        {"TivornPoziom=1; tivornX=2;TIVORNy TiVoRn", "Poziom=1;X=2;y "},
        {"qel_Tivorn", "qel_"},
        {"Tivor n", "Tivor n"},
        {"Props=TivornA=1; TivornB=2; ", "Props=A=1;B=2;"},
    };
    for (const auto& c : cases) {
        // Records are appended, so each case needs an empty start. Before the first case there is
        // no file to delete, which the second condition accepts.
        EXPECT_TRUE(DeleteFile(LogFilePath(kName)) || !FileExists(LogFilePath(kName)));
        WriteLog(kName, c.text);
        EXPECT_EQ(LogBytes(), std::string("14:05:06 > ") + c.written + "\r\n") << c.text;
    }
}

TEST_F(LogTest, EmbeddedLineFeedGivesTwoPhysicalLines) {
    WriteLog(kName, "one\ntwo");
    // The line feed inside the text also gets its carriage return, but the second line has no time
    // of its own.
    EXPECT_EQ(LogBytes(), "14:05:06 > one\r\ntwo\r\n");
}

TEST_F(LogTest, NothingIsWrittenWithoutTheFolder) {
    const AnsiString other = "qel_Other";
    // The fixture made only its own name's folder; a record for another name is dropped, and the
    // folder is not created for it.
    WriteLog(other, "lost");
    EXPECT_FALSE(DirectoryExists(LogFolder(other)));
    EXPECT_FALSE(FileExists(LogFilePath(other)));
}

TEST_F(LogTest, PurgeDeletesFilesMoreThan92DaysBeforeMidnight) {
    // Dates count in days, so 1.0 / 86400 is one second. The limit is 8.12.2025 at 00:00: a file
    // from exactly then stays, one a second older goes.
    const double midnight = Date().Val;
    const double hour = 1.0 / 24;
    const struct {
        const char* file;
        double modified;
        bool kept;
    } cases[] = {
        {"old.log", midnight - 92 - 5 * hour, false},
        {"OLD2.LOG", midnight - 92 - 1.0 / 86400, false},
        {"exact.log", midnight - 92, true},
        // 92 days and 10 hours before now, but less than 92 days before midnight
        {"fromnow.log", Now().Val - 92 - 10 * hour, true},
        {"recent.log", midnight - 1, true},
        {"today.log", Now().Val, true},
        {"old.txt", midnight - 200, true},
    };
    const std::string folder = LogFolder(kName);
    for (const auto& c : cases) {
        ASSERT_TRUE(AppendToFile(folder + "/" + c.file, "x"));
        // Set after the append, since writing would stamp the file with the present time.
        ASSERT_TRUE(SetFileModified(folder + "/" + c.file, c.modified));
    }
    PurgeOldLogs(kName);
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(folder + "/" + c.file), c.kept) << c.file;
}

TEST_F(LogTest, PurgeWithoutFolderDoesNothing) {
    PurgeOldLogs("qel_Other");
    EXPECT_FALSE(DirectoryExists(LogFolder("qel_Other")));
}

} // namespace
