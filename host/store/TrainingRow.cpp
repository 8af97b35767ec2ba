#include "host/store/TrainingRow.h"

#include "host/store/StoreDialect.h"

#include <QDateTime>
#include <QVariant>

namespace {

// Written in this order; read back with the row id and the key before them.
constexpr const char* kTrainingColumns =
    "received, start_time, work_time, pause_time, host_param1, host_param2, level_start,"
    " level_stop, correct, incorrect, total, time_exp, pauses, sound_repeats, corrections,"
    " score, min_time, max_time, avg_time, script, props, percent, usr_break, workstation, note";
constexpr int kTrainingColumnCount = 25;

} // namespace

QString TrainingRow::Columns() {
    return QStringLiteral("id, uuid, ") + QLatin1String(kTrainingColumns);
}

QString TrainingRow::ColumnsWithoutNote() {
    QString columns = Columns();
    columns.chop(int(sizeof "note") - 1);
    return columns + QStringLiteral("'' AS note");
}

bool TrainingRow::Insert(QSqlQuery& q, qint64 personId, TrainingRecord& r) {
    // Without a note the column is left to its default: a home role may not write it.
    const bool withNote = !r.note.isEmpty();
    QString columns = QLatin1String(kTrainingColumns);
    if (!withNote) columns.chop(int(sizeof ", note") - 1);
    QString marks = QStringLiteral("?, ?");
    for (int i = 0; i < kTrainingColumnCount - (withNote ? 0 : 1); ++i)
        marks += QStringLiteral(", ?");
    // A record sent before (its answer lost on the way) is there already: that row counts.
    q.prepare(QStringLiteral("INSERT INTO training (person_id, uuid, %1) VALUES (%2) "
                             "ON CONFLICT (uuid) DO NOTHING RETURNING id")
                  .arg(columns, marks));
    q.addBindValue(personId);
    q.addBindValue(r.key);
    q.addBindValue(r.received.toString(Qt::ISODateWithMs));
    for (const QVariant& v : {QVariant(r.startTime),
                              QVariant(r.workTime),
                              QVariant(r.pauseTime),
                              QVariant(r.hostParam1),
                              QVariant(r.hostParam2),
                              QVariant(r.levelStart),
                              QVariant(r.levelStop),
                              QVariant(r.correct),
                              QVariant(r.incorrect),
                              QVariant(r.total),
                              QVariant(r.timeExp),
                              QVariant(r.pauses),
                              QVariant(r.soundRepeats),
                              QVariant(r.corrections),
                              QVariant(r.score),
                              QVariant(r.minTime),
                              QVariant(r.maxTime),
                              QVariant(r.avgTime),
                              QVariant(StoreDialect::Text(r.script)),
                              QVariant(StoreDialect::Text(r.props)),
                              QVariant(r.percent),
                              QVariant(r.usrBreak ? 1 : 0),
                              QVariant(StoreDialect::Text(r.workstation))})
        q.addBindValue(v);
    if (withNote) q.addBindValue(r.note);
    if (!q.exec()) return false;
    if (q.next()) {
        r.id = q.value(0).toLongLong();
        return true;
    }
    q.prepare(QStringLiteral("SELECT id FROM training WHERE uuid = ?"));
    q.addBindValue(r.key);
    if (!q.exec() || !q.next()) return false;
    r.id = q.value(0).toLongLong();
    return true;
}

TrainingRecord TrainingRow::Read(const QSqlQuery& q) {
    TrainingRecord r;
    int c = 0;
    auto next = [&] { return q.value(c++); };
    r.id = next().toLongLong();
    r.key = next().toString();
    r.received = QDateTime::fromString(next().toString(), Qt::ISODateWithMs);
    r.startTime = next().toDouble();
    r.workTime = next().toDouble();
    r.pauseTime = next().toDouble();
    r.hostParam1 = next().toInt();
    r.hostParam2 = next().toInt();
    r.levelStart = next().toInt();
    r.levelStop = next().toInt();
    r.correct = next().toInt();
    r.incorrect = next().toInt();
    r.total = next().toInt();
    r.timeExp = next().toInt();
    r.pauses = next().toInt();
    r.soundRepeats = next().toInt();
    r.corrections = next().toInt();
    r.score = next().toDouble();
    r.minTime = next().toDouble();
    r.maxTime = next().toDouble();
    r.avgTime = next().toDouble();
    r.script = next().toString();
    r.props = next().toString();
    r.percent = next().toDouble();
    r.usrBreak = next().toInt() != 0;
    r.workstation = next().toString();
    r.note = next().toString();
    return r;
}
