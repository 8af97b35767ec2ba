// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/LogLocation.h"

#include "common/ScopedEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LogLocation, TheStateFolderFollowsTheBaseDirectoryRules) {
    const struct {
        const char* state;    // XDG_STATE_HOME, null: unset
        const char* expected; // the state folder
    } cases[] = {
        {nullptr, "/home/ala/.local/state"},          {"", "/home/ala/.local/state"},
        {"relative/state", "/home/ala/.local/state"}, // only absolute paths count
        {"/var/tmp/state/", "/var/tmp/state"},        {"/var/tmp//state", "/var/tmp/state"},
    };
    const ScopedEnv home("HOME", "/home/ala");
    for (const auto& c : cases) {
        const ScopedEnv state("XDG_STATE_HOME", c.state);
        EXPECT_EQ(UserStateFolder(), c.expected) << (c.state ? c.state : "(unset)");
    }
}

TEST(LogLocation, TheLogStaysInAWritableProgramFolderAndElseGoesToTheStateFolder) {
    QTemporaryDir tmp;
    const std::string folder = tmp.path().toStdString();
    const ScopedEnv state("XDG_STATE_HOME", "/var/tmp/state");
    EXPECT_EQ(LogRootFor(folder), folder + "/Log");
    // Root may write into any folder, so the folder that cannot be written is one
    // that is not there, or a file.
    EXPECT_EQ(LogRootFor(folder + "/missing"), "/var/tmp/state/tivorn/Log");
    ASSERT_TRUE(QFile(tmp.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    EXPECT_EQ(LogRootFor(folder + "/file"), "/var/tmp/state/tivorn/Log");
    // An installed program folder, though it can be written (as root can write it).
    const std::string installed = folder + "/usr/lib/tivorn";
    ASSERT_TRUE(CreateFolderPath(installed));
    EXPECT_EQ(LogRootFor(installed), "/var/tmp/state/tivorn/Log");
    EXPECT_EQ(LogRootFor(installed + "/"), "/var/tmp/state/tivorn/Log");
}

} // namespace
