#include "host/store/PeopleOverview.h"

#include <QHash>
#include <QVariant>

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

bool PeopleOverview::Read(QSqlQuery& q, const QDate& today, QList<OverviewRow>& rows) {
    rows.clear();
    q.setForwardOnly(true);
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
        if (!q.value(5).isNull()) {
            row.lastTraining = DateTimeFromDays(q.value(5).toDouble());
            row.lastWorkstation = q.value(6).toString();
            row.level = q.value(7).toInt();
        }
        index.insert(row.id, static_cast<int>(rows.size()));
        rows.append(row);
        plans.append(plan);
    }
    // Four whole weeks back from this one's Monday, and this week.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QDate from = monday.addDays(-28);
    q.prepare(QStringLiteral("SELECT person_id, start_time, work_time, correct, total"
                             " FROM training WHERE start_time >= ?"));
    q.addBindValue(DaysFromDateTime(QDateTime(from, QTime(0, 0))));
    if (!q.exec()) return false;
    QList<QList<TrainingRecord>> recent(rows.size());
    while (q.next()) {
        const auto found = index.constFind(q.value(0).toLongLong());
        if (found == index.cend()) continue;
        TrainingRecord t;
        t.startTime = q.value(1).toDouble();
        t.workTime = q.value(2).toDouble();
        t.correct = q.value(3).toInt();
        t.total = q.value(4).toInt();
        recent[*found].append(t);
    }
    for (int i = 0; i < rows.size(); ++i) {
        OverviewRow& row = rows[i];
        const PracticePlan& plan = plans[i];
        row.thisWeek = WeekPractice::Of(recent[i], plan, today);
        // Last week's aim counts only where the plan held then.
        PracticePlan before = plan;
        if (!plan.HoldsOn(monday.addDays(-7))) before.weeklyAim = 0;
        row.lastWeek = WeekPractice::Of(recent[i], before, monday.addDays(-7));
        if (!plan.HoldsOn(today)) row.thisWeek.aim = 0;
        long correct[4] = {};
        long total[4] = {};
        for (const TrainingRecord& t : recent[i]) {
            const qint64 week = from.daysTo(TrainingDay(t)) / 7;
            if (week < 0 || week > 3 || !t.ShareKnown()) continue;
            correct[week] += t.correct;
            total[week] += t.total;
        }
        for (int w = 0; w < 4; ++w)
            row.weeklyShare << (total[w] > 0 ? 100.0 * correct[w] / total[w] : -1.0);
    }
    return true;
}
