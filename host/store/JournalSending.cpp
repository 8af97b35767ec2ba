// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/JournalSending.h"

#include "host/store/StoreDialect.h"
#include "host/store/TrainingRow.h"

#include <QVariant>

// Drains the waiting journal rows of one binding into the store: SendWaiting walks them, Send
// turns each into SQL by its kind, and the outcome decides whether the row is marked sent, set
// aside or left waiting. Results travel on two channels: the bool tells whether the statements
// worked, while `conflict` tells that a newer value was found, which is no SQL error. A name
// lookup gives 0 both for an unknown name and for a failed query, so callers test for ids above 0.
// The helpers share one QSqlQuery, and preparing a statement drops the previous result, so values
// are read out first.
qint64 JournalSending::IdByName(QSqlQuery& q, const QString& name) {
    q.prepare(QStringLiteral("SELECT id FROM person WHERE name = ?"));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

qint64 JournalSending::PersonId(QSqlQuery& q, const QString& name) {
    // On a server another host may have removed or added them meanwhile: the
    // name is the person there.
    if (const qint64 there = IdByName(q, name); there > 0) return there;
    // A lookup that failed also lands here, and the insert then decides the outcome. RETURNING
    // hands back the new id as a result row, so next() has to succeed before it is read.
    q.prepare(QStringLiteral("INSERT INTO person (name) VALUES (?) RETURNING id"));
    q.addBindValue(StoreDialect::Text(name));
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

bool JournalSending::WriteSettings(QSqlQuery& q, qint64 personId, const QString& settings,
                                   qint64 base, const QDateTime& made, bool* conflict) {
    *conflict = false;
    q.prepare(QStringLiteral("SELECT settings_version, settings_changed, settings FROM person "
                             "WHERE id = ?"));
    q.addBindValue(personId);
    if (!q.exec()) return false;
    if (!q.next()) return true; // removed meanwhile: nothing to keep them for
    const qint64 version = q.value(0).toLongLong();
    const QDateTime there = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
    // Equal text counts as done whatever the versions. A row sent again after its commit (base 4,
    // stored version now 5, same text) therefore ends without a conflict and without raising the
    // version once more.
    if (q.value(2).toString() == settings) return true;
    // Read before: over that version only. Never read (the server away since the
    // start): over a change made before this one only.
    if (base >= 0 ? version != base : there.isValid() && there > made) {
        *conflict = true;
        return true;
    }
    // The version just read is repeated in the WHERE clause. If another host moves it from 4 to 5
    // after the SELECT, no row matches, numRowsAffected() is 0 and that counts as a conflict.
    q.prepare(QStringLiteral("UPDATE person SET settings = ?, settings_changed = ?, "
                             "settings_version = settings_version + 1 "
                             "WHERE id = ? AND settings_version = ?"));
    q.addBindValue(StoreDialect::Text(settings));
    // Written in UTC and parsed by the same format above, so hosts in different time zones compare
    // the same instants.
    q.addBindValue(made.toUTC().toString(Qt::ISODateWithMs));
    q.addBindValue(personId);
    q.addBindValue(version);
    if (!q.exec()) return false;
    *conflict = q.numRowsAffected() != 1;
    return true;
}

bool JournalSending::WriteNote(QSqlQuery& q, const QString& key, const QString& note, qint64 base,
                               bool* conflict) {
    *conflict = false;
    q.prepare(QStringLiteral("SELECT note_version, note FROM training WHERE uuid = ?"));
    q.addBindValue(key);
    if (!q.exec()) return false;
    if (!q.next()) return true; // removed with its person meanwhile
    const qint64 version = q.value(0).toLongLong();
    if (q.value(1).toString() == note) return true;
    // A base of 3 against a stored 5 is a conflict and leaves the stored note as it is.
    if (base >= 0 && version != base) {
        *conflict = true;
        return true;
    }
    q.prepare(QStringLiteral("UPDATE training SET note = ?, note_version = note_version + 1 "
                             "WHERE uuid = ? AND note_version = ?"));
    q.addBindValue(StoreDialect::Text(note));
    q.addBindValue(key);
    q.addBindValue(version);
    if (!q.exec()) return false;
    *conflict = q.numRowsAffected() != 1;
    return true;
}

bool JournalSending::Send(const StoreJournal::Row& row, bool* conflict, QSqlError* error,
                          qint64* trainingId) {
    QSqlQuery q(db_);
    *conflict = false;
    // Only runs the row's statements; opening and ending a transaction is left to the code below,
    // so both paths can share it.
    auto work = [&] {
        switch (row.kind) {
        case StoreJournal::Kind::Training: {
            TrainingRecord record = row.Training();
            switch (TrainingRow::InsertFor(q, row.person, record)) {
            case TrainingRow::ByName::Stored:
                *trainingId = record.id;
                return true;
            case TrainingRow::ByName::Failed:
                return false;
            case TrainingRow::ByName::NoPerson:
                // Leaves the inner switch only, so control goes on to PersonId and a second try at
                // the insert.
                break;
            }
            // New on this store (added while it was away, or removed there meanwhile).
            const qint64 person = PersonId(q, row.person);
            if (person <= 0 || !TrainingRow::Insert(q, person, record)) return false;
            *trainingId = record.id;
            return true;
        }
        case StoreJournal::Kind::Settings: {
            const qint64 person = PersonId(q, row.person);
            // The test on `person` keeps settings from being looked up under id 0 when PersonId
            // failed.
            return person > 0 && WriteSettings(q, person, row.body, row.base, row.made, conflict);
        }
        case StoreJournal::Kind::Note:
            return WriteNote(q, row.ref, row.body, row.base, conflict);
        }
        return false;
    };
    // A training is one statement after its person, who may stay alone: no
    // transaction around it, two round trips the fewer. Settings and notes read
    // their version first: a transaction.
    if (row.kind == StoreJournal::Kind::Training) {
        if (work()) return true;
        *error = q.lastError();
        return false;
    }
    // The chain stops at its first false step. A conflict ends it before COMMIT, and the ROLLBACK
    // then also undoes a person that PersonId inserted for these settings.
    if (q.exec(QStringLiteral("BEGIN")) && work() && !*conflict && q.exec(QStringLiteral("COMMIT")))
        return true;
    *error = q.lastError();
    // Runs on a second query, after the error has been copied. Its own result is ignored, since
    // there is nothing to roll back when BEGIN itself failed.
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    return false;
}

JournalSending::Report JournalSending::SendWaiting() {
    Report report;
    for (const StoreJournal::Row& row : journal_.Rows(binding_, StoreJournal::State::Waiting)) {
        bool conflict = false;
        QSqlError error;
        qint64 trainingId = 0;
        if (Send(row, &conflict, &error, &trainingId)) {
            if (row.kind == StoreJournal::Kind::Training)
                report.trainingIds.insert(row.Training().key, trainingId);
            // A host killed right here sends the row again: the server keeps it once.
            journal_.MarkSent(row.uuid);
            ++report.sent;
            continue;
        }
        // Has to come before the error is classified: a conflict arises from statements that ran,
        // so `error` says nothing about it.
        if (conflict) {
            journal_.SetAside(row.uuid,
                              QStringLiteral("Ustawienia zmieniono na innym stanowisku."));
            ++report.setAside;
            if (!report.changedElsewhere.contains(row.person))
                report.changedElsewhere << row.person;
            continue;
        }
        // This row is not touched, so it stays waiting with those after it. If two of five rows
        // were sent and the third meets this, `sent` is 2 and three remain.
        if (errors_.IsServerAway(error)) {
            report.stopped = true;
            report.error = error;
            return report;
        }
        const QString reason = errors_.Refusal(error);
        journal_.SetAside(row.uuid, reason);
        ++report.setAside;
        // Reasons are listed once while `setAside` counts rows: three rows refused for one reason
        // give 3 and a single entry.
        if (!report.refusals.contains(reason)) report.refusals << reason;
    }
    return report;
}
