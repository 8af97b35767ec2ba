#include "host/OutputChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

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
    if (!probe.open()) return probe.errorString();
    return QString();
}
