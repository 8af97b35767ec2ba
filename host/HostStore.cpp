/*
 * Keeps persons, their settings and their trainings in an SQLite file. Open checks the file and
 * brings its schema up to date, and falls back to reading when the file is sound but cannot be
 * written. Changes go through Write, which first flushes the records held in the outbox and then
 * runs the work in a transaction of its own. A training that cannot be written waits in the outbox
 * and is still listed by Trainings. Transaction keeps writable_ and problem_ current, so a store
 * that could not be written recovers at the next write that succeeds.
 */
#include "host/HostStore.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

namespace {

// SQLite's primary result codes that say what is wrong with the file.
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;
// The extended code for a journal that cannot be made in the file's folder.
constexpr int kSqliteReadOnlyDirectory = kSqliteReadOnly | (6 << 8);

// How long a write waits for another program's lock before it is given up (and
// tried again at the next write).
constexpr int kLockWaitMs = 5000;

// Gives each store its own connection name, as Qt keeps connections in one list by name and a
// second use of a name would replace the first.
QAtomicInt connectionCounter;

// A null text would be bound as SQL NULL; the columns hold texts, empty ones too.
QString Text(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// The low byte of an extended code is its primary code: 1544, the read-only folder code above,
// gives 1544 & 0xff = 8, kSqliteReadOnly. An error without a numeric code gives -1, which takes
// the default branch of the switches below.
int PrimaryCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// Failures that keep the file from being written but not from being read.
bool IsWriteFailure(const QSqlError& error) {
    switch (PrimaryCode(error)) {
    case kSqlitePerm:
    case kSqliteBusy:
    case kSqliteLocked:
    case kSqliteReadOnly:
    case kSqliteIoErr:
    case kSqliteFull:
    case kSqliteCantOpen:
        return true;
    default:
        return false;
    }
}

// Every schema change, oldest first: step i brings version i to version i + 1.
const char* const kMigrations[][4] = {
    {
        "CREATE TABLE person ("
        " id INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL UNIQUE,"
        " note TEXT NOT NULL DEFAULT '',"
        " settings TEXT NOT NULL DEFAULT '',"
        " chosen INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE training ("
        " id INTEGER PRIMARY KEY,"
        " person_id INTEGER NOT NULL REFERENCES person(id) ON DELETE CASCADE,"
        " received TEXT NOT NULL,"
        " start_time REAL NOT NULL, work_time REAL NOT NULL, pause_time REAL NOT NULL,"
        " host_param1 INTEGER NOT NULL, host_param2 INTEGER NOT NULL,"
        " level_start INTEGER NOT NULL, level_stop INTEGER NOT NULL,"
        " correct INTEGER NOT NULL, incorrect INTEGER NOT NULL, total INTEGER NOT NULL,"
        " time_exp INTEGER NOT NULL, pauses INTEGER NOT NULL, sound_repeats INTEGER NOT NULL,"
        " corrections INTEGER NOT NULL, score REAL NOT NULL,"
        " min_time REAL NOT NULL, max_time REAL NOT NULL, avg_time REAL NOT NULL,"
        " script TEXT NOT NULL, props TEXT NOT NULL, percent REAL NOT NULL,"
        " usr_break INTEGER NOT NULL)",
        "CREATE INDEX training_by_person ON training(person_id, id)",
        nullptr,
    },
};
constexpr int kMigrationCount = sizeof kMigrations / sizeof kMigrations[0];
// A new migration and the schema version must be added together, or the build stops here.
static_assert(kMigrationCount == HostStore::kSchemaVersion);

// InsertTraining binds its values and Trainings reads its columns by position in this order, so a
// change here must be made in both, and in the count below.
constexpr const char* kTrainingColumns =
    "id, received, start_time, work_time, pause_time, host_param1, host_param2, level_start,"
    " level_stop, correct, incorrect, total, time_exp, pauses, sound_repeats, corrections,"
    " score, min_time, max_time, avg_time, script, props, percent, usr_break";
// Includes id, which comes first and gets no bound value when a record is inserted.
constexpr int kTrainingColumnCount = 24;

} // namespace

HostStore::HostStore()
    : connection_(
          QStringLiteral("tivorn-host-store-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

HostStore::~HostStore() {
    if (db_.isValid()) db_.close();
    // Qt wants no QSqlDatabase object left on a connection when it is removed, so the member is
    // emptied first.
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

QString HostStore::DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("tivorn-host.sqlite"));
}

// Returns false so that callers can give the problem and leave in one statement.
bool HostStore::Fail(const QString& problem) {
    available_ = false;
    writable_ = false;
    problem_ = problem;
    return false;
}

QString HostStore::WriteProblem(const QSqlError& error) const {
    switch (PrimaryCode(error)) {
    case kSqliteBusy:
    case kSqliteLocked:
        return QStringLiteral("Baza danych %1 jest zablokowana przez inny program.").arg(path_);
    case kSqliteReadOnly:
        // The primary code cannot tell a read-only file from a folder where no journal can be
        // made, so the full code is compared here.
        if (error.nativeErrorCode().toInt() == kSqliteReadOnlyDirectory)
            return QStringLiteral("Nie można zapisywać w folderze %1 bazy danych %2.")
                .arg(QFileInfo(path_).absolutePath(), path_);
        return QStringLiteral("Baza danych %1 jest tylko do odczytu.").arg(path_);
    case kSqlitePerm:
        return QStringLiteral("Baza danych %1 jest tylko do odczytu.").arg(path_);
    case kSqliteFull:
        return QStringLiteral("Brak miejsca na dysku na zapis bazy danych %1.").arg(path_);
    case kSqliteCantOpen:
        // The file is open: what cannot be made is the journal beside it.
        return QStringLiteral("Nie można zapisywać w folderze %1 bazy danych %2.")
            .arg(QFileInfo(path_).absolutePath(), path_);
    case kSqliteIoErr:
        return QStringLiteral("Nie można zapisać bazy danych %1 na dysku (%2).")
            .arg(path_, error.databaseText());
    default:
        return QStringLiteral("Zapis do bazy danych %1 nie powiódł się: %2.")
            .arg(path_, error.text());
    }
}

QString HostStore::FileProblem(const QSqlError& error) const {
    switch (PrimaryCode(error)) {
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return QStringLiteral("Baza danych %1 jest uszkodzona (%2).")
            .arg(path_, error.databaseText());
    // While the file is being opened this code is taken to mean the file itself, whereas
    // WriteProblem() takes it to mean the journal.
    case kSqliteCantOpen:
        return QStringLiteral("Nie można otworzyć bazy danych %1.").arg(path_);
    default:
        return WriteProblem(error);
    }
}

// True means the trainings can be read, not that they can be written: a file opened only for
// reading also returns true, with writable_ false and the reason in problem_. May be called again
// with another path.
bool HostStore::Open(const QString& path) {
    path_ = path;
    available_ = false;
    writable_ = false;
    problem_.clear();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Fail(QStringLiteral("Brak sterownika SQLite (pakiet libqt6sql6-sqlite)."));
    const QFileInfo file(path);
    // SQLite creates a missing file but not a missing folder.
    if (!QDir().mkpath(file.absolutePath()))
        return Fail(QStringLiteral("Nie można utworzyć folderu %1.").arg(file.absolutePath()));

    // The connection is registered once and used again by later calls. It is closed before the
    // name and options change, because they take effect only when it is opened.
    if (!db_.isValid()) db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.close();
    db_.setDatabaseName(path);
    // A file its owner marked read-only is left so, even for a user who could write it.
    // (WriteUser would ask the system, which lets the superuser write anything.)
    const bool readOnly =
        file.exists() &&
        !(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // A file counts as read-only when none of its three write bits is set: mode 0444 does, 0644
    // does not. A file that does not exist yet is opened for writing and so created.
    const QString lockWait = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs);
    db_.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") + lockWait
                                   : lockWait);
    if (!db_.open())
        return Fail(QStringLiteral("Nie można otworzyć bazy danych %1: %2.")
                        .arg(path, db_.lastError().text()));
    QSqlQuery q(db_);
    // SQLite keeps this setting per connection and ignores the statement inside a transaction, so
    // it runs after each opening and before the first BEGIN.
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
        return Fail(FileProblem(q.lastError()));
    if (readOnly)
        return OpenForReading(QStringLiteral("Baza danych %1 jest tylko do odczytu.").arg(path));
    QString writeProblem;
    if (OpenForWriting(&writeProblem)) return true;
    // An empty writeProblem means the file itself was refused or is broken; reading is not tried
    // then, and problem_ keeps what OpenForWriting() set. Otherwise OpenForReading() replaces that
    // state with its own.
    return !writeProblem.isEmpty() && OpenForReading(writeProblem);
}

// Has three outcomes, which callers test in this order: a refusal text, a failed query with the
// version below 0 and the error set, or a version from 0 to kSchemaVersion. It only reads, so it
// serves both ways of opening.
HostStore::VersionCheck HostStore::CheckAndReadVersion(QSqlQuery& q) {
    VersionCheck check;
    // Answers with the single row "ok" for a sound file, otherwise with a description of the
    // damage that goes into the refusal.
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
        check.error = q.lastError();
        return check;
    }
    if (q.value(0).toString() != QLatin1String("ok")) {
        check.refusal = QStringLiteral("Baza danych %1 jest uszkodzona (%2).")
                            .arg(path_, q.value(0).toString());
        return check;
    }
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                               "'schema_version'")) ||
        !q.next()) {
        check.error = q.lastError();
        return check;
    }
    if (q.value(0).toInt() == 0) {
        // Without a schema_version table the file must be quite empty to count as version 0. If it
        // holds anything else it is another program's database and is refused before a table is
        // added to it.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
            check.error = q.lastError();
            return check;
        }
        if (q.value(0).toInt() != 0)
            check.refusal =
                QStringLiteral("Plik %1 nie jest bazą danych tego programu.").arg(path_);
        else
            check.version = 0;
        return check;
    }
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next()) {
        check.error = q.lastError();
        return check;
    }
    const int version = q.value(0).toInt();
    // A newer schema may have tables or columns this program does not know, so it is neither read
    // nor changed.
    if (version > kSchemaVersion)
        check.refusal = QStringLiteral("Baza danych %1 pochodzi z nowszej wersji programu "
                                       "(wersja %2, ten program zna wersje do %3).")
                            .arg(path_)
                            .arg(version)
                            .arg(kSchemaVersion);
    else
        check.version = version;
    return check;
}

