// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/DateRange.h"

namespace {

// Turns a pair of optional dates into a day test, a Polish caption and a filtered list. An invalid
// QDate leaves its end open, and both bounds count as inside.
QString Day(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

DateRange DateRange::LastDays(int days, const QDate& today) {
    // Both ends count, hence the 1: 7 days up to 10 March go back 6 days, to 4 March.
    return {today.addDays(1 - days), today};
}

bool DateRange::Contains(const TrainingRecord& training) const {
    if (IsAll()) return true;
    QDate day;
    QTime time;
    // The open range has already returned, so an unreadable start only excludes a training from a
    // bounded one.
    if (!DayAndTimeFromDays(training.startTime, day, time)) return false;
    return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

QString DateRange::Text() const {
    if (from.isValid() && to.isValid())
        return QStringLiteral("od %1 do %2").arg(Day(from), Day(to));
    if (from.isValid()) return QStringLiteral("od %1").arg(Day(from));
    if (to.isValid()) return QStringLiteral("do %1").arg(Day(to));
    return QStringLiteral("wszystkie treningi");
}

QList<TrainingRecord> TrainingsIn(const QList<TrainingRecord>& trainings, const DateRange& range) {
    QList<TrainingRecord> in;
    for (const TrainingRecord& t : trainings)
        if (range.Contains(t)) in.append(t);
    return in;
}
