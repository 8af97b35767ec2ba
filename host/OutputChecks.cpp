/*
 * Finds out whether a path can be written before real output goes there, and answers with a short
 * reason or an empty string. The file and folder checks try an actual write through Qt, while the
 * database check reads only file status and permissions and creates nothing.
 */
#include "host/OutputChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".tivorn-XXXXXX")));
    // The X's become a unique name, so no existing file is touched, and the probe is deleted when
    // it goes out of scope.
    if (!probe.open()) return probe.errorString();
    return QString();
}

QString DatabaseFileProblem(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return QStringLiteral("it is a folder");
        if (!S_ISREG(info.st_mode)) return QStringLiteral("it is not a regular file");
        return QString();
    }
    if (errno != ENOENT) return QString::fromLocal8Bit(std::strerror(errno));
    // stat follows links and reports ENOENT for a dangling one; lstat looks at the link itself, so
    // success here means its target is missing.
    if (::lstat(native.constData(), &info) == 0)
        return QStringLiteral("it is a symbolic link to nothing");
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (::stat(nativeFolder.constData(), &info) != 0) return QString();
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("%1 is not a folder").arg(folder);
    // Creating a file in a folder takes both write and search permission.
    if (::access(nativeFolder.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the folder %1 cannot be written").arg(folder);
    return QString();
}