// Checks the file and brings its schema up to date in one write transaction that
// really writes: a write that changes nothing passes where no write can. A failure
// that only keeps the store from being written sets `writeProblem`.
bool HostStore::OpenForWriting(QString* writeProblem) {
    QSqlQuery q(db_);
    // Rolls back through a query of its own, so the error in q is not overwritten. When BEGIN
    // itself failed there is nothing to roll back, and the result of that statement is ignored.
    auto stop = [&](const QSqlError& error) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        if (IsWriteFailure(error)) *writeProblem = WriteProblem(error);
        return Fail(FileProblem(error));
    };
    // Taking the write lock first tells a locked file apart before anything is read.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return stop(q.lastError());
    const VersionCheck check = CheckAndReadVersion(q);
    if (!check.refusal.isEmpty()) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        return Fail(check.refusal);
    }
    if (check.version < 0) return stop(check.error);
    // A new file gets its version table with 0 in it, so that Migrate() has a row to update. All
    // of this is in the same transaction: a failure leaves the file without half a schema.
    if (check.version == 0 &&
        (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT "
                                "NULL)")) ||
         !q.exec(QStringLiteral("INSERT INTO schema_version VALUES (0)"))))
        return stop(q.lastError());
    QSqlError migration;
    if (!Migrate(check.version, &migration)) return stop(migration);
    // Changes the row and changes it back, such as 1 to 2 to 1, so an up-to-date file is written
    // too. A file that cannot be written then shows itself here and not at the first training.
    if (!q.exec(QStringLiteral("UPDATE schema_version SET version = version + 1")) ||
        !q.exec(QStringLiteral("UPDATE schema_version SET version = version - 1")) ||
        !q.exec(QStringLiteral("COMMIT")))
        return stop(q.lastError());
    available_ = true;
    writable_ = true;
    return true;
}

