// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/InstallLayout.h"

#include <QDir>
#include <QFileInfo>

// Probes an ordered list of folders for the module file; the order is the priority, and the path
// relative to the executable is normalized before it is tried.
QString HostProgramFolder(const QString& executableFolder) {
    const QString candidates[] = {
        executableFolder,
        QDir::cleanPath(executableFolder + QStringLiteral("/" TIVORN_PROGRAM_DIR_FROM_BIN)),
        QStringLiteral(TIVORN_PROGRAM_DIR),
    };
    for (const QString& folder : candidates)
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("libtivorn.so"))).isFile())
            return folder;
    return executableFolder;
}
