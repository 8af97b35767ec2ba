/*
 * Checks the lookup of the program folder and the small file helpers on the real file system.
 * ProgramFolder gives the executable's own folder unless a ScopedProgramFolder is alive. The
 * helpers report failure through what they return, false or an empty list, and are tried below a
 * fresh QTemporaryDir.
 */
#include "platform/files/FileSystem.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    char exe[4096];
    // readlink adds no terminating null, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string path(exe, static_cast<std::size_t>(n));
    EXPECT_EQ(ProgramFolder(), path.substr(0, path.rfind('/')));
    EXPECT_NE(ProgramFolder().back(), '/');
}

TEST(ProgramFolder, TestSeamNestsAndRestores) {
    const std::string real = ProgramFolder();
    {
        ScopedProgramFolder outer("/tmp/a");
        {
            ScopedProgramFolder inner("/tmp/b");
            EXPECT_EQ(ProgramFolder(), "/tmp/b");
        }
        EXPECT_EQ(ProgramFolder(), "/tmp/a");
    }
    EXPECT_EQ(ProgramFolder(), real);
}

TEST(FileSystem, CreatesOneLevelAndFindsFilesBySuffix) {
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    EXPECT_FALSE(CreateDir(root + "/a/b")); // one level only
    ASSERT_TRUE(CreateDir(root + "/a"));
    EXPECT_TRUE(DirectoryExists(root + "/a"));
    ASSERT_TRUE(AppendToFile(root + "/a/x.log", "one"));
    ASSERT_TRUE(AppendToFile(root + "/a/x.log", "two"));
    ASSERT_TRUE(AppendToFile(root + "/a/Y.LOG", ""));
    ASSERT_TRUE(AppendToFile(root + "/a/z.txt", ""));
    ASSERT_TRUE(CreateDir(root + "/a/dir.log"));
    const TDateTime when = EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0);
    ASSERT_TRUE(SetFileModified(root + "/a/x.log", when));

    // Y.LOG matches because the suffix ignores case, while z.txt and the folder dir.log are left
    // out. Sorting makes the check independent of the listing order; in byte order 'Y' comes
    // before 'x'.
    auto found = FindFiles(root + "/a", ".log");
    std::sort(found.begin(), found.end(), [](auto& l, auto& r) { return l.path < r.path; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, root + "/a/Y.LOG");
    EXPECT_EQ(found[1].path, root + "/a/x.log");
    EXPECT_NEAR(found[1].modified, when, 1.0 / 86400);
    EXPECT_TRUE(DeleteFile(found[1].path));
    EXPECT_FALSE(FileExists(found[1].path));
    EXPECT_TRUE(FindFiles(root + "/missing", ".log").empty());
}

TEST(FileSystem, AppendFailsWhereNoFileCanBeMade) {
    QTemporaryDir tmp;
    EXPECT_FALSE(AppendToFile(tmp.path().toStdString() + "/no/such/folder.log", "x"));
}
