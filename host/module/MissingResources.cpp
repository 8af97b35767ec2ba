// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/module/MissingResources.h"

#include "platform/text/AnsiString.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

const QString kRecord = QStringLiteral(" > Lista brakujących zasobów:");
const QString kLine = QStringLiteral("Poziom: ");
const QString kMark = QStringLiteral(" > ");
// Written when a training starts.
const QString kTrainingStart = QStringLiteral(" > Właściwości: ");
const QString kEmptyLevel = QStringLiteral(" nie ma wyrazów w archiwum.");

// The lines of the newest log file in `logFolder` from the last one that `from`
// accepts to the end (all of them when none does); none when there is no log.
// Read from the end: a day's log grows with every start and training.
QStringList NewestLogTail(const QString& logFolder, bool (*from)(const QString&)) {
    // Picked by suffix here rather than with a name filter, which would bring in the
    // regular-expression engine (half a megabyte resident) for this one look.
    const QFileInfoList files = QDir(logFolder).entryInfoList(QDir::Files, QDir::Time);
    const auto newest = std::find_if(files.begin(), files.end(), [](const QFileInfo& file) {
        return file.fileName().endsWith(QLatin1String(".log"));
    });
    if (newest == files.end()) return {};
    QFile file(newest->filePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    for (qint64 tail = 16 * 1024;; tail *= 4) {
        const qint64 start = std::max<qint64>(0, size - tail);
        if (!file.seek(start)) return {};
        // The module writes code page 1250.
        QStringList lines =
            AnsiString(file.read(size - start).toStdString()).ToQString().split(QLatin1Char('\n'));
        // The first line read may have begun before the part read.
        if (start > 0) lines.removeFirst();
        for (QString& line : lines)
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const auto last = std::find_if(lines.crbegin(), lines.crend(), from);
        if (last != lines.crend()) return lines.mid(lines.crend() - last - 1);
        if (start == 0) return lines;
    }
}

bool IsRecord(const QString& line) {
    return line.endsWith(kRecord);
}

bool IsTrainingStart(const QString& line) {
    return line.contains(kTrainingStart);
}

} // namespace

QString MissingResources::EmptyLevelFromLog(const QString& logFolder) {
    const QStringList lines = NewestLogTail(logFolder, IsTrainingStart);
    QString found;
    for (const QString& line : lines) {
        if (IsTrainingStart(line)) found.clear();
        const qsizetype mark = line.indexOf(kMark);
        if (mark >= 0 && line.endsWith(kEmptyLevel)) found = line.mid(mark + kMark.size());
    }
    return found;
}

QStringList MissingResources::FromLog(const QString& logFolder) {
    const QStringList lines = NewestLogTail(logFolder, IsRecord);
    qsizetype record = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (IsRecord(lines[i])) record = i;
    QStringList missing;
    for (qsizetype i = record + 1; record >= 0 && i < lines.size(); ++i) {
        if (!lines[i].startsWith(kLine)) break;
        missing << lines[i];
    }
    return missing;
}

QString MissingResources::Notice(const QStringList& lines, int shown) {
    if (lines.isEmpty()) return {};
    QString text = QStringLiteral("Archiwum ćwiczenia nie ma wszystkich obrazków; te ekrany "
                                  "będą bez nich (lista brakujących zasobów z dziennika "
                                  "modułu):");
    for (qsizetype i = 0; i < lines.size() && i < shown; ++i)
        text += QLatin1Char('\n') + QString(lines[i]).replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (lines.size() > shown) text += QStringLiteral("\n… i %1 więcej.").arg(lines.size() - shown);
    return text;
}
