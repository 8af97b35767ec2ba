#include "host/store/HostStore.h"

#include "host/records/DateRange.h"
#include "host/store/PlanRow.h"
#include "host/store/TrainingRow.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace {

// How long a write waits for another program's lock before it is given up (and
// tried again at the next write).
constexpr int kLockWaitMs = 5000;
// How long the host waits for a server before it keeps records locally.
constexpr int kConnectTimeoutS = 3;

QAtomicInt connectionCounter;

QString Stamp(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

HostStore::HostStore()
    : connection_(
          QStringLiteral("tivorn-host-store-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      dialect_(&StoreDialect::For(StoreLocation::Engine::SQLite)) {}

HostStore::~HostStore() {
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

QString HostStore::DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("tivorn-host.sqlite"));
}

QString HostStore::DefaultOutboxPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("outbox.sqlite"));
}

bool HostStore::Fail(const QString& problem) {
    available_ = false;
    writable_ = false;
    away_ = false;
    problem_ = problem;
    return false;
}

void HostStore::GoAway(const QSqlError& error) {
    const QString text = error.databaseText() + error.text();
    needsPassword_ = text.contains(QLatin1String("no password supplied")) ||
                     text.contains(QLatin1String("password authentication failed"));
    available_ = true;
    writable_ = false;
    away_ = true;
    problem_ = errors_.ServerProblem(error);
}

bool HostStore::CheckFile(const QString& where) {
    StoreLocation location;
    QString error;
    // A missing file would be made; a device or a pipe could keep the check waiting.
    if (!StoreLocation::Parse(where, location, error) || location.IsServer() ||
        !QFileInfo(location.path).isFile())
        return false;
    HostStore probe;
    probe.checkOnly_ = true;
    return probe.Open(where) && probe.Writable() && probe.Problem().isEmpty() &&
           probe.notices_.isEmpty();
}

bool HostStore::Open(const QString& where, Checks checks) {
    available_ = false;
    writable_ = false;
    away_ = false;
    problem_.clear();
    people_.clear();
    history_.clear();
    settings_.clear();
    QString error;
    if (!StoreLocation::Parse(where, location_, error)) return Fail(error);
    dialect_ = &StoreDialect::For(location_.engine);
    errors_ = StoreErrors(location_, *dialect_);
    const QString driver = QString::fromLatin1(dialect_->Driver());
    if (!QSqlDatabase::isDriverAvailable(driver))
        return Fail(IsServer()
                        ? QStringLiteral("Brak sterownika PostgreSQL (pakiet libqt6sql6-psql).")
                        : QStringLiteral("Brak sterownika SQLite (pakiet libqt6sql6-sqlite)."));
    if (db_.isValid() && db_.driverName() != driver) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
    }
    if (!db_.isValid()) db_ = QSqlDatabase::addDatabase(driver, connection_);
    db_.close();
    if (IsServer()) {
        // What could not be sent last time is sent first.
        QString outboxProblem;
        if (!outbox_.HasFile() &&
            !outbox_.OpenFile(outboxPath_.isEmpty() ? DefaultOutboxPath() : outboxPath_,
                              &outboxProblem))
            notices_ << outboxProblem;
        db_.setHostName(location_.host);
        db_.setPort(location_.port);
        db_.setDatabaseName(location_.database);
        db_.setUserName(location_.user);
        db_.setPassword(password_);
        QString options =
            QStringLiteral("connect_timeout=%1;application_name=tivorn-host").arg(kConnectTimeoutS);
        if (!location_.sslMode.isEmpty())
            options += QStringLiteral(";sslmode=") + location_.sslMode;
        db_.setConnectOptions(options);
        if (!Connect()) return available_;
        Flush();
        return available_;
    }
    const QFileInfo file(location_.path);
    if (!QDir().mkpath(file.absolutePath()))
        return Fail(QStringLiteral("Nie można utworzyć folderu %1.").arg(file.absolutePath()));
    db_.setDatabaseName(location_.path);
    // A file its owner marked read-only is left so, even for a user who could write it.
    // (WriteUser would ask the system, which lets the superuser write anything.)
    const bool readOnly =
        file.exists() &&
        !(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // A check ahead gives way to a lock at once: the open after it waits.
    const QString lockWait =
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(checkOnly_ ? 0 : kLockWaitMs);
    db_.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") + lockWait
                                   : lockWait);
    if (!db_.open())
        return Fail(QStringLiteral("Nie można otworzyć bazy danych %1: %2.")
                        .arg(Path(), db_.lastError().text()));
    QSqlQuery q(db_);
    for (const QString& statement : dialect_->AfterConnect())
        if (!q.exec(statement)) return Fail(errors_.FileProblem(q.lastError()));
    if (readOnly)
        return OpenForReading(QStringLiteral("Baza danych %1 jest tylko do odczytu.").arg(Path()));
    if (checks == Checks::DoneAhead && file.exists()) {
        available_ = true;
        writable_ = true;
        return true;
    }
    QString writeProblem;
    if (OpenForWriting(&writeProblem)) return true;
    return !writeProblem.isEmpty() && OpenForReading(writeProblem);
}

