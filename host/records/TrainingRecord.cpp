// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/TrainingRecord.h"

#include "host/records/ResultFormat.h"

#include <cmath>

namespace {

// Converts between date-times and day counts from 30.12.1899, and copies a raw result record into
// the host's own form. The whole part of a count picks the day and the size of the fraction gives
// the time, also for negative counts, and both directions of the conversion keep to that rule.
constexpr double kMsPerDay = 86400000.0;
const QDate kEpoch(1899, 12, 30);

} // namespace

bool DayAndTimeFromDays(double days, QDate& date, QTime& time) {
    // On failure `date` and `time` are left untouched, so callers must look at the result first.
    if (!std::isfinite(days) || std::fabs(days) > 3e6) return false;
    const double wholeDays = std::trunc(days);
    // The fraction is the time of day also for dates before the epoch.
    const double fraction = std::fabs(days - wholeDays);
    // Capped at the last millisecond, as rounding could otherwise reach a full day.
    const int ms = static_cast<int>(std::min(std::round(fraction * kMsPerDay), kMsPerDay - 1));
    date = kEpoch.addDays(static_cast<qint64>(wholeDays));
    time = QTime::fromMSecsSinceStartOfDay(ms);
    return true;
}

QDateTime DateTimeFromDays(double days) {
    QDate date;
    QTime time;
    if (!DayAndTimeFromDays(days, date, time)) return {};
    return QDateTime(date, time);
}

double DaysFromDateTime(const QDateTime& when) {
    const double whole = static_cast<double>(kEpoch.daysTo(when.date()));
    const double fraction = when.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the time is subtracted: 29.12.1899 06:00 is -1.25. Adding it would give
    // -0.75, which reads back as 30.12.1899 18:00.
    return whole >= 0 ? whole + fraction : whole - fraction;
}

TrainingRecord TrainingRecord::FromResults(const TRN_RESULTS& r, const QDateTime& received) {
    TrainingRecord t;
    t.received = received;
    t.startTime = r.StartTime;
    t.workTime = r.WorkTime;
    t.pauseTime = r.PauseTime;
    t.hostParam1 = r.HostParam1;
    t.hostParam2 = r.HostParam2;
    t.levelStart = r.LevelStart;
    t.levelStop = r.LevelStop;
    t.correct = r.Correct;
    t.incorrect = r.Incorrect;
    t.total = r.Total;
    t.timeExp = r.TimeExp;
    t.pauses = r.Pauses;
    t.soundRepeats = r.SoundRepeats;
    t.corrections = r.Corrections;
    t.score = r.Score;
    t.minTime = r.MinTime;
    t.maxTime = r.MaxTime;
    t.avgTime = r.AvgTime;
    // The texts are converted to Unicode strings of the record's own, so they do not depend on `r`
    // afterwards.
    t.script = RecordText(r.Script);
    t.props = RecordText(r.Props);
    t.percent = r.Percent;
    t.usrBreak = r.UsrBreak != 0;
    return t;
}

QDateTime TrainingRecord::StartDateTime() const {
    return DateTimeFromDays(startTime);
}
