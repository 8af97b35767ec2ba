#include "host/MissingResources.h"

#include "platform/text/AnsiString.h"

#include <QDir>
#include <QFile>

namespace {

const QString kRecord = QStringLiteral(" > Lista brakujących zasobów:");
const QString kLine = QStringLiteral("Poziom: ");

} // namespace

QStringList MissingResources::FromLog(const QString& logFolder) {
    const QFileInfoList logs =
        QDir(logFolder).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Time);
    if (logs.isEmpty()) return {};
    QFile file(logs.first().filePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The module writes code page 1250.
    QStringList lines =
        AnsiString(file.readAll().toStdString()).ToQString().split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    qsizetype record = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].endsWith(kRecord)) record = i;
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