// (Again) connects to the server and checks its schema; a server that cannot be
// reached or refuses the login leaves the store away.
bool HostStore::Connect() {
    db_.close();
    if (!db_.open()) {
        GoAway(db_.lastError());
        return false;
    }
    QString writeProblem;
    if (OpenForWriting(&writeProblem)) return true;
    if (!writeProblem.isEmpty()) {
        available_ = true;
        away_ = true;
        problem_ = writeProblem;
    }
    return false;
}

// Checks the store and brings its schema up to date in one write transaction that
// really writes: a write that changes nothing passes where no write can. A failure
// that only keeps the store from being written sets `writeProblem`.
bool HostStore::OpenForWriting(QString* writeProblem) {
    QSqlQuery q(db_);
    auto stop = [&](const QSqlError& error) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        if (errors_.IsWriteFailure(error)) *writeProblem = errors_.WriteProblem(error);
        return Fail(errors_.FileProblem(error));
    };
    // Taking the write lock first tells a locked file apart before anything is read.
    if (!q.exec(dialect_->BeginWrite())) return stop(q.lastError());
    // Hosts that start together set the schema up one after the other.
    if (!dialect_->SchemaLock().isEmpty() && !q.exec(dialect_->SchemaLock()))
        return stop(q.lastError());
    const StoreSchema::Check check = StoreSchema::Read(q, *dialect_, Path());
    if (!check.refusal.isEmpty()) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        return Fail(check.refusal);
    }
    if (check.version < 0) return stop(check.error);
    // A check ahead leaves bringing the schema up to date to the open itself.
    if (checkOnly_ && check.version != kSchemaVersion) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        return Fail(QString());
    }
    QSqlError migration;
    if (!StoreSchema::Migrate(q, *dialect_, check.version, &migration)) return stop(migration);
    if (!q.exec(QStringLiteral("UPDATE schema_version SET version = version + 1")) ||
        !q.exec(QStringLiteral("UPDATE schema_version SET version = version - 1")) ||
        !q.exec(QStringLiteral("COMMIT")))
        return stop(q.lastError());
    available_ = true;
    writable_ = true;
    away_ = false;
    problem_.clear();
    return true;
}

// A file that cannot be written is still shown, when its schema is this host's own.
bool HostStore::OpenForReading(const QString& writeProblem) {
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("BEGIN"))) return Fail(errors_.FileProblem(q.lastError()));
    const StoreSchema::Check check = StoreSchema::Read(q, *dialect_, Path());
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    if (!check.refusal.isEmpty()) return Fail(check.refusal);
    if (check.version < 0) return Fail(errors_.FileProblem(check.error));
    if (check.version < kSchemaVersion)
        return Fail(QStringLiteral("%1 Nie można jej przygotować dla tej wersji programu.")
                        .arg(writeProblem));
    available_ = true;
    writable_ = false;
    problem_ = writeProblem;
    return true;
}

template <typename Work> bool HostStore::Transaction(Work work) {
    QSqlQuery q(db_);
    if (!q.exec(dialect_->BeginWrite()) || !work(q) || !q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        if (IsServer() && errors_.IsServerAway(error)) {
            GoAway(error);
        } else if (errors_.IsWriteFailure(error)) {
            writable_ = false;
            problem_ = errors_.WriteProblem(error);
        } else if (writable_) {
            // A refused value (a name taken meanwhile) says nothing about the store.
            problem_ = QStringLiteral("Zapis do bazy danych %1 nie powiódł się: %2.")
                           .arg(Path(), error.text());
        }
        return false;
    }
    writable_ = true;
    away_ = false;
    problem_.clear();
    return true;
}

