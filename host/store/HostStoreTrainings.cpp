// SPDX-License-Identifier: GPL-3.0-or-later
// The store's trainings, each person's settings and the notes on trainings.
#include "host/store/HostStore.h"

#include "host/records/DateRange.h"
#include "host/store/JournalSending.h"
#include "host/store/TrainingJson.h"
#include "host/store/TrainingRow.h"

#include <QSet>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

// Stores and reads trainings, settings and training notes, joining the database with what has not
// reached it yet. On a server a change goes to the journal under the person's name and is sent
// from there; if the journal does not take it, it is written directly. A training that fails both
// ways stays in held_. Reads merge journal and held trainings with stored ones by key, and fall
// back on history_ and known_ when the database cannot be read. Settings and notes carry the
// version they were based on, so that a change made elsewhere shows as a conflict.
bool HostStore::SendTraining(QSqlQuery& q, qint64 id, const QString& name, TrainingRecord& record) {
    const qint64 stored = StoredPersonId(q, id, name);
    return stored > 0 && TrainingRow::Insert(q, stored, record);
}

// Stored means the row is in the database, Journaled that it waits in the journal, Held that it is
// in memory only.
StoreOutcome HostStore::AddTraining(qint64 personId, TrainingRecord& record) {
    if (!available_) return StoreOutcome::NotStored;
    // The key has to exist before the record is serialised: sentIds_ and the merging in Trainings
    // recognise the training by it.
    if (record.key.isEmpty()) record.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString name = NameOf(personId);
    if (IsServer() && !name.isEmpty()) {
        StoreJournal::Row row;
        row.kind = StoreJournal::Kind::Training;
        row.person = name;
        row.body = QString::fromUtf8(TrainingJson::Write(record));
        if (Journal(row)) {
            // Sending is left to the callback, so the outcome here is Journaled and record.id is
            // not set.
            if (sendElsewhere_) {
                sendElsewhere_();
                return StoreOutcome::Journaled;
            }
            Flush();
            // Flush may have stopped before this row or had it refused; only a key in sentIds_
            // proves that it arrived.
            if (!sentIds_.contains(record.key)) return StoreOutcome::Journaled;
            record.id = sentIds_.value(record.key);
            return StoreOutcome::Stored;
        }
        // No journal: straight to the server, if it takes it now.
    }
    if (Write([&](QSqlQuery& q) { return SendTraining(q, personId, name, record); }))
        return StoreOutcome::Stored;
    held_.append({personId, name, record});
    return StoreOutcome::Held;
}

// Takes the id as it is, without ServerId, so a local id finds nothing. A failed query gives an
// empty list as well.
QStringList HostStore::TrainingKeys(qint64 personId) {
    QStringList keys;
    if (!available_ || !MayRead()) return keys;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT uuid FROM training WHERE person_id = ?"));
    q.addBindValue(personId);
    if (!q.exec()) return keys;
    while (q.next())
        keys << q.value(0).toString();
    return keys;
}

QList<TrainingRecord> HostStore::Trainings(qint64 given) {
    if (!available_) return {};
    const QString name = NameOf(given);
    // Read before the server: a row sent meanwhile is then found there, not missed.
    QList<TrainingRecord> kept;
    if (IsServer() && !name.isEmpty())
        for (const auto state : {StoreJournal::State::Waiting, StoreJournal::State::SetAside})
            for (const StoreJournal::Row& row : journal_.Rows(binding_, state, name))
                if (row.kind == StoreJournal::Kind::Training) kept.append(row.Training());
    // The name is compared too, because a training may have been held under a local id while the
    // person is now asked for by the server's id.
    for (const HeldTraining& h : held_)
        if (h.personId == given || (!name.isEmpty() && h.name == name)) kept.append(h.record);
    const qint64 personId = ServerId(given);
    // The last reading is the starting value and stays the answer when the server cannot be read.
    QList<TrainingRecord> list = history_.value(personId);
    if (MayRead() && personId > 0) {
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT %1 FROM training WHERE person_id = ? ORDER BY received, id")
                .arg(TrainingRow::Columns()));
        q.addBindValue(personId);
        if (q.exec()) {
            list.clear();
            while (q.next())
                list.append(TrainingRow::Read(q));
            if (IsServer()) history_[personId] = list;
        } else {
            ReadFailed(q.lastError());
        }
    }
    // A training can be both stored and kept, for instance when it was sent between the two reads.
    // With k1 stored and k1 and k2 kept, only k2 is appended, after the stored rows whatever its
    // date.
    QSet<QString> there;
    for (const TrainingRecord& r : list)
        there.insert(r.key);
    for (const TrainingRecord& r : kept)
        if (!there.contains(r.key)) list.append(r);
    return list;
}

// On a server an empty history still counts as read, since the entry exists; this tells "no
// trainings" from "not known".
bool HostStore::TrainingsRead(qint64 given) {
    if (!available_) return false;
    // What a server gave is kept as its last reading.
    return !IsServer() || history_.contains(ServerId(given));
}

