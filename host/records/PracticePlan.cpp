// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/PracticePlan.h"

// Sums up a week of trainings against a plan and words the result in Polish, next to the mapping
// between a plan's unit and its stored name. Trainings are placed on local days, those outside the
// Monday to Sunday of the given day are skipped, and the rest feed the count, the work time and
// the practised days. The two text methods only read the finished fields.
QString PracticePlan::UnitName(Unit unit) {
    return unit == Unit::Trainings ? QStringLiteral("trainings") : QStringLiteral("minutes");
}

PracticePlan::Unit PracticePlan::UnitFromName(const QString& name) {
    return name == QLatin1String("trainings") ? Unit::Trainings : Unit::Minutes;
}

QDate TrainingDay(const TrainingRecord& training) {
    const QDateTime start = training.StartDateTime();
    return start.isValid() ? start.date() : training.received.toLocalTime().date();
}

WeekPractice WeekPractice::Of(const QList<TrainingRecord>& trainings, const PracticePlan& plan,
                              const QDate& day) {
    WeekPractice week;
    // Monday is day 1, so a Wednesday (3) moves back by 1 - 3 = -2 days.
    week.monday = day.addDays(1 - day.dayOfWeek());
    week.aim = plan.weeklyAim;
    week.unit = plan.unit;
    double seconds = 0;
    // Indexed by dayOfWeek, 1 to 7, so slot 0 stays unused. Flags keep a day with two trainings
    // from being listed twice.
    bool practised[8] = {};
    for (const TrainingRecord& t : trainings) {
        const QDate when = TrainingDay(t);
        const qint64 offset = week.monday.daysTo(when);
        if (!when.isValid() || offset < 0 || offset > 6) continue;
        ++week.trainings;
        // A negative time adds nothing. With 0.0 as the first argument, NaN gives 0 as well.
        seconds += std::max(0.0, t.WorkSeconds());
        practised[when.dayOfWeek()] = true;
    }
    for (int d = 1; d <= 7; ++d)
        if (practised[d]) week.days << d;
    // Seconds are summed before the division, so two trainings of 90 s make 3 minutes, not 2; the
    // remainder is cut off.
    week.done = plan.unit == PracticePlan::Unit::Trainings ? week.trainings
                                                           : static_cast<int>(seconds / 60.0);
    return week;
}

namespace {

// After "z": the genitive, singular for one.
QString UnitWord(PracticePlan::Unit unit, int count) {
    if (unit == PracticePlan::Unit::Trainings)
        return count == 1 ? QStringLiteral("treningu") : QStringLiteral("treningów");
    return count == 1 ? QStringLiteral("minuty") : QStringLiteral("minut");
}

} // namespace

QString WeekPractice::Text() const {
    if (aim <= 0)
        return QStringLiteral("W tym tygodniu: %1 %2").arg(done).arg(UnitWord(unit, done));
    // The word agrees with the aim, the number right before it.
    return QStringLiteral("W tym tygodniu: %1 z %2 %3").arg(done).arg(aim).arg(UnitWord(unit, aim));
}

QString WeekPractice::ShortText() const {
    const QString unitText =
        unit == PracticePlan::Unit::Trainings ? QStringLiteral("tr.") : QStringLiteral("min");
    if (aim <= 0) return QStringLiteral("%1 %2").arg(done).arg(unitText);
    return QStringLiteral("%1 z %2 %3").arg(done).arg(aim).arg(unitText);
}
