// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/OutputChecks.h"

#include "host/window/HostOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Tries the outputs out in advance and turns the first obstacle into a text, where an empty string
// means none was found. OutputProblem goes through results, dump and screenshots in that order and
// returns at the first failure, so the outputs after it are not tried. DatabaseFileProblem stands
// apart from that chain and only asks the file system, opening and creating nothing.
QString FileWriteProblem(const QString& path) {
    if (QFileInfo(path).isDir()) return QStringLiteral("it is a folder");
    // A save file writes beside the target: opening it and giving up tries the
    // folder and leaves the file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    file.cancelWriting();
    return QString();
}

QString FolderWriteProblem(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isDir()) return QStringLiteral("it is a file, not a folder");
    if (!QDir().mkpath(path)) return QStringLiteral("it cannot be created");
    // Creating a real file also finds what permission bits do not show, such as a read-only file
    // system. The X's become a unique name, and the destructor removes the file.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".tivorn-XXXXXX")));
    if (!probe.open()) return probe.errorString();
    return QString();
}

QString DatabaseFileProblem(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // stat follows links, so a link to a regular file counts as that file.
    if (::stat(native.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return QStringLiteral("it is a folder");
        if (!S_ISREG(info.st_mode)) return QStringLiteral("it is not a regular file");
        return QString();
    }
    // Only a missing name leads on to the checks for a new file.
    if (errno != ENOENT) return QString::fromLocal8Bit(std::strerror(errno));
    // lstat looks at the link itself, so it succeeds here when the name exists but its target does
    // not.
    if (::lstat(native.constData(), &info) == 0)
        return QStringLiteral("it is a symbolic link to nothing");
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (::stat(nativeFolder.constData(), &info) != 0) return QString();
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("%1 is not a folder").arg(folder);
    // Creating an entry in a folder takes both write and search permission.
    if (::access(nativeFolder.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the folder %1 cannot be written").arg(folder);
    return QString();
}

QString OutputProblem(const HostOptions& options) {
    // Said before anything starts: records a training could not store would be lost.
    if (!options.resultsFile.isEmpty()) {
        QFile results(options.resultsFile);
        // Append keeps earlier results; WriteOnly alone would truncate them.
        if (QFileInfo(results).isDir() || !results.open(QIODevice::WriteOnly | QIODevice::Append))
            return QStringLiteral("cannot write results to %1: %2")
                .arg(options.resultsFile, QFileInfo(results).isDir()
                                              ? QStringLiteral("it is a folder")
                                              : results.errorString());
    }
    if (!options.dumpFile.isEmpty()) {
        if (const QString problem = FileWriteProblem(options.dumpFile); !problem.isEmpty())
            return QStringLiteral("cannot write the control tree to %1: %2")
                .arg(options.dumpFile, problem);
    }
    if (!options.screenshotDir.isEmpty()) {
        if (const QString problem = FolderWriteProblem(options.screenshotDir); !problem.isEmpty())
            return QStringLiteral("cannot save screenshots in %1: %2")
                .arg(options.screenshotDir, problem);
    }
    return QString();
}
