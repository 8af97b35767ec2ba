// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module/TivornRecords.h"

#include <QDateTime>
#include <QString>

/// One received result record, decoded and owning its texts: what the host
/// keeps of a training after the module's record is gone.
struct TrainingRecord {
    qint64 id = 0;      ///< the store's row id; 0 before storing
    QString key;        ///< made once where the record is first stored: a retried write is a no-op
    QDateTime received; ///< when the host received it
    double startTime = 0; ///< date-time value (days since 30.12.1899)
    double workTime = 0;  ///< days
    double pauseTime = 0; ///< days
    int hostParam1 = 0;
    int hostParam2 = 0;
    int levelStart = 0;
    int levelStop = 0;
    int correct = 0;
    int incorrect = 0;
    int total = 0;
    int timeExp = 0;
    int pauses = 0;
    int soundRepeats = 0;
    int corrections = 0;
    double score = 0;
    double minTime = 0; ///< seconds
    double maxTime = 0; ///< seconds
    double avgTime = 0; ///< seconds
    QString script;
    QString props;
    double percent = 0;
    bool usrBreak = false;
    QString workstation; ///< the computer it was made on (Ustawienia → Nazwa stanowiska)
    QString note; ///< the therapist's note on this training (the host's own, not the module's)

    /// Copies every field of `results`, texts converted from code page 1250.
    static TrainingRecord FromResults(const TRN_RESULTS& results, const QDateTime& received);

    /// The start as a local date and time (invalid when out of any calendar).
    QDateTime StartDateTime() const;
    double WorkSeconds() const { return workTime * 86400.0; }
    double PauseSeconds() const { return pauseTime * 86400.0; }
    /// Correct answers among the finished tasks, in percent (0 without tasks).
    double CorrectShare() const { return total > 0 ? 100.0 * correct / total : 0.0; }
    /// Whether the counts make a share at all: some tasks, and no more correct than done.
    bool ShareKnown() const { return total > 0 && correct >= 0 && correct <= total; }
    /// Whether the average task time says anything: it counts only the tasks finished
    /// within their time, so some must be, and it is no negative nonsense.
    bool AverageTimeKnown() const { return total > 0 && timeExp < total && avgTime >= 0; }
    /// Ended with Escape, or fewer tasks than the settings ask for a training to count.
    bool ShortOrAborted() const { return usrBreak || percent < 99.0; }
};

/// A date-time value (days since 30.12.1899, fraction the time of day) as a local
/// date and time; invalid for values out of any calendar.
QDateTime DateTimeFromDays(double days);
/// Its day and time of day alone, false when it has none: a local time asks the
/// time zone for each record, which a long history's rows need not do.
bool DayAndTimeFromDays(double days, QDate& date, QTime& time);
/// The inverse of DateTimeFromDays.
double DaysFromDateTime(const QDateTime& when);
