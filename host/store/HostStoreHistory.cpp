// SPDX-License-Identifier: GPL-3.0-or-later
// What the history shows, counted by the store instead of read row by row.
#include "host/store/HostStore.h"

#include "host/records/DateRange.h"
#include "host/store/TrainingRow.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

// The record's number of days of `date` (whole: its midnight).
qint64 DayNumber(const QDate& date) {
    return static_cast<qint64>(DaysFromDateTime(QDateTime(date, QTime(0, 0))));
}

// The trainings of a period as DateRange::Contains takes them, by the whole part
// of their start; the start's bounds come first so that its index serves.
struct RangeFilter {
    QString sql;
    QVariantList values;
};

RangeFilter InRange(const DateRange& range, const QString& day) {
    RangeFilter f;
    if (range.IsAll()) return f;
    f.sql = QStringLiteral(" AND start_time >= -3e6 AND start_time <= 3e6");
    if (range.from.isValid()) {
        f.sql += QStringLiteral(" AND start_time > ? AND %1 >= ?").arg(day);
        f.values << double(DayNumber(range.from) - 1) << DayNumber(range.from);
    }
    if (range.to.isValid()) {
        f.sql += QStringLiteral(" AND start_time < ? AND %1 <= ?").arg(day);
        f.values << double(DayNumber(range.to) + 1) << DayNumber(range.to);
    }
    return f;
}

// What each of TrainingOrder's keys sorts by, as TrainingOrder::Number gives it.
QString OrderValue(TrainingOrder::Key key, bool server) {
    using Key = TrainingOrder::Key;
    switch (key) {
    case Key::Start:
        return QStringLiteral("start_time");
    case Key::WorkTime:
        return QStringLiteral("work_time");
    case Key::LevelStart:
        return QStringLiteral("level_start");
    case Key::LevelStop:
        return QStringLiteral("level_stop");
    case Key::Correct:
        return QStringLiteral("correct");
    case Key::Incorrect:
        return QStringLiteral("incorrect");
    case Key::Total:
        return QStringLiteral("total");
    case Key::Corrections:
        return QStringLiteral("corrections");
    case Key::TimeOuts:
        return QStringLiteral("time_exp");
    case Key::Score:
        return QStringLiteral("score");
    case Key::AverageTime:
        return QStringLiteral("avg_time");
    case Key::EndedByUser:
        return QStringLiteral("(CASE WHEN usr_break <> 0 THEN 1 ELSE 0 END)");
    case Key::CorrectShare:
        return QStringLiteral("(CASE WHEN total > 0 THEN CAST(correct AS DOUBLE PRECISION) * 100 "
                              "/ total ELSE -1 END)");
    case Key::Note:
    case Key::Workstation: {
        // Text by its bytes, as SQLite compares it, not by a server's language rules.
        const QString column =
            key == Key::Note ? QStringLiteral("note") : QStringLiteral("workstation");
        return server ? column + QStringLiteral(" COLLATE \"C\"") : column;
    }
    }
    return QStringLiteral("start_time");
}

QVariant OrderBinding(const TrainingOrder::Key key, const TrainingRecord& t) {
    if (key == TrainingOrder::Key::Note) return t.note;
    if (key == TrainingOrder::Key::Workstation) return t.workstation;
    return TrainingOrder::Number(t, key);
}

} // namespace

namespace {

// The chart's day sums of the person with row id `personId`, through `q`; its
// error stays in `q` when they cannot be read.
bool ReadChartDays(QSqlQuery& q, const QString& day, qint64 personId, const DateRange& range,
                   int maxLevel, const DaySumVisit& visit) {
    // As the chart counts each record: values out of range count as nothing drawn.
    QString sql =
        QStringLiteral("SELECT %1 AS day, (usr_break <> 0 OR percent < 99.0) AS short, count(*), "
                       "sum(CASE WHEN level_stop >= 0 AND level_stop <= ? THEN level_stop "
                       "ELSE 0 END), "
                       "sum(CAST(correct AS DOUBLE PRECISION) * 100 / total), "
                       "sum(CASE WHEN avg_time >= 0 AND avg_time < 3600 THEN avg_time ELSE 0 END) "
                       "FROM training WHERE person_id = ? AND total > 0 "
                       "AND start_time >= -3e6 AND start_time <= 3e6")
            .arg(day);
    const RangeFilter in = InRange(range, day);
    sql += in.sql + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2");
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(maxLevel);
    q.addBindValue(personId);
    for (const QVariant& value : in.values)
        q.addBindValue(value);
    if (!q.exec()) return false;
    while (q.next())
        visit({q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toInt(),
               q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()});
    return !q.lastError().isValid();
}

} // namespace

bool HostStore::ChartDays(qint64 given, const DateRange& range, int maxLevel,
                          const DaySumVisit& visit) {
    if (!available_ || !MayRead()) return false;
    const qint64 personId = ServerId(given);
    // Trainings not in the store yet are counted by the caller from each record.
    if (personId <= 0) return false;
    QSqlQuery q(db_);
    if (ReadChartDays(q, DayOfStart(), personId, range, maxLevel, visit)) return true;
    ReadFailed(q.lastError());
    return false;
}

