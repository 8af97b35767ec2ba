/*
 * Reads the newest log in a folder and picks out what it says about resources the exercise archive
 * lacks. EmptyLevelFromLog and FromLog each read the file afresh and match fixed Polish phrases,
 * which must equal the log's text to the letter; Notice turns the lines from FromLog into a
 * message.
 */
#include "host/MissingResources.h"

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

// The lines of the newest log file in `logFolder`; none when there is none.
QStringList NewestLogLines(const QString& logFolder) {
    // Picked by suffix here rather than with a name filter, which would bring in the
    // regular-expression engine (half a megabyte resident) for this one look.
    const QFileInfoList files = QDir(logFolder).entryInfoList(QDir::Files, QDir::Time);
    // QDir::Time sorts newest first, so the first match is the newest log. The suffix test is
    // case-sensitive, and if that file cannot be opened no older one is tried.
    const auto newest = std::find_if(files.begin(), files.end(), [](const QFileInfo& file) {
        return file.fileName().endsWith(QLatin1String(".log"));
    });
    if (newest == files.end()) return {};
    QFile file(newest->filePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The module writes code page 1250.
    QStringList lines =
        AnsiString(file.readAll().toStdString()).ToQString().split(QLatin1Char('\n'));
    // A carriage return left at the end would defeat the endsWith() tests of both callers.
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

} // namespace

QString MissingResources::EmptyLevelFromLog(const QString& logFolder) {
    const QStringList lines = NewestLogLines(logFolder);
    QString found;
    for (const QString& line : lines) {
        // A new training drops what an earlier one reported; within one training the last message
        // wins.
        if (line.contains(kTrainingStart)) found.clear();
        const qsizetype mark = line.indexOf(kMark);
        // "12:00 > X nie ma wyrazów w archiwum." has the mark at 5, so the text from 8 on is kept,
        // without the prefix.
        if (mark >= 0 && line.endsWith(kEmptyLevel)) found = line.mid(mark + kMark.size());
    }
    return found;
}

QStringList MissingResources::FromLog(const QString& logFolder) {
    const QStringList lines = NewestLogLines(logFolder);
    qsizetype record = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].endsWith(kRecord)) record = i;
    QStringList missing;
    // Takes the unbroken run of level lines after the last header: header at 9, level lines at 10
    // and 11, another line at 12 gives two. Without a header, `record` stays -1 and the loop never
    // starts.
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
    // With 8 lines and `shown` 5, five are listed and the ending counts the other 3.
    for (qsizetype i = 0; i < lines.size() && i < shown; ++i)
        text += QLatin1Char('\n') + QString(lines[i]).replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (lines.size() > shown) text += QStringLiteral("\n… i %1 więcej.").arg(lines.size() - shown);
    return text;
}