// A file that cannot be written is still shown, when its schema is this host's own.
bool HostStore::OpenForReading(const QString& writeProblem) {
    QSqlQuery q(db_);
    // One transaction makes the check and the version come from the same state of the file.
    // Nothing is written, so it ends with ROLLBACK.
    if (!q.exec(QStringLiteral("BEGIN"))) return Fail(FileProblem(q.lastError()));
    const VersionCheck check = CheckAndReadVersion(q);
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    if (!check.refusal.isEmpty()) return Fail(check.refusal);
    if (check.version < 0) return Fail(FileProblem(check.error));
    // An older schema would first need migrating, which takes a write. Newer ones were refused
    // above, so only the exact version is read.
    if (check.version < kSchemaVersion)
        return Fail(QStringLiteral("%1 Nie można jej przygotować dla tej wersji programu.")
                        .arg(writeProblem));
    available_ = true;
    writable_ = false;
    problem_ = writeProblem;
    return true;
}

// Must run inside the caller's transaction, as a failed statement leaves the earlier ones to be
// rolled back. From version 0 it runs step 0 and stores version 1; when from equals
// kMigrationCount it does nothing.
bool HostStore::Migrate(int from, QSqlError* error) {
    QSqlQuery q(db_);
    for (int step = from; step < kMigrationCount; ++step) {
        for (const char* statement : kMigrations[step]) {
            // A step with fewer statements than the row has places ends at its first null.
            if (statement == nullptr) break;
            if (!q.exec(QString::fromLatin1(statement))) {
                *error = q.lastError();
                return false;
            }
        }
        q.prepare(QStringLiteral("UPDATE schema_version SET version = ?"));
        q.addBindValue(step + 1);
        if (!q.exec()) {
            *error = q.lastError();
            return false;
        }
    }
    return true;
}

