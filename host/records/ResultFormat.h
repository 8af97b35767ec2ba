// SPDX-License-Identifier: GPL-3.0-or-later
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

struct TrainingRecord;
/// The same fields of a record as the host keeps it.
QList<ResultField> DecodeTraining(const TrainingRecord& training);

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

/// What is shown for a value that is missing or out of any sensible range ("—").
QString NoValue();
/// A count of tasks, pauses or corrections; "—" below 0 or beyond a million.
QString CountText(qint64 count);
/// A number with a decimal comma; "—" when not finite.
QString DecimalText(double value, int decimals);
/// `part` of `whole` in whole percent ("90 %"); "—" when either is out of range or whole is 0.
QString PercentText(qint64 part, qint64 whole);
/// A duration in seconds as people say it: "12 s", "15 min 05 s", "1 h 02 min 05 s";
/// "—" when negative, not finite or longer than a year.
QString DurationWords(double seconds);
/// A duration in seconds as h:mm:ss; "—" as for DurationWords.
QString DurationClock(double seconds);
/// The form of a word that agrees with the count `n` in Polish: `one` for 1, `few`
/// for 2–4, 22–24, … (but not 12–14), `many` for the rest ("1 czeka", "3 czekają",
/// "5 czeka").
QString PolishForm(qint64 n, const QString& one, const QString& few, const QString& many);