// Judged by the journal alone: the key is in neither the waiting nor the set-aside rows. A refused
// training therefore counts as not delivered.
bool HostStore::Delivered(qint64 given, const QString& key) {
    const QString name = NameOf(given);
    if (!IsServer() || name.isEmpty() || !journal_.IsOpen()) return false;
    for (const auto state : {StoreJournal::State::Waiting, StoreJournal::State::SetAside})
        for (const StoreJournal::Row& row : journal_.Rows(binding_, state, name))
            if (row.kind == StoreJournal::Kind::Training && row.Training().key == key) return false;
    return true;
}

QList<TrainingRecord> HostStore::TrainingsBetween(qint64 personId, const QDate& from,
                                                  const QDate& to) {
    return TrainingsIn(Trainings(personId), DateRange{from, to});
}

QString HostStore::Settings(qint64 given) {
    if (!available_) return {};
    const QString name = NameOf(given);
    if (IsServer() && !name.isEmpty()) {
        const QList<StoreJournal::Row> waiting =
            journal_.Rows(binding_, StoreJournal::State::Waiting, name);
        // Walked from the end, so the last waiting settings win over earlier ones and over the
        // server's, which are older until the journal is sent.
        for (auto row = waiting.rbegin(); row != waiting.rend(); ++row)
            if (row->kind == StoreJournal::Kind::Settings) return row->body;
    }
    const qint64 id = ServerId(given);
    if (MayRead() && id > 0) {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT settings, settings_version FROM person WHERE id = ?"));
        q.addBindValue(id);
        if (q.exec()) {
            KnownSettings read;
            if (q.next()) read = {q.value(0).toString(), q.value(1).toLongLong()};
            // Kept by name rather than id, so the entry still fits when a local id gives way to
            // the server's.
            known_[name] = read;
            return read.text;
        }
        ReadFailed(q.lastError());
    }
    return known_.value(name).text;
}

bool HostStore::SetSettings(qint64 given, const QString& settings) {
    if (!available_) return false;
    const QString name = NameOf(given);
    const auto known = known_.constFind(name);
    // Unchanged here: nothing is written, so a change made elsewhere stays.
    if (known != known_.cend() && known->text == settings) {
        // The text is the same here, but the version may have moved on elsewhere. That is only
        // reported, once per name, and the call still succeeds.
        if (MayRead() && known->version >= 0) {
            QSqlQuery q(db_);
            q.prepare(QStringLiteral("SELECT settings_version FROM person WHERE id = ?"));
            q.addBindValue(ServerId(given));
            if (q.exec() && q.next() && q.value(0).toLongLong() != known->version &&
                !changedElsewhere_.contains(name))
                changedElsewhere_ << name;
        }
        return true;
    }
    // -1 means that the version is not known.
    qint64 base = known == known_.cend() ? -1 : known->version;
    // Taken once, so the journal row and a direct write carry the same time.
    const QDateTime made = QDateTime::currentDateTimeUtc();
    if (base < 0 && MayRead()) {
        // Never read here: over the version there now.
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT settings_version FROM person WHERE id = ?"));
        q.addBindValue(ServerId(given));
        if (q.exec() && q.next()) base = q.value(0).toLongLong();
    }
    if (IsServer() && !name.isEmpty()) {
        StoreJournal::Row row;
        row.kind = StoreJournal::Kind::Settings;
        row.person = name;
        row.body = settings;
        row.base = base;
        row.made = made;
        if (Journal(row)) {
            // A write is expected to raise the version by one: from base 4 the settings are
            // remembered as version 5. An unknown base stays -1, so the next change asks for the
            // version again.
            known_[name] = {settings, base >= 0 ? base + 1 : -1};
            Send();
            return true;
        }
    }
    const qint64 id = ServerId(given);
    bool conflict = false;
    // A conflict makes the function return false, so Write does not count it as done, and known_
    // keeps the old text and version.
    if (id > 0 && Write([&](QSqlQuery& q) {
            return JournalSending::WriteSettings(q, id, settings, base, made, &conflict) &&
                   !conflict;
        })) {
        known_[name] = {settings, base >= 0 ? base + 1 : -1};
        return true;
    }
    if (conflict && !changedElsewhere_.contains(name)) changedElsewhere_ << name;
    return false;
}

QString HostStore::TrainingNote(qint64 trainingId) {
    if (!available_ || !MayRead()) return {};
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT note FROM training WHERE id = ?"));
    q.addBindValue(trainingId);
    if (!q.exec() || !q.next()) return {};
    return q.value(0).toString();
}