// The work must use the query it is given, because the cause of a failure is read from that query.
// If the work returns false nothing of it stays in the file.
template <typename Work> bool HostStore::Transaction(Work work) {
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")) || !work(q) ||
        !q.exec(QStringLiteral("COMMIT"))) {
        // Copied before the rollback, which runs on a separate query.
        const QSqlError error = q.lastError();
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        // A refused value (a taken name) says nothing about the store.
        if (IsWriteFailure(error)) {
            writable_ = false;
            problem_ = WriteProblem(error);
        } else if (writable_) {
            problem_ = QStringLiteral("Zapis do bazy danych %1 nie powiódł się: %2.")
                           .arg(path_, error.text());
        }
        return false;
    }
    // A write that succeeds ends an earlier trouble, such as another program's lock, without the
    // file being opened again.
    if (!writable_ || !problem_.isEmpty()) {
        writable_ = true;
        problem_.clear();
    }
    return true;
}

template <typename Work> bool HostStore::Write(Work work) {
    // Only available_ is asked, not writable_, so each write is a new attempt after a failed one.
    // Kept records go first; if they cannot be written, the new work is not tried.
    if (!available_ || !Flush()) return false;
    return Transaction(work);
}

// Writes the kept records oldest first, each in its own transaction. A record leaves the outbox
// only after its commit, so a failure halfway neither loses the rest nor writes the earlier ones
// twice.
bool HostStore::Flush() {
    if (!available_) return false;
    while (const StoreOutbox::Entry* kept = outbox_.First()) {
        // A copy, because InsertTraining() sets the id in the record it is given.
        TrainingRecord record = kept->record;
        const qint64 personId = kept->personId;
        if (!Transaction([&](QSqlQuery& q) { return InsertTraining(q, personId, record); }))
            return false;
        outbox_.DropFirst();
    }
    return true;
}

