// SPDX-License-Identifier: GPL-3.0-or-later
// The store's people: who trains, and who was chosen last.
#include "host/store/HostStore.h"

#include "host/records/PersonName.h"
#include "host/store/JournalSending.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// A person's columns, in the order PersonRow reads them.
const QString kPersonColumns = QStringLiteral("id, name, note, identifier, birth_date");

// Values are taken by index, so a query must select kPersonColumns and nothing before it. An empty
// birth_date gives an invalid QDate, which stands for no date.
Person PersonRow(const QSqlQuery& q) {
    Person p;
    p.id = q.value(0).toLongLong();
    p.name = q.value(1).toString();
    p.note = q.value(2).toString();
    p.identifier = q.value(3).toString();
    p.birthDate = QDate::fromString(q.value(4).toString(), Qt::ISODate);
    return p;
}

// Binds four positional values in the order name, note, identifier, birth_date; the SQL of both
// callers has to list them the same way. An invalid date is written as an empty string, which
// PersonRow turns back into an invalid date.
void BindPerson(QSqlQuery& q, const Person& p) {
    q.addBindValue(StoreDialect::Text(p.name));
    q.addBindValue(StoreDialect::Text(p.note));
    q.addBindValue(StoreDialect::Text(p.identifier));
    q.addBindValue(p.birthDate.isValid() ? p.birthDate.toString(Qt::ISODate) : QString(""));
}

Person Trimmed(Person p) {
    p.name = p.name.trimmed();
    p.note = p.note.trimmed();
    p.identifier = p.identifier.trimmed();
    return p;
}

} // namespace

// Looks in people_, then in the table, then among the names given to local ids. A row found in the
// table is added to people_, so the next call for that id needs no query. An unknown id gives an
// empty name, which callers check before they use the journal.
QString HostStore::NameOf(qint64 id) {
    for (const Person& p : people_)
        if (p.id == id) return p.name;
    if (id > 0 && MayRead() && available_) {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT name, note FROM person WHERE id = ?"));
        q.addBindValue(id);
        if (q.exec() && q.next()) {
            people_.append({id, q.value(0).toString(), q.value(1).toString()});
            return people_.last().name;
        }
    }
    return localNames_.value(id);
}

// Gives the row id a record is to be written under. In a file, or without a name, that is the id
// itself, and a local or zero id becomes 0, which SendTraining takes as a failure.
qint64 HostStore::StoredPersonId(QSqlQuery& q, qint64 id, const QString& name) {
    // In a file the row id is the person; on a server the name is.
    if (!IsServer() || name.isEmpty()) return id > 0 ? id : 0;
    // The row the record was made for, while it has that name.
    if (id > 0) {
        // Both must match: if row 7 now has another name, the id is passed over and the name
        // decides.
        q.prepare(QStringLiteral("SELECT id FROM person WHERE id = ? AND name = ?"));
        q.addBindValue(id);
        q.addBindValue(name);
        if (q.exec() && q.next()) return id;
    }
    return JournalSending::PersonId(q, name);
}

// Turns a local id, which is negative, into the server's row id by way of the name. When the name
// is not there yet the id comes back unchanged, so callers must still test for a positive result
// before using it in SQL.
qint64 HostStore::ServerId(qint64 id) {
    if (id > 0 || !MayRead() || !IsServer()) return id;
    const QString name = NameOf(id);
    if (name.isEmpty()) return id;
    QSqlQuery q(db_);
    const qint64 there = JournalSending::IdByName(q, name);
    return there > 0 ? there : id;
}

