// SPDX-License-Identifier: GPL-3.0-or-later
// What the history shows, counted by the store instead of read row by row.
#include "host/store/HostStore.h"

#include "host/records/DateRange.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The record's number of days of `date` (whole: its midnight).
qint64 DayNumber(const QDate& date) {
    return static_cast<qint64>(DaysFromDateTime(QDateTime(date, QTime(0, 0))));
}

} // namespace

bool HostStore::ChartDays(qint64 given, const DateRange& range, int maxLevel,
                          QList<TrainingDaySum>& days) {
    days.clear();
    if (!available_ || !MayRead()) return false;
    const qint64 personId = ServerId(given);
    // Trainings not in the store yet are counted by the caller from each record.
    if (personId <= 0 || !KeptTrainings(given, range).isEmpty()) return false;
    // The day as DateTimeFromDays takes it: the whole part, toward zero also before the epoch.
    const QString day = dialect_->Engine() == StoreLocation::Engine::PostgreSQL
                            ? QStringLiteral("trunc(start_time)")
                            : QStringLiteral("CAST(start_time AS INTEGER)");
    // As the chart counts each record: values out of range count as nothing drawn.
    QString sql =
        QStringLiteral("SELECT %1 AS day, (usr_break <> 0 OR percent < 99.0) AS short, count(*), "
                       "sum(CASE WHEN level_stop >= 0 AND level_stop <= ? THEN level_stop "
                       "ELSE 0 END), "
                       "sum(100.0 * correct / total), "
                       "sum(CASE WHEN avg_time >= 0 AND avg_time < 3600 THEN avg_time ELSE 0 END) "
                       "FROM training WHERE person_id = ? AND total > 0 "
                       "AND start_time >= -3e6 AND start_time <= 3e6")
            .arg(day);
    if (range.from.isValid()) sql += QStringLiteral(" AND %1 >= ?").arg(day);
    if (range.to.isValid()) sql += QStringLiteral(" AND %1 <= ?").arg(day);
    sql += QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2");
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(maxLevel);
    q.addBindValue(personId);
    if (range.from.isValid()) q.addBindValue(DayNumber(range.from));
    if (range.to.isValid()) q.addBindValue(DayNumber(range.to));
    if (!q.exec()) {
        ReadFailed(q.lastError());
        return false;
    }
    while (q.next())
        days.append({q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toInt(),
                     q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()});
    if (q.lastError().isValid()) {
        ReadFailed(q.lastError());
        days.clear();
        return false;
    }
    return true;
}