QList<Person> HostStore::People() {
    QList<Person> people;
    if (!available_) return people;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("SELECT id, name, note FROM person ORDER BY name, id")))
        return people;
    while (q.next())
        people.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    // Sorted as people expect names sorted, not by code points.
    std::stable_sort(people.begin(), people.end(), [](const Person& a, const Person& b) {
        // Names that compare equal here keep the query's order by name and id, so the list does
        // not change between calls.
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return people;
}

// Compares the trimmed name exactly, so "Anna" and "anna" are two persons. An unavailable store
// finds nobody.
std::optional<Person> HostStore::FindPerson(const QString& name) {
    for (const Person& p : People())
        if (p.name == name.trimmed()) return p;
    return std::nullopt;
}

// Gives the person with the highest chosen number; those never chosen have 0 and are left out.
std::optional<Person> HostStore::LastPerson() {
    if (!available_) return std::nullopt;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral(
            "SELECT id, name, note FROM person WHERE chosen > 0 ORDER BY chosen DESC LIMIT 1")) ||
        !q.next())
        return std::nullopt;
    return Person{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

// The error pointer may be null. The name is looked up first to give a clear message; the UNIQUE
// column still refuses a name that another program adds in between.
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
        q.prepare(QStringLiteral("INSERT INTO person (name, note) VALUES (?, ?)"));
        q.addBindValue(Text(person.name));
        q.addBindValue(Text(person.note));
        if (!q.exec()) return false;
        // The caller sees this id only if the commit succeeds as well.
        person.id = q.lastInsertId().toLongLong();
        return true;
    });
    if (!ok) {
        if (error) *error = problem_;
        return std::nullopt;
    }
    return person;
}

bool HostStore::UpdatePerson(qint64 id, const QString& name, const QString& note, QString* error) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        if (error) *error = QStringLiteral("Podaj imię lub nazwę osoby.");
        return false;
    }
    // A match with the same id is the person being edited, so a new note can be saved under an
    // unchanged name.
    if (const auto other = FindPerson(trimmed); other && other->id != id) {
        if (error) *error = QStringLiteral("Osoba „%1” już jest na liście.").arg(trimmed);
        return false;
    }
    const bool ok = Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("UPDATE person SET name = ?, note = ? WHERE id = ?"));
        q.addBindValue(Text(trimmed));
        q.addBindValue(Text(note.trimmed()));
        q.addBindValue(id);
        return q.exec();
    });
    if (!ok && error) *error = problem_;
    return ok;
}

bool HostStore::RemovePerson(qint64 id) {
    // Records kept for the person go with them, before they could be written.
    outbox_.DropPerson(id);
    // The outbox is emptied of the person first because Write() flushes it before this work: a
    // record left there would be inserted and then deleted, or would hold up the removal if it
    // could not be written.
    return Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("DELETE FROM training WHERE person_id = ?"));
        q.addBindValue(id);
        if (!q.exec()) return false;
        q.prepare(QStringLiteral("DELETE FROM person WHERE id = ?"));
        q.addBindValue(id);
        return q.exec();
    });
}

// Uses a running number instead of a time: with chosen values 0, 3 and 5 the person gets 6 and is
// the one LastPerson() returns, whatever the clock says.
bool HostStore::MarkChosen(qint64 id) {
    return Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral(
            "UPDATE person SET chosen = (SELECT coalesce(max(chosen), 0) + 1 FROM person) "
            "WHERE id = ?"));
        q.addBindValue(id);
        return q.exec();
    });
}