// The note is addressed by the training's uuid, not its row id, and based on the note_version read
// here. An unchanged note returns true with nothing written.
bool HostStore::SetTrainingNote(qint64 trainingId, const QString& note) {
    if (!available_) return false;
    QString key;
    qint64 version = -1;
    QString person;
    if (MayRead()) {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT t.uuid, t.note_version, t.note, p.name FROM training t "
                                 "JOIN person p ON p.id = t.person_id WHERE t.id = ?"));
        q.addBindValue(trainingId);
        if (q.exec() && q.next()) {
            if (q.value(2).toString() == note) return true;
            key = q.value(0).toString();
            version = q.value(1).toLongLong();
            person = q.value(3).toString();
        }
    } else {
        // Without a database to read, the key comes from the last readings. version then stays -1
        // and person stays empty.
        for (auto list = history_.cbegin(); list != history_.cend() && key.isEmpty(); ++list)
            for (const TrainingRecord& r : *list)
                if (r.id == trainingId) key = r.key;
    }
    if (key.isEmpty()) return false;
    if (IsServer()) {
        StoreJournal::Row row;
        row.kind = StoreJournal::Kind::Note;
        row.person = person;
        row.body = note;
        row.ref = key;
        row.base = version;
        if (Journal(row)) {
            Send();
            return true;
        }
    }
    bool conflict = false;
    const bool ok = Write([&](QSqlQuery& q) {
        return JournalSending::WriteNote(q, key, note, version, &conflict) && !conflict;
    });
    if (conflict && !changedElsewhere_.contains(person)) changedElsewhere_ << person;
    return ok;
}

// Gathers the same journal and held trainings as Trainings does, limited to the range. They come
// out by source, not by time, and are not checked against the store.
QList<TrainingRecord> HostStore::KeptTrainings(qint64 given, const DateRange& range) {
    const QString name = NameOf(given);
    QList<TrainingRecord> kept;
    if (IsServer() && !name.isEmpty())
        for (const auto state : {StoreJournal::State::Waiting, StoreJournal::State::SetAside})
            for (const StoreJournal::Row& row : journal_.Rows(binding_, state, name))
                if (row.kind == StoreJournal::Kind::Training && range.Contains(row.Training()))
                    kept.append(row.Training());
    for (const HeldTraining& h : held_)
        if ((h.personId == given || (!name.isEmpty() && h.name == name)) &&
            range.Contains(h.record))
            kept.append(h.record);
    return kept;
}

// Visits trainings in order of start without building the whole list. False means the read failed,
// possibly after some trainings were already visited.
bool HostStore::ForEachTraining(qint64 given, const DateRange& range,
                                const std::function<void(const TrainingRecord&)>& visit) {
    if (!available_) return false;
    auto byStart = [](const TrainingRecord& a, const TrainingRecord& b) {
        return a.startTime < b.startTime;
    };
    // What is not in the store yet (journaled or held) is few: it is merged in by its start.
    QList<TrainingRecord> kept = KeptTrainings(given, range);
    std::stable_sort(kept.begin(), kept.end(), byStart);
    QSet<QString> seen;
    auto next = kept.cbegin();
    // Before each stored training, the kept ones that started earlier are visited: kept 10:00 and
    // 12:00 with stored 11:00 gives 10, 11, 12. The comparison is strict, so a kept copy with the
    // same start waits until the stored one has put its key in seen, and is then skipped.
    auto give = [&](const TrainingRecord& t) {
        // The SQL has already chosen the period, but the rows from history_ come through here
        // unfiltered.
        if (!range.Contains(t)) return;
        for (; next != kept.cend() && byStart(*next, t); ++next)
            if (!seen.contains(next->key)) visit(*next);
        seen.insert(t.key);
        visit(t);
    };
    const qint64 personId = ServerId(given);
    bool read = true;
    if (MayRead() && personId > 0) {
        QSqlQuery q(db_);
        // Forward only: SQLite steps through the rows, and the PostgreSQL driver
        // fetches them one at a time instead of the whole result at once.
        q.setForwardOnly(true);
        // The period chosen in SQL too, by the start's index: a week of a long
        // history reads a week.
        QVariantList values;
        // RangeSql fills values for the placeholders in its text. They stand after the person's,
        // so they must be bound after it.
        const QString in = RangeSql(range, values);
        q.prepare(QStringLiteral("SELECT %1 FROM training WHERE person_id = ?%2 "
                                 "ORDER BY start_time, id")
                      .arg(TrainingRow::Columns(), in));
        q.addBindValue(personId);
        for (const QVariant& value : values)
            q.addBindValue(value);
        read = q.exec();
        while (read && q.next())
            give(TrainingRow::Read(q));
        // next() also returns false on an error, so the end of the rows alone does not prove a
        // complete read.
        if (read && q.lastError().isValid()) read = false;
        if (!read) ReadFailed(q.lastError());
    } else {
        // The last reading is in order of receipt, so it is sorted by start before the merge,
        // which relies on that order.
        QList<TrainingRecord> last = history_.value(personId);
        std::stable_sort(last.begin(), last.end(), byStart);
        for (const TrainingRecord& t : last)
            give(t);
    }
    // What remains started no earlier than the last stored training, or there were no stored ones
    // at all.
    for (; next != kept.cend(); ++next)
        if (!seen.contains(next->key)) visit(*next);
    return read;
}
