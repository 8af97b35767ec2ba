// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/FileSystem.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

// Checks the program folder lookup with its scoped override, then the basic file calls in
// temporary folders. The file calls report failure through a false result, so the tests check the
// return value as well as the state on disk.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    char exe[4096];
    // readlink adds no terminating zero; the string is therefore built from the returned length.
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
        // Leaving the inner scope brings back the outer override, not the real folder.
        EXPECT_EQ(ProgramFolder(), "/tmp/a");
    }
    EXPECT_EQ(ProgramFolder(), real);
}

TEST(FileSystem, CreatesOneLevelAppendsAndDeletes) {
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    // Must run before the next line creates a, or the call would succeed.
    EXPECT_FALSE(CreateDir(root + "/a/b")); // one level only
    ASSERT_TRUE(CreateDir(root + "/a"));
    EXPECT_TRUE(DirectoryExists(root + "/a"));
    const std::string file = root + "/a/x.log";
    ASSERT_TRUE(AppendToFile(file, "one"));
    // A second append to the same file shows that the earlier content is kept.
    ASSERT_TRUE(AppendToFile(file, "two"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "onetwo");
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
}

TEST(FileSystem, AppendFailsWhereNoFileCanBeMade) {
    QTemporaryDir tmp;
    EXPECT_FALSE(AppendToFile(tmp.path().toStdString() + "/no/such/folder.log", "x"));
}
