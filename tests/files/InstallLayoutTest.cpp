// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A prefix with bin/ and lib/tivorn/, the module in the folders named.
QString Prefix(const QTemporaryDir& dir, std::initializer_list<const char*> modules) {
    // Both folders exist in every case, so only the place of the module can decide the result.
    // mkpath creates the missing parents too.
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    QDir().mkpath(dir.filePath(QStringLiteral("lib/tivorn")));
    for (const char* folder : modules) {
        QFile module(dir.filePath(QString::fromLatin1(folder) + QStringLiteral("/libtivorn.so")));
        // Opening for writing creates the file. It stays empty, which is enough for the lookup to
        // find it.
        EXPECT_TRUE(module.open(QIODevice::WriteOnly));
    }
    return dir.path();
}

TEST(InstallLayout, TheProgramFolderIsWhereTheModuleLies) {
    const struct {
        const char* name;
        std::initializer_list<const char*> modules;
        const char* expected; // below the prefix
    } cases[] = {
        {"build tree", {"bin"}, "bin"},
        {"installed", {"lib/tivorn"}, "lib/tivorn"},
        {"beside the host wins", {"bin", "lib/tivorn"}, "bin"},
        {"nowhere: the host's own folder", {}, "bin"},
    };
    for (const auto& c : cases) {
        // A fresh prefix for each case; a module left in bin by an earlier case would win over
        // lib/tivorn in a later one.
        QTemporaryDir dir;
        const QString prefix = Prefix(dir, c.modules);
        // The host's folder is bin in every case, so lib/tivorn has to be found starting from
        // there.
        EXPECT_EQ(HostProgramFolder(prefix + QStringLiteral("/bin")).toStdString(),
                  (prefix + QLatin1Char('/') + QLatin1String(c.expected)).toStdString())
            << c.name;
    }
}

} // namespace