QList<Person> HostStore::People() {
    if (!available_) return {};
    if (MayRead()) {
        QSqlQuery q(db_);
        if (q.exec(QStringLiteral("SELECT %1 FROM person ORDER BY name, id").arg(kPersonColumns))) {
            QList<Person> read;
            while (q.next())
                read.append(PersonRow(q));
            // People added while the server was away and since stored there are now its own.
            people_.removeIf([&](const Person& local) {
                // Rows with a positive id are replaced by the fresh reading. A local person stays
                // only while no row read has the same name; otherwise they would be listed twice.
                return local.id > 0 || std::any_of(read.begin(), read.end(), [&](const Person& p) {
                           return p.name == local.name;
                       });
            });
            people_ = read + people_;
        } else {
            ReadFailed(q.lastError());
        }
    }
    if (away_ && IsServer()) {
        // Those whose changes wait in the journal are there too.
        for (const StoreJournal::Row& row : journal_.Unsent())
            if (row.store == binding_ &&
                std::none_of(people_.begin(), people_.end(),
                             [&](const Person& p) { return p.name == row.person; })) {
                // The same number goes under localNames_ and into people_ before it is lowered:
                // with nextLocalId_ at -3, the person gets -3 and the next one -4. The none_of
                // test above sees people just added, so several journal rows of one person add
                // them once.
                localNames_[nextLocalId_] = row.person;
                people_.append({nextLocalId_--, row.person, QString()});
            }
    }
    // The copy is sorted and people_ keeps its own order. The sort is stable, so people whose
    // names compare equal stay in the order they were read, by id.
    QList<Person> people = people_;
    // Sorted as people expect names sorted, not by code points.
    std::stable_sort(people.begin(), people.end(), [](const Person& a, const Person& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return people;
}

// Stops at the first identifier equal to the text, or at the second person with that name. No
// result with ambiguous false means that nobody matched.
std::optional<Person> HostStore::FindPerson(const QString& given, bool* ambiguous) {
    if (ambiguous) *ambiguous = false;
    const QString text = given.trimmed();
    std::optional<Person> named;
    for (const Person& p : People()) {
        // Without the test for empty, a blank text would match the first person who has no
        // identifier.
        if (!p.identifier.isEmpty() && p.identifier == text) return p;
        if (p.name != text) continue;
        // Two people of one name: only their identifiers tell which.
        if (named) {
            if (ambiguous) *ambiguous = true;
            return std::nullopt;
        }
        named = p;
    }
    return named;
}

// An empty string means no objection. self is the id of the person being edited, so they do not
// clash with themselves; AddPerson passes 0, which exempts no stored person.
QString HostStore::PersonProblem(const Person& person, qint64 self) {
    const QList<Person> people = People();
    if (IsServer())
        for (const Person& p : people)
            if (p.id != self && p.name == person.name.trimmed())
                return PersonNameTaken(p.name) +
                       QStringLiteral(" Na serwerze gabinetu imię i nazwisko należy do jednej "
                                      "osoby.");
    return PersonConflict(people, person, self);
}

// chosen is a rising counter, so its highest value marks the last choice and 0 means never chosen.
// If the read fails or is not possible, the answer comes from lastChosen_ and the people already
// known.
std::optional<Person> HostStore::LastPerson() {
    if (!available_) return std::nullopt;
    if (MayRead()) {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("SELECT %1 FROM person WHERE chosen > 0 ORDER BY "
                                   "chosen DESC LIMIT 1")
                        .arg(kPersonColumns))) {
            ReadFailed(q.lastError());
        } else {
            if (!q.next()) return std::nullopt;
            const Person person = PersonRow(q);
            lastChosen_ = person.id;
            // Remembered for MarkChosen, which then skips the write when the same person is chosen
            // again in a file.
            chosenLastRead_ = lastChosen_;
            return person;
        }
    }
    for (const Person& p : people_)
        if (p.id == lastChosen_) return p;
    return std::nullopt;
}

std::optional<Person> HostStore::AddPerson(const QString& name, const QString& note,
                                           QString* error) {
    Person person;
    person.name = name;
    person.note = note;
    return AddPerson(person, error);
}

