// SPDX-License-Identifier: GPL-3.0-or-later
#include "democontent/OutputFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

// Keeps a folder in step with one run's output. Call Create first, then Write for each file, and
// RemoveOthers last: it deletes every file with the suffix whose name Write has not recorded.
OutputFolder::OutputFolder(QString path, QString suffix)
    : path_(std::move(path)), suffix_(std::move(suffix)) {}

bool OutputFolder::Create(QString& error) const {
    if (QDir().mkpath(path_)) return true;
    error = "cannot create " + path_;
    return false;
}

bool OutputFolder::Write(const QString& fileName, const QByteArray& bytes, QString& error) {
    written_.insert(fileName);
    const QString path = path_ + '/' + fileName;
    QFile existing(path);
    // Equal content returns early, leaving the file's time stamp as it was.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
    existing.close();

    // Replaces the target only on commit, so a failed write keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool OutputFolder::RemoveOthers(QString& error) const {
    const QDir dir(path_);
    for (const QString& name : dir.entryList({'*' + suffix_}, QDir::Files)) {
        if (written_.contains(name)) continue;
        if (!QFile::remove(dir.filePath(name))) {
            error = "cannot remove " + dir.filePath(name);
            return false;
        }
    }
    return true;
}