template <typename Work> bool HostStore::Write(Work work) {
    if (!available_ || !Flush()) return false;
    if (away_ && !Connect()) return false;
    return Transaction(work);
}

bool HostStore::Flush() {
    if (!available_) return false;
    if (outbox_.Count() == 0 && outbox_.SettingsCount() == 0) return true;
    if (away_ && !Connect()) return false;
    while (const StoreOutbox::Entry* kept = outbox_.First()) {
        TrainingRecord record = kept->record;
        const qint64 personId = kept->personId;
        const QString name = kept->personName;
        if (!Transaction([&](QSqlQuery& q) { return SendTraining(q, personId, name, record); }))
            return false;
        outbox_.DropFirst();
    }
    while (const StoreOutbox::SettingsEntry* kept = outbox_.FirstSettings()) {
        const StoreOutbox::SettingsEntry entry = *kept;
        if (!Transaction([&](QSqlQuery& q) { return SendSettings(q, entry); })) return false;
        outbox_.DropFirstSettings();
    }
    return true;
}

QString HostStore::PendingNote() const {
    if (outbox_.Count() == 0)
        return away_ ? QStringLiteral("Nowe wyniki będą zapisywane lokalnie i wysłane później.")
                     : QString();
    if (outbox_.HasFile())
        return QStringLiteral("Treningi czekające na serwer: %1 — zapisano lokalnie, wyśle się "
                              "później.")
            .arg(outbox_.Count());
    return QStringLiteral("Treningi czekające na zapis: %1 (zostaną zapisane, gdy baza danych "
                          "przyjmie zapis).")
        .arg(outbox_.Count());
}

QStringList HostStore::TakeNotices() {
    QStringList notices;
    notices.swap(notices_);
    return notices;
}

void HostStore::ReadFailed(const QSqlError& error) {
    if (IsServer() && dialect_->IsUnreachable(error)) GoAway(error);
}

QString HostStore::NameOf(qint64 id) const {
    for (const Person& p : people_)
        if (p.id == id) return p.name;
    return localNames_.value(id);
}

qint64 HostStore::StoredPersonId(QSqlQuery& q, qint64 id, const QString& name) {
    // In a file the row id is the person; on a server another host may have
    // removed or added them meanwhile: the name is the person there.
    if (!IsServer() || name.isEmpty()) return id > 0 ? id : 0;
    if (const qint64 there = IdByName(q, name); there > 0) return there;
    q.prepare(QStringLiteral("INSERT INTO person (name) VALUES (?) RETURNING id"));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

qint64 HostStore::ServerId(qint64 id) {
    if (id > 0 || away_ || !IsServer()) return id;
    const QString name = NameOf(id);
    if (name.isEmpty()) return id;
    QSqlQuery q(db_);
    const qint64 there = IdByName(q, name);
    return there > 0 ? there : id;
}

qint64 HostStore::IdByName(QSqlQuery& q, const QString& name) {
    q.prepare(QStringLiteral("SELECT id FROM person WHERE name = ?"));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

bool HostStore::SendTraining(QSqlQuery& q, qint64 id, const QString& name, TrainingRecord& record) {
    const qint64 stored = StoredPersonId(q, id, name);
    return stored > 0 && TrainingRow::Insert(q, stored, record);
}

QList<Person> HostStore::People() {
    if (!available_) return {};
    if (!away_) {
        QSqlQuery q(db_);
        if (q.exec(QStringLiteral("SELECT id, name, note FROM person ORDER BY name, id"))) {
            QList<Person> read;
            while (q.next())
                read.append(
                    {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
            // People added while the server was away and since stored there are now its own.
            people_.removeIf([&](const Person& local) {
                return local.id > 0 || std::any_of(read.begin(), read.end(), [&](const Person& p) {
                           return p.name == local.name;
                       });
            });
            people_ = read + people_;
        } else {
            ReadFailed(q.lastError());
        }
    }
    if (away_) {
        // Those whose records wait in the outbox are there too.
        for (const QString& name : outbox_.PersonNames())
            if (std::none_of(people_.begin(), people_.end(),
                             [&](const Person& p) { return p.name == name; })) {
                localNames_[nextLocalId_] = name;
                people_.append({nextLocalId_--, name, QString()});
            }
    }
    QList<Person> people = people_;
    // Sorted as people expect names sorted, not by code points.
    std::stable_sort(people.begin(), people.end(), [](const Person& a, const Person& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return people;
}

std::optional<Person> HostStore::FindPerson(const QString& name) {
    for (const Person& p : People())
        if (p.name == name.trimmed()) return p;
    return std::nullopt;
}

std::optional<Person> HostStore::LastPerson() {
    if (!available_) return std::nullopt;
    if (!away_) {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("SELECT id, name, note FROM person WHERE chosen > 0 ORDER BY "
                                   "chosen DESC LIMIT 1"))) {
            ReadFailed(q.lastError());
        } else {
            if (!q.next()) return std::nullopt;
            lastChosen_ = q.value(0).toLongLong();
            return Person{lastChosen_, q.value(1).toString(), q.value(2).toString()};
        }
    }
    for (const Person& p : people_)
        if (p.id == lastChosen_) return p;
    return std::nullopt;
}

std::optional<Person> HostStore::AddPerson(const QString& name, const QString& note,
                                           QString* error) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        if (error) *error = QStringLiteral("Podaj imię lub nazwę osoby.");
        return std::nullopt;
    }
    if (FindPerson(trimmed)) {
        if (error) *error = QStringLiteral("Osoba „%1” już jest na liście.").arg(trimmed);
        return std::nullopt;
    }
    Person person{0, trimmed, note.trimmed()};
    const bool ok = Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("INSERT INTO person (name, note) VALUES (?, ?) RETURNING id"));
        q.addBindValue(StoreDialect::Text(person.name));
        q.addBindValue(StoreDialect::Text(person.note));
        if (!q.exec() || !q.next()) return false;
        person.id = q.value(0).toLongLong();
        return true;
    });
    if (ok) {
        people_.append(person);
        return person;
    }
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
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        if (error) *error = QStringLiteral("Podaj imię lub nazwę osoby.");
        return false;
    }
    if (const auto other = FindPerson(trimmed); other && other->id != id) {
        if (error) *error = QStringLiteral("Osoba „%1” już jest na liście.").arg(trimmed);
        return false;
    }
    const bool ok = Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("UPDATE person SET name = ?, note = ? WHERE id = ?"));
        q.addBindValue(StoreDialect::Text(trimmed));
        q.addBindValue(StoreDialect::Text(note.trimmed()));
        q.addBindValue(id);
        return q.exec();
    });
    if (!ok && error) *error = problem_;
    return ok;
}