std::optional<Person> HostStore::AddPerson(const Person& given, QString* error) {
    Person person = Trimmed(given);
    person.id = 0;
    if (const QString problem = PersonProblem(person, 0); !problem.isEmpty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    const bool ok = Write([&](QSqlQuery& q) {
        // RETURNING gives the new id from the insert itself, so next() has to succeed as well as
        // exec().
        q.prepare(QStringLiteral("INSERT INTO person (name, note, identifier, birth_date) "
                                 "VALUES (?, ?, ?, ?) RETURNING id"));
        BindPerson(q, person);
        if (!q.exec() || !q.next()) return false;
        person.id = q.value(0).toLongLong();
        return true;
    });
    if (ok) {
        people_.append(person);
        return person;
    }
    // While the server is away the caller gets a person all the same, with a negative id and no
    // row behind it.
    if (away_) {
        // Known here until the server answers: their records and settings carry the name.
        person.id = nextLocalId_--;
        localNames_[person.id] = person.name;
        people_.append(person);
        return person;
    }
    if (error) *error = problem_;
    return std::nullopt;
}

bool HostStore::UpdatePerson(qint64 id, const QString& name, const QString& note, QString* error) {
    Person person;
    // Starts from the person as known, because the other overload writes all four columns:
    // identifier and birth date would otherwise be blanked.
    for (const Person& p : People())
        if (p.id == id) person = p;
    person.id = id;
    person.name = name;
    person.note = note;
    return UpdatePerson(person, error);
}

bool HostStore::UpdatePerson(const Person& given, QString* error) {
    const Person person = Trimmed(given);
    if (const QString problem = PersonProblem(person, person.id); !problem.isEmpty()) {
        if (error) *error = problem;
        return false;
    }
    const bool ok = Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral(
            "UPDATE person SET name = ?, note = ?, identifier = ?, birth_date = ? WHERE id = ?"));
        BindPerson(q, person);
        // The id is the fifth value, after the four from BindPerson.
        q.addBindValue(person.id);
        return q.exec();
    });
    if (!ok && error) *error = problem_;
    return ok;
}

bool HostStore::RemovePerson(qint64 id) {
    // Taken before the delete: afterwards the row can no longer supply it, and the journal is
    // searched by name, not by id.
    const QString name = NameOf(id);
    // Records kept for the person go with them, before they could be written.
    held_.removeIf([&](const HeldTraining& h) { return h.personId == id; });
    const bool ok = Write([&](QSqlQuery& q) {
        // Trainings go first, so no training row is left pointing at a person who is gone.
        q.prepare(QStringLiteral("DELETE FROM training WHERE person_id = ?"));
        q.addBindValue(id);
        if (!q.exec()) return false;
        q.prepare(QStringLiteral("DELETE FROM person WHERE id = ?"));
        q.addBindValue(id);
        return q.exec();
    });
    // Only once the delete has succeeded; rows still waiting under this name would otherwise be
    // sent later.
    if (ok && IsServer() && !name.isEmpty()) journal_.DropWaiting(binding_, name);
    return ok;
}

bool HostStore::MarkChosen(qint64 given) {
    const qint64 id = ServerId(given);
    // Set before any write, so LastPerson can fall back on it even if the write fails.
    lastChosen_ = id;
    if (id <= 0) return false;
    // The person the file said last was chosen last (every start chooses them):
    // no write, which would wait for the disk, and for a check ahead.
    if (!IsServer() && id == chosenLastRead_) return true;
    const bool marked = Write([&](QSqlQuery& q) {
        // Not written again for the person already chosen last: a write that
        // changes nothing would still wait for the disk.
        q.prepare(QStringLiteral(
            "UPDATE person SET chosen = (SELECT coalesce(max(chosen), 0) + 1 FROM person) "
            "WHERE id = ? AND id <> coalesce((SELECT id FROM person WHERE chosen > 0 "
            "ORDER BY chosen DESC LIMIT 1), 0)"));
        q.addBindValue(id);
        return q.exec();
    });
    if (marked && !IsServer()) chosenLastRead_ = id;
    return marked;
}
