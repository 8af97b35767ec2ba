// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/Person.h"
#include "host/records/TrainingRecord.h"

#include <QByteArray>
#include <QList>

class QIODevice;

/// The two forms of the CSV export.
enum class CsvFormat {
    /// For a Polish spreadsheet: ';' between fields, decimal commas, UTF-8 with a BOM; a
    /// text that a spreadsheet would take for a formula is given a leading apostrophe.
    Spreadsheet,
    /// RFC 4180 for tools: ',' between fields, decimal points, UTF-8 without a BOM, and
    /// the record's numbers and texts as they are (no "—").
    Rfc4180,
};

/// A person's trainings as CSV, written to a device one row at a time, so that a
/// history of any length takes no more memory than a row: a header row of the
/// column titles, then one row per training in the order given, CRLF line ends;
/// dates as yyyy-MM-dd HH:mm:ss, durations as h:mm:ss. The person's name,
/// identifier and date of birth follow the training's columns on every row.
class HistoryCsv {
public:
    HistoryCsv(QIODevice& device, CsvFormat format, const Person& person = {});
    /// Writes one training's row; false once a write has failed.
    bool Write(const TrainingRecord& training);
    bool Ok() const { return ok_; }

    /// The whole CSV of `trainings` at once.
    static QByteArray Of(const QList<TrainingRecord>& trainings,
                         CsvFormat format = CsvFormat::Spreadsheet, const Person& person = {});

private:
    void WriteLine(const QStringList& fields);
    QString Text(const QString& text) const;

    QIODevice& device_;
    CsvFormat format_;
    QStringList personFields_;
    bool ok_ = true;
};