bool HostStore::RemovePerson(qint64 id) {
    // Records kept for the person go with them, before they could be written.
    outbox_.DropPerson(id, NameOf(id));
    return Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("DELETE FROM training WHERE person_id = ?"));
        q.addBindValue(id);
        if (!q.exec()) return false;
        q.prepare(QStringLiteral("DELETE FROM person WHERE id = ?"));
        q.addBindValue(id);
        return q.exec();
    });
}

bool HostStore::MarkChosen(qint64 given) {
    const qint64 id = ServerId(given);
    lastChosen_ = id;
    if (id <= 0) return false;
    return Write([&](QSqlQuery& q) {
        // Not written again for the person already chosen last (every start chooses
        // them): a write that changes nothing would still wait for the disk.
        q.prepare(QStringLiteral(
            "UPDATE person SET chosen = (SELECT coalesce(max(chosen), 0) + 1 FROM person) "
            "WHERE id = ? AND id <> coalesce((SELECT id FROM person WHERE chosen > 0 "
            "ORDER BY chosen DESC LIMIT 1), 0)"));
        q.addBindValue(id);
        return q.exec();
    });
}

QString HostStore::Settings(qint64 given) {
    if (!available_) return {};
    if (const StoreOutbox::SettingsEntry* kept = outbox_.SettingsFor(given, NameOf(given)))
        return kept->settings;
    const qint64 id = ServerId(given);
    if (!away_ && id > 0) {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT settings FROM person WHERE id = ?"));
        q.addBindValue(id);
        if (q.exec()) {
            settings_[id] = q.next() ? q.value(0).toString() : QString();
            return settings_[id];
        }
        ReadFailed(q.lastError());
    }
    return settings_.value(id);
}

