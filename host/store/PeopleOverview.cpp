// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/PeopleOverview.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cmath>

// Builds one row per person with recent practice, and derives trend and flags from it. Read loads
// everyone with plan and last training, then sorts recent trainings into four week buckets per
// person, and finally turns the buckets into practice and shares. `rows`, `plans` and `weeks` run
// parallel: one position means one person in all three, and `index` finds it by id. A share of -1
// marks a week without usable counts. ShareFell skips such weeks, so 80, -1, 70, 65 is a fall of
// exactly 15 and counts.
bool OverviewRow::ShareFell() const {
    double first = -1;
    double last = -1;
    for (double share : weeklyShare) {
        if (share < 0) continue;
        if (first < 0) first = share;
        last = share;
    }
    return first >= 0 && last >= 0 && first - last >= 15.0;
}

QString OverviewRow::TrendText() const {
    QStringList weeks;
    // Rounding is for show only: 80.5 and 65.6 print as 81 and 66, yet their difference of 14.9 is
    // not a fall for ShareFell.
    for (double share : weeklyShare)
        weeks << (share < 0 ? QStringLiteral("–") : QString::number(std::lround(share)));
    return weeks.join(QStringLiteral(" → "));
}

bool PeopleOverview::Read(QSqlQuery& q, const QDate& today, QList<OverviewRow>& rows) {
    rows.clear();
    q.setForwardOnly(true);
    // The left joins keep people without a plan or a training. The subquery picks a single
    // training, the higher id deciding between equal starts, so nobody appears twice.
    if (!q.exec(QStringLiteral(
            "SELECT p.id, p.name, coalesce(pl.weekly_aim, 0), coalesce(pl.aim_unit, ''),"
            " coalesce(pl.ends, ''), l.start_time, l.workstation, l.level_stop"
            " FROM person p LEFT JOIN plan pl ON pl.person_id = p.id"
            " LEFT JOIN training l ON l.id = (SELECT t.id FROM training t WHERE t.person_id = p.id"
            " ORDER BY t.start_time DESC, t.id DESC LIMIT 1)"
            " ORDER BY p.name, p.id")))
        return false;
    QHash<qint64, int> index;
    QList<PracticePlan> plans;
    while (q.next()) {
        OverviewRow row;
        row.id = q.value(0).toLongLong();
        row.name = q.value(1).toString();
        PracticePlan plan;
        plan.weeklyAim = q.value(2).toInt();
        plan.unit = PracticePlan::UnitFromName(q.value(3).toString());
        plan.ends = QDate::fromString(q.value(4).toString(), Qt::ISODate);
        // A null start means no training was joined; the fields then keep their defaults and
        // lastTraining stays invalid.
        if (!q.value(5).isNull()) {
            row.lastTraining = DateTimeFromDays(q.value(5).toDouble());
            row.lastWorkstation = q.value(6).toString();
            row.level = q.value(7).toInt();
        }
        index.insert(row.id, static_cast<int>(rows.size()));
        rows.append(row);
        plans.append(plan);
    }
    // This week and the three before it, as day numbers: a training's start is
    // a local date-time value, its whole part the day (no time zone asked per row).
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const qint64 thisMonday = std::llround(DaysFromDateTime(QDateTime(monday, QTime(0, 0))));
    // Offsets from here run from 0 to 27: 0 to 6 is the oldest week, 21 to 27 the current one.
    const qint64 from = thisMonday - 21;
    q.prepare(QStringLiteral("SELECT person_id, start_time, work_time, correct, total"
                             " FROM training WHERE start_time >= ?"));
    q.addBindValue(double(from));
    if (!q.exec()) return false;
    struct Week {
        double seconds = 0;
        int trainings = 0;
        long correct = 0;
        long total = 0;
        bool days[7] = {};
    };
    QList<std::array<Week, 4>> weeks(rows.size());
    while (q.next()) {
        const auto found = index.constFind(q.value(0).toLongLong());
        // A person added between the two queries has trainings here but no row.
        if (found == index.cend()) continue;
        const qint64 day = static_cast<qint64>(std::floor(q.value(1).toDouble()));
        const qint64 offset = day - from;
        // The query has no upper bound, so trainings dated after this week are dropped here.
        if (offset < 0 || offset >= 28) continue;
        // Offset 23 goes to week 3, the current one, and day 2, Wednesday.
        Week& w = weeks[*found][offset / 7];
        // work_time is a fraction of a day: 0.0125 becomes 1080 seconds. A negative time adds
        // nothing.
        w.seconds += std::max(0.0, q.value(2).toDouble() * 86400.0);
        ++w.trainings;
        w.days[offset % 7] = true;
        const int correct = q.value(3).toInt();
        const int total = q.value(4).toInt();
        if (total > 0 && correct >= 0 && correct <= total) {
            w.correct += correct;
            w.total += total;
        }
    }
    auto practice = [](const Week& w, const PracticePlan& plan, const QDate& mondayOf) {
        WeekPractice p;
        p.monday = mondayOf;
        p.aim = plan.weeklyAim;
        p.unit = plan.unit;
        p.trainings = w.trainings;
        // Seconds are summed before the division, so two trainings of 90 seconds make 3 minutes; a
        // started minute is cut off.
        p.done = plan.unit == PracticePlan::Unit::Trainings ? w.trainings
                                                            : static_cast<int>(w.seconds / 60.0);
        for (int d = 0; d < 7; ++d)
            if (w.days[d]) p.days << d + 1;
        return p;
    };
    for (int i = 0; i < rows.size(); ++i) {
        OverviewRow& row = rows[i];
        const PracticePlan& plan = plans[i];
        // An aim counts in a week only where the plan held then.
        PracticePlan now = plan;
        if (!plan.HoldsOn(today)) now.weeklyAim = 0;
        PracticePlan before = plan;
        // Last week is judged by its Monday alone. An aim of 0 keeps AimMissedLastWeek from
        // reporting a week the plan did not cover.
        if (!plan.HoldsOn(monday.addDays(-7))) before.weeklyAim = 0;
        row.thisWeek = practice(weeks[i][3], now, monday);
        row.lastWeek = practice(weeks[i][2], before, monday.addDays(-7));
        // Weighted by tasks, not by training: 10 of 10 and 0 of 30 give 25.
        for (const Week& w : weeks[i])
            row.weeklyShare << (w.total > 0 ? 100.0 * w.correct / w.total : -1.0);
    }
    return true;
}
