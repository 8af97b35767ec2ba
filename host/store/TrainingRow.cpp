// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/TrainingRow.h"

#include "host/store/StoreDialect.h"

#include <QDateTime>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

namespace {

// Written in this order; read back with the row id and the key before them.
constexpr const char* kTrainingColumns =
    "received, start_time, work_time, pause_time, host_param1, host_param2, level_start,"
    " level_stop, correct, incorrect, total, time_exp, pauses, sound_repeats, corrections,"
    " score, min_time, max_time, avg_time, script, props, percent, usr_break, workstation, note";
// Must equal the number of names in kTrainingColumns, for the question marks are counted from it.
// A new column needs this number, the list, BindValues() and Read() changed together.
constexpr int kTrainingColumnCount = 25;

} // namespace

// The id is value 0 and the key value 1, so the 25 listed columns are values 2 to 26.
QString TrainingRow::Columns() {
    return QStringLiteral("id, uuid, ") + QLatin1String(kTrainingColumns);
}

QString TrainingRow::ColumnsWithoutNote() {
    QString columns = Columns();
    // Chops 4 characters, as sizeof counts the closing zero too (5 - 1). The comma and space
    // before the name stay and lead on to the replacement, so this works only while note is the
    // last column.
    columns.chop(int(sizeof "note") - 1);
    return columns + QStringLiteral("'' AS note");
}

namespace {

// The columns written for `r`: without a note the column is left to its
// default, which a home role may not write.
QString WrittenColumns(const TrainingRecord& r) {
    QString columns = QLatin1String(kTrainingColumns);
    // Here the comma goes as well, 6 characters in all, so the list ends at workstation and no
    // comma is left before the closing bracket.
    if (r.note.isEmpty()) columns.chop(int(sizeof ", note") - 1);
    return columns;
}

// Drops the note under the same condition as WrittenColumns() and BindValues(): 25 with a note, 24
// without. If the three disagreed, the statement and its values would not match.
int WrittenCount(const TrainingRecord& r) {
    return kTrainingColumnCount - (r.note.isEmpty() ? 1 : 0);
}

// The columns' values of `r` after its person and key, in the order of WrittenColumns.
void BindValues(QSqlQuery& q, const TrainingRecord& r) {
    // Stored as text with milliseconds, the form Read() parses back.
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
    // Last, as in the column list, and bound only when WrittenColumns() kept the column.
    if (!r.note.isEmpty()) q.addBindValue(r.note);
}

// Marks(3) gives "?, ?, ?".
QString Marks(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// After an insert that returned nothing: the row already there under the key.
bool FoundByKey(QSqlQuery& q, TrainingRecord& r) {
    // Reuses the caller's query, so the result of the insert is gone afterwards. False means
    // either a failed query or no such row; InsertFor() tells them apart by the query's last
    // error.
    q.prepare(QStringLiteral("SELECT id FROM training WHERE uuid = ?"));
    q.addBindValue(r.key);
    if (!q.exec() || !q.next()) return false;
    r.id = q.value(0).toLongLong();
    return true;
}

} // namespace

bool TrainingRow::Insert(QSqlQuery& q, qint64 personId, TrainingRecord& r) {
    // A record sent before (its answer lost on the way) is there already: that row counts.
    q.prepare(QStringLiteral("INSERT INTO training (person_id, uuid, %1) VALUES (%2) "
                             "ON CONFLICT (uuid) DO NOTHING RETURNING id")
                  .arg(WrittenColumns(r), Marks(WrittenCount(r) + 2)));
    // The person and the key are the 2 added to the count above: 27 marks with a note, 26 without.
    // The binding order must follow the column order, because the marks carry no names.
    q.addBindValue(personId);
    q.addBindValue(r.key);
    BindValues(q, r);
    if (!q.exec()) return false;
    // A conflict on the key inserts nothing and returns no row, though the statement itself
    // succeeds; the id then has to be looked up.
    if (q.next()) {
        r.id = q.value(0).toLongLong();
        return true;
    }
    return FoundByKey(q, r);
}

TrainingRow::ByName TrainingRow::InsertFor(QSqlQuery& q, const QString& name, TrainingRecord& r) {
    // The person found in the same statement: one round trip where there is one.
    q.prepare(QStringLiteral("INSERT INTO training (person_id, uuid, %1) SELECT id, %2 FROM person "
                             "WHERE name = ? ON CONFLICT (uuid) DO NOTHING RETURNING id")
                  .arg(WrittenColumns(r), Marks(WrittenCount(r) + 1)));
    // Only the key is added to the count here, as person_id comes from the selected row and not
    // from a mark.
    q.addBindValue(r.key);
    BindValues(q, r);
    // Bound after all the others because its mark stands in the WHERE clause, behind the list of
    // values.
    q.addBindValue(StoreDialect::Text(name));
    if (!q.exec()) return ByName::Failed;
    if (q.next()) {
        r.id = q.value(0).toLongLong();
        return ByName::Stored;
    }
    // No row came back either because the key is stored already or because nobody has the name.
    // The key is looked up first, so a record sent twice counts as stored even if the person has
    // been renamed in between.
    if (FoundByKey(q, r)) return ByName::Stored;
    return q.lastError().isValid() ? ByName::Failed : ByName::NoPerson;
}

// Takes the values by position, each next() moving one column on, so the lines must keep the order
// of Columns(). One line left out or swapped would shift values into wrong fields without an
// error. A selection with ColumnsWithoutNote() fits too, since its empty text holds the last
// place.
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