bool HostStore::SetSettings(qint64 given, const QString& settings) {
    const QDateTime changed = QDateTime::currentDateTimeUtc();
    if (!available_) return false;
    const qint64 id = ServerId(given);
    if (id > 0 && Write([&](QSqlQuery& q) {
            q.prepare(QStringLiteral(
                "UPDATE person SET settings = ?, settings_changed = ? WHERE id = ?"));
            q.addBindValue(StoreDialect::Text(settings));
            q.addBindValue(Stamp(changed));
            q.addBindValue(id);
            return q.exec();
        })) {
        settings_[id] = settings;
        return true;
    }
    // Sent with the next write that goes through, unless newer ones are there by then.
    outbox_.KeepSettings({given, NameOf(given), settings, changed});
    return false;
}

bool HostStore::SendSettings(QSqlQuery& q, const StoreOutbox::SettingsEntry& entry) {
    const qint64 id = StoredPersonId(q, entry.personId, entry.personName);
    if (id <= 0) return false;
    q.prepare(QStringLiteral("SELECT settings, settings_changed FROM person WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec()) return false;
    if (!q.next()) return true; // removed meanwhile: nothing to keep them for
    const QDateTime there = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs);
    if (there.isValid() && there > entry.changed) {
        settings_[id] = q.value(0).toString();
        notices_ << QStringLiteral("Ustawienia osoby %1 zmieniono w innym miejscu po zmianie "
                                   "tutaj: obowiązują nowsze, z bazy danych.")
                        .arg(entry.personName.isEmpty() ? NameOf(id) : entry.personName);
        return true;
    }
    q.prepare(QStringLiteral("UPDATE person SET settings = ?, settings_changed = ? WHERE id = ?"));
    q.addBindValue(StoreDialect::Text(entry.settings));
    q.addBindValue(Stamp(entry.changed));
    q.addBindValue(id);
    if (!q.exec()) return false;
    settings_[id] = entry.settings;
    return true;
}

PracticePlan HostStore::Plan(qint64 given) {
    PracticePlan plan;
    const qint64 id = ServerId(given);
    if (!available_ || away_ || id <= 0) return plan;
    QSqlQuery q(db_);
    if (!PlanRow::Read(q, id, plan)) ReadFailed(q.lastError());
    return plan;
}

bool HostStore::SetPlan(qint64 given, const PracticePlan& plan) {
    const qint64 id = ServerId(given);
    return id > 0 && Write([&](QSqlQuery& q) { return PlanRow::Write(q, id, plan); });
}

QList<OverviewRow> HostStore::Overview(const QDate& today) {
    QList<OverviewRow> rows;
    if (!available_ || away_) return rows;
    QSqlQuery q(db_);
    if (!PeopleOverview::Read(q, today, rows)) ReadFailed(q.lastError());
    return rows;
}

StoreOutcome HostStore::AddTraining(qint64 personId, TrainingRecord& record) {
    if (!available_) return StoreOutcome::NotStored;
    if (record.key.isEmpty()) record.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString name = NameOf(personId);
    if (Write([&](QSqlQuery& q) { return SendTraining(q, personId, name, record); }))
        return StoreOutcome::Stored;
    outbox_.Keep({personId, name, record});
    return StoreOutcome::Kept;
}

QStringList HostStore::TrainingKeys(qint64 personId) {
    QStringList keys;
    if (!available_ || away_) return keys;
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
    const QList<TrainingRecord> kept = outbox_.ForPerson(given, NameOf(given));
    const qint64 personId = ServerId(given);
    if (away_ || personId <= 0) return history_.value(personId) + kept;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM training WHERE person_id = ? ORDER BY received, id")
                  .arg(TrainingRow::Columns()));
    q.addBindValue(personId);
    if (!q.exec()) {
        ReadFailed(q.lastError());
        return history_.value(personId) + kept;
    }
    QList<TrainingRecord> list;
    while (q.next())
        list.append(TrainingRow::Read(q));
    if (IsServer()) history_[personId] = list;
    return list + kept;
}

QString HostStore::TrainingNote(qint64 trainingId) {
    if (!available_) return {};
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT note FROM training WHERE id = ?"));
    q.addBindValue(trainingId);
    if (!q.exec() || !q.next()) return {};
    return q.value(0).toString();
}

bool HostStore::SetTrainingNote(qint64 trainingId, const QString& note) {
    return Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("UPDATE training SET note = ? WHERE id = ?"));
        q.addBindValue(StoreDialect::Text(note));
        q.addBindValue(trainingId);
        return q.exec();
    });
}

QList<TrainingRecord> HostStore::TrainingsBetween(qint64 personId, const QDate& from,
                                                  const QDate& to) {
    return TrainingsIn(Trainings(personId), DateRange{from, to});
}