DaySumReader HostStore::ChartDaysElsewhere(qint64 given, const DateRange& range, int maxLevel) {
    if (!CanReadPages(given)) return {};
    return [connection = connection_, day = DayOfStart(), personId = ServerId(given), range,
            maxLevel](const DaySumVisit& visit) {
        static std::atomic<int> made{0};
        const QString name = QStringLiteral("%1-chart-%2").arg(connection).arg(made++);
        bool read = false;
        {
            // A connection of this thread's own, made like the store's.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(connection, name);
            if (db.open()) {
                QSqlQuery q(db);
                read = ReadChartDays(q, day, personId, range, maxLevel, visit);
            }
        }
        QSqlDatabase::removeDatabase(name);
        return read;
    };
}

QString HostStore::RangeSql(const DateRange& range, QVariantList& values) const {
    const RangeFilter in = InRange(range, DayOfStart());
    values = in.values;
    return in.sql;
}

QString HostStore::DayOfStart() const {
    // The day as DateTimeFromDays takes it: the whole part, toward zero also before the epoch.
    return dialect_->Engine() == StoreLocation::Engine::PostgreSQL
               ? QStringLiteral("trunc(start_time)")
               : QStringLiteral("CAST(start_time AS INTEGER)");
}

bool HostStore::CanReadPages(qint64 given) {
    return available_ && MayRead() && ServerId(given) > 0;
}

int HostStore::StoredTrainingCount(qint64 given, const DateRange& range) {
    if (!CanReadPages(given)) return -1;
    const RangeFilter in = InRange(range, DayOfStart());
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT count(*) FROM training WHERE person_id = ?") + in.sql);
    q.addBindValue(ServerId(given));
    for (const QVariant& value : in.values)
        q.addBindValue(value);
    if (!q.exec() || !q.next()) {
        ReadFailed(q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

bool HostStore::StoredTrainings(qint64 given, const DateRange& range, const TrainingOrder& order,
                                int offset, int limit, QList<TrainingRecord>& page) {
    page.clear();
    if (!CanReadPages(given)) return false;
    const RangeFilter in = InRange(range, DayOfStart());
    const QString way = order.descending ? QStringLiteral(" DESC") : QString();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // The page's rows found first, from the index that holds every number sorted
    // by: the rows themselves (a few kilobytes each) are read for the page alone.
    const QString by = QStringLiteral("%1%2, id%2").arg(OrderValue(order.key, IsServer()), way);
    q.prepare(QStringLiteral("SELECT %1 FROM training WHERE id IN (SELECT id FROM training "
                             "WHERE person_id = ?%2 ORDER BY %3 LIMIT ? OFFSET ?) ORDER BY %3")
                  .arg(TrainingRow::Columns(), in.sql, by));
    q.addBindValue(ServerId(given));
    for (const QVariant& value : in.values)
        q.addBindValue(value);
    q.addBindValue(limit);
    q.addBindValue(offset);
    if (!q.exec()) {
        ReadFailed(q.lastError());
        return false;
    }
    while (q.next())
        page.append(TrainingRow::Read(q));
    if (q.lastError().isValid()) {
        ReadFailed(q.lastError());
        page.clear();
        return false;
    }
    return true;
}

int HostStore::StoredBefore(qint64 given, const DateRange& range, const TrainingOrder& order,
                            const TrainingRecord& training, bool inStore) {
    if (!CanReadPages(given)) return -1;
    const RangeFilter in = InRange(range, DayOfStart());
    const QString value = OrderValue(order.key, IsServer());
    const QString before = order.descending ? QStringLiteral(">") : QStringLiteral("<");
    // Those of a value before it, then those of its value received before it: each
    // a range of the start's index when sorted by the start. A training not in the
    // store counts as received after all in it.
    // (Never itself: a value that came back rounded would count it.)
    const QString rows =
        QStringLiteral("SELECT count(*) FROM training WHERE person_id = ?%1%2 AND ")
            .arg(in.sql, inStore ? QStringLiteral(" AND id <> ?") : QString());
    QString sql = QStringLiteral("SELECT (%1%2 %3 ?)").arg(rows, value, before);
    if (inStore)
        sql += QStringLiteral(" + (%1%2 = ? AND id %3 ?)").arg(rows, value, before);
    else if (!order.descending)
        sql += QStringLiteral(" + (%1%2 = ?)").arg(rows, value);
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(sql);
    const QVariant bound = OrderBinding(order.key, training);
    auto bindRows = [&] {
        q.addBindValue(ServerId(given));
        for (const QVariant& v : in.values)
            q.addBindValue(v);
        if (inStore) q.addBindValue(training.id);
        q.addBindValue(bound);
    };
    bindRows();
    if (inStore) {
        bindRows();
        q.addBindValue(training.id);
    } else if (!order.descending) {
        bindRows();
    }
    if (!q.exec() || !q.next()) {
        ReadFailed(q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

QList<TrainingRecord> HostStore::UnsentTrainings(qint64 given, const DateRange& range) {
    QList<TrainingRecord> unsent;
    QSet<QString> seen;
    for (const TrainingRecord& t : KeptTrainings(given, range)) {
        // Sent meanwhile, or journaled and held both: shown once, from the store.
        if (seen.contains(t.key) || HoldsTraining(given, t.key)) continue;
        seen.insert(t.key);
        unsent.append(t);
    }
    return unsent;
}

bool HostStore::HoldsTraining(qint64 given, const QString& key) {
    if (!CanReadPages(given) || key.isEmpty()) return false;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT 1 FROM training WHERE person_id = ? AND uuid = ?"));
    q.addBindValue(ServerId(given));
    q.addBindValue(key);
    if (!q.exec()) {
        ReadFailed(q.lastError());
        return false;
    }
    return q.next();
}
