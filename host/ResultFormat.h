#pragma once

#include "module/TivornRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// One field of a result record in readable form.
struct ResultField {
    QString name;
    QString text;
};

/// Every field of `results` in record order: date-times as dates, durations as
/// h:mm:ss.zzz, scores and times in seconds as numbers, texts converted from
/// code page 1250. Reserved and padding bytes are left out.
QList<ResultField> DecodeResults(const TRN_RESULTS& results);

/// `results` as one line of JSON (no newline): numbers as stored (date-times
/// and durations in days), texts as Unicode strings; besides them StartTimeIso
/// (ISO 8601, local time with its offset; left out when out of any calendar),
/// WorkSeconds and PauseSeconds.
QByteArray ResultsJsonLine(const TRN_RESULTS& results);

/// A duration in days as h:mm:ss.zzz; negative durations get a leading '-'.
QString FormatDuration(double days);

/// A date-time value (days since 30.12.1899) as dd.MM.yyyy HH:mm:ss.zzz.
QString FormatDateTime(double value);

/// A record text (null is the empty text) in Unicode.
QString RecordText(const char* chars);
