// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/HistoryCsv.h"

#include "host/history/HistoryModel.h"
#include "host/records/PersonName.h"

#include <QBuffer>
#include <QIODevice>

namespace {

// Builds CSV lines from training records and sends them to a device. The constructor writes the
// optional byte order mark and the header row; Write then adds a row per training, its cells
// formatted by the history table's model. Both go through WriteLine, which quotes the fields, ends
// the line and keeps the first failure in ok_, so that nothing is written after it.
const QChar kSeparator[] = {QLatin1Char(';'), QLatin1Char(',')};

// A text made safe below starts with an apostrophe, inside quotes.
QString Quoted(const QString& text, QChar separator) {
    if (!text.startsWith(QLatin1Char('\'')) && !text.contains(separator) &&
        !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// What a spreadsheet takes for the start of a formula (OWASP, CSV injection).
bool StartsFormula(const QString& text) {
    if (text.isEmpty()) return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

} // namespace

HistoryCsv::HistoryCsv(QIODevice& device, CsvFormat format, const Person& person)
    : device_(device), format_(format) {
    const bool tools = format == CsvFormat::Rfc4180;
    // The mark tells a spreadsheet that the file is UTF-8, not the system's code page.
    if (!tools) ok_ = device_.write("\xEF\xBB\xBF") == 3;
    // A name is isolated for people reading it among other cells; tools get it as stored.
    personFields_ << Text(tools ? person.name : IsolatedName(person.name))
                  << Text(person.identifier)
                  << (person.birthDate.isValid()
                          ? person.birthDate.toString(QStringLiteral("yyyy-MM-dd"))
                          : QString());
    QStringList header;
    for (int c = 0; c < HistoryModel::ColumnCount; ++c)
        header << HistoryModel::Title(c);
    header << QStringLiteral("Osoba") << QStringLiteral("Identyfikator")
           << QStringLiteral("Data urodzenia");
    WriteLine(header);
}

QString HistoryCsv::Text(const QString& text) const {
    // The apostrophe goes in before quoting: a note =A1;B1 becomes '=A1;B1, and Quoted then puts
    // it in quotes.
    return format_ == CsvFormat::Spreadsheet && StartsFormula(text) ? QLatin1Char('\'') + text
                                                                    : text;
}

void HistoryCsv::WriteLine(const QStringList& fields) {
    const QChar separator = kSeparator[format_ == CsvFormat::Rfc4180 ? 1 : 0];
    QString line;
    for (const QString& field : fields) {
        // Compared by address, not by text: a later field with the same text as the first still
        // gets its separator.
        if (&field != &fields.front()) line += separator;
        line += Quoted(field, separator);
    }
    line += QLatin1String("\r\n");
    const QByteArray bytes = line.toUtf8();
    // A short write counts as a failure; once ok_ is false the device is not written to again.
    if (ok_) ok_ = device_.write(bytes) == bytes.size();
}

bool HistoryCsv::Write(const TrainingRecord& training) {
    const bool tools = format_ == CsvFormat::Rfc4180;
    QStringList fields;
    for (int c = 0; c < HistoryModel::ColumnCount; ++c) {
        const QString cell = HistoryModel::FileCell(training, c, tools);
        fields << (c == HistoryModel::Note ? Text(cell) : cell);
    }
    WriteLine(fields + personFields_);
    return ok_;
}

QByteArray HistoryCsv::Of(const QList<TrainingRecord>& trainings, CsvFormat format,
                          const Person& person) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Declared after the buffer, as it keeps a reference to it; the buffer puts the bytes straight
    // into the array returned.
    HistoryCsv csv(buffer, format, person);
    for (const TrainingRecord& t : trainings)
        csv.Write(t);
    return bytes;
}
