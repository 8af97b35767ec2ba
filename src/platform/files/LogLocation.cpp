// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/LogLocation.h"

#include <QDir>
#include <cstdlib>
#include <unistd.h>

std::string UserStateFolder() {
    // The base directory rules: a relative or empty value is to be ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return QDir::cleanPath(QString::fromLocal8Bit(state)).toStdString();
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/state")).toStdString();
}

std::string LogRootFor(const std::string& programFolder) {
    // The package's files are the package manager's: root may write there, but must not.
    const bool installed = QDir::cleanPath(QString::fromStdString(programFolder))
                               .endsWith(QStringLiteral("/" TIVORN_INSTALL_PROGRAMDIR));
    // Creating the log folder needs both rights on the program folder.
    if (!installed && ::access(programFolder.c_str(), W_OK | X_OK) == 0)
        return programFolder + "/Log";
    return UserStateFolder() + "/tivorn/Log";
}

bool CreateFolderPath(const std::string& folder) {
    return QDir().mkpath(QString::fromStdString(folder));
}