// An empty text can mean no stored settings, an unknown id, a failed query or an unavailable
// store; callers can only take it as nothing to restore.
QString HostStore::Settings(qint64 id) {
    if (!available_) return {};
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT settings FROM person WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) return {};
    return q.value(0).toString();
}

bool HostStore::SetSettings(qint64 id, const QString& settings) {
    return Write([&](QSqlQuery& q) {
        q.prepare(QStringLiteral("UPDATE person SET settings = ? WHERE id = ?"));
        q.addBindValue(Text(settings));
        q.addBindValue(id);
        return q.exec();
    });
}

// Kept means the record is held in memory until a later write succeeds, and NotStored that the
// store is not open at all. On Stored the record has its row id.
StoreOutcome HostStore::AddTraining(qint64 personId, TrainingRecord& record) {
    if (!available_) return StoreOutcome::NotStored;
    if (Write([&](QSqlQuery& q) { return InsertTraining(q, personId, record); }))
        return StoreOutcome::Stored;
    outbox_.Keep(personId, record);
    return StoreOutcome::Kept;
}

bool HostStore::InsertTraining(QSqlQuery& q, qint64 personId, TrainingRecord& r) {
    {
        // The row id (first column) is given by SQLite.
        QString marks = QStringLiteral("?, NULL");
        // Starts at 1 because id already has its NULL: 23 more marks make 24 values for the
        // columns, besides the person's id in front. They match the received time and the 22
        // values bound below.
        for (int i = 1; i < kTrainingColumnCount; ++i)
            marks += QStringLiteral(", ?");
        q.prepare(QStringLiteral("INSERT INTO training (person_id, %1) VALUES (%2)")
                      .arg(QLatin1String(kTrainingColumns), marks));
        q.addBindValue(personId);
        // Trainings() parses the text in this same format, which keeps the milliseconds.
        q.addBindValue(r.received.toString(Qt::ISODateWithMs));
        for (const QVariant& v :
             {QVariant(r.startTime),       QVariant(r.workTime),    QVariant(r.pauseTime),
              QVariant(r.hostParam1),      QVariant(r.hostParam2),  QVariant(r.levelStart),
              QVariant(r.levelStop),       QVariant(r.correct),     QVariant(r.incorrect),
              QVariant(r.total),           QVariant(r.timeExp),     QVariant(r.pauses),
              QVariant(r.soundRepeats),    QVariant(r.corrections), QVariant(r.score),
              QVariant(r.minTime),         QVariant(r.maxTime),     QVariant(r.avgTime),
              QVariant(Text(r.script)),    QVariant(Text(r.props)), QVariant(r.percent),
              QVariant(r.usrBreak ? 1 : 0)})
            q.addBindValue(v);
        if (!q.exec()) return false;
        r.id = q.lastInsertId().toLongLong();
        return true;
    }
}

QList<TrainingRecord> HostStore::Trainings(qint64 personId) {
    QList<TrainingRecord> list;
    if (!available_) return list;
    QSqlQuery q(db_);
    // Row ids follow the order of insertion, so this is the order in which the records came,
    // without relying on the clock.
    q.prepare(QStringLiteral("SELECT %1 FROM training WHERE person_id = ? ORDER BY id")
                  .arg(QLatin1String(kTrainingColumns)));
    q.addBindValue(personId);
    // Even when the stored trainings cannot be read, the kept ones are still shown.
    if (!q.exec()) return outbox_.ForPerson(personId);
    while (q.next()) {
        TrainingRecord r;
        int c = 0;
        // Each call moves on one column, so the assignments below must stay in the order of
        // kTrainingColumns.
        auto next = [&] { return q.value(c++); };
        r.id = next().toLongLong();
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
        list.append(r);
    }
    // Kept records are put last because they are newer than the stored ones: no training is
    // inserted before the outbox has been flushed.
    list.append(outbox_.ForPerson(personId));
    return list;
}
