// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

/// A folder the generator owns: files are written whole, unchanged files are
/// left alone, and files of the folder's kind that this run did not write are
/// removed, so a renamed item leaves no stale picture behind to be packed.
class OutputFolder {
public:
    /// `suffix` (".jpg", ".bmp") names the files the folder holds.
    explicit OutputFolder(QString path, QString suffix);

    bool Create(QString& error) const;

    /// Writes `fileName` (no folder part) with `bytes`.
    bool Write(const QString& fileName, const QByteArray& bytes, QString& error);

    /// Removes files with the suffix that `Write` was not called for.
    bool RemoveOthers(QString& error) const;

private:
    QString path_;
    QString suffix_;
    QSet<QString> written_;
};
