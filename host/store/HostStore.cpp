// SPDX-License-Identifier: GPL-3.0-or-later
// The store's opening and checks, and its transactions.
#include "host/store/HostStore.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

namespace {

// How long a write waits for another program's lock before it is given up (and
// tried again at the next write).
constexpr int kLockWaitMs = 5000;
// How long a connection to the server may take; how long a statement may run
// on it; and how soon a connection whose other end went silent is given up.
constexpr int kConnectTimeoutS = 5;
constexpr int kStatementTimeoutMs = 15000;
constexpr int kKeepalivesIdleS = 10;
constexpr int kKeepalivesIntervalS = 5;
constexpr int kKeepalivesCount = 3;
constexpr int kTcpUserTimeoutMs = 20000;

QAtomicInt connectionCounter;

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

void HostStore::SetPassword(const QString& password) {
    password_ = password;
    if (db_.isValid() && IsServer()) db_.setPassword(password);
}

QString HostStore::JournalPath() const {
    return journalPath_.isEmpty() ? StoreJournal::DefaultPath() : journalPath_;
}

QString HostStore::ConnectOptions(const StoreLocation& location) {
    QString options =
        QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;"
                       "keepalives_interval=%3;keepalives_count=%4;tcp_user_timeout=%5;"
                       "application_name=tivorn-host;options='-c statement_timeout=%6'")
            .arg(kConnectTimeoutS)
            .arg(kKeepalivesIdleS)
            .arg(kKeepalivesIntervalS)
            .arg(kKeepalivesCount)
            .arg(kTcpUserTimeoutMs)
            .arg(kStatementTimeoutMs);
    if (!location.sslMode.isEmpty()) options += QStringLiteral(";sslmode=") + location.sslMode;
    return options;
}

bool HostStore::Fail(const QString& problem) {
    available_ = false;
    writable_ = false;
    away_ = false;
    problem_ = problem;
    details_.clear();
    return false;
}

void HostStore::GoAway(const QSqlError& error) {
    needsPassword_ = dialect_->NeedsPassword(error);
    loginRefused_ = dialect_->IsRefusedLogin(error);
    available_ = true;
    writable_ = false;
    away_ = true;
    problem_ = errors_.ServerProblem(error);
    details_ = errors_.Details(error);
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
    where_ = where;
    integrityPending_ = false;
    chosenLastRead_ = 0;
    available_ = false;
    writable_ = false;
    away_ = false;
    problem_.clear();
    details_.clear();
    people_.clear();
    history_.clear();
    known_.clear();
    QString error;
    if (!StoreLocation::Parse(where, location_, error)) return Fail(error);
    binding_ = location_.Binding();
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
        // Written first, sent afterwards: what could not be sent last time goes first.
        if (!journal_.IsOpen()) {
            QString problem;
            QString notice;
            if (!journal_.Open(JournalPath(), &problem, &notice)) notices_ << problem;
            if (!notice.isEmpty()) notices_ << notice;
        }
        db_.setHostName(location_.host);
        db_.setPort(location_.port);
        db_.setDatabaseName(location_.database);
        db_.setUserName(location_.user);
        db_.setPassword(password_);
        db_.setConnectOptions(ConnectOptions(location_));
        if (Connect()) Send();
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
    if (checks == Checks::IntegrityAhead && file.exists() && OpenAheadOfIntegrity()) return true;
    QString writeProblem;
    if (OpenForWriting(&writeProblem)) return true;
    return !writeProblem.isEmpty() && OpenForReading(writeProblem);
}

// (Again) connects to the server and checks its schema. A server that cannot be
// reached, refuses the login or cannot be used leaves the store away: records
// go on into the journal.
bool HostStore::Connect() {
    db_.close();
    if (!db_.open()) {
        GoAway(db_.lastError());
        return false;
    }
    QString writeProblem;
    if (OpenForWriting(&writeProblem)) return true;
    const QString refusal = writeProblem.isEmpty() ? problem_ : writeProblem;
    available_ = true;
    writable_ = false;
    away_ = true;
    problem_ = refusal;
    return false;
}

bool HostStore::OpenForWriting(QString* writeProblem) {
    // A migration that makes a table again must not take the rows referring to it
    // along; SQLite changes this only outside a transaction.
    struct ForeignKeysOff {
        QSqlDatabase db;
        explicit ForeignKeysOff(const QSqlDatabase& d) : db(d) {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        }
        ~ForeignKeysOff() { QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON")); }
    };
    std::optional<ForeignKeysOff> keysOff;
    if (!IsServer()) keysOff.emplace(db_);
    QSqlQuery q(db_);
    const StoreSchema::Prepared prepared = StoreSchema::Prepare(q, *dialect_, Path(), checkOnly_);
    if (prepared.ok) {
        available_ = true;
        writable_ = true;
        away_ = false;
        problem_.clear();
        details_.clear();
        return true;
    }
    if (!prepared.refusal.isEmpty() || !prepared.error.isValid()) return Fail(prepared.refusal);
    if (errors_.IsWriteFailure(prepared.error))
        *writeProblem = errors_.WriteProblem(prepared.error);
    Fail(errors_.FileProblem(prepared.error));
    details_ = errors_.Details(prepared.error);
    return false;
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

bool HostStore::Transaction(const Work& work) {
    QSqlQuery q(db_);
    if (!q.exec(dialect_->BeginWrite()) || !work(q) || !q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        if (IsServer() && errors_.IsServerAway(error)) {
            GoAway(error);
        } else if (errors_.IsWriteFailure(error)) {
            writable_ = false;
            problem_ = errors_.WriteProblem(error);
            details_ = errors_.Details(error);
        } else if (writable_) {
            // A refused value (a name taken meanwhile) says nothing about the store.
            problem_ = errors_.WriteProblem(error);
            details_ = errors_.Details(error);
        }
        return false;
    }
    writable_ = true;
    away_ = false;
    problem_.clear();
    details_.clear();
    return true;
}

bool HostStore::OpenAheadOfIntegrity() {
    // Reads only: a write would wait for the check's long read to end.
    QSqlQuery q(db_);
    const StoreSchema::Check check = StoreSchema::Read(q, *dialect_, Path(), false);
    if (!check.refusal.isEmpty() || check.version != kSchemaVersion) return false;
    available_ = true;
    writable_ = true;
    integrityPending_ = true;
    return true;
}

bool HostStore::SettleIntegrity() {
    if (!integrityPending_) return Writable();
    integrityPending_ = false;
    const bool sound = verdict_ && verdict_();
    verdict_ = nullptr;
    if (!sound) Open(where_, Checks::All);
    return Writable();
}

bool HostStore::Write(const Work& work) {
    if (integrityPending_ && !SettleIntegrity()) return false;
    if (!available_ || !SendHeld()) return false;
    if (away_ && !Connect()) return false;
    return Transaction(work);
}

void HostStore::ReadFailed(const QSqlError& error) {
    if (IsServer() && dialect_->IsUnreachable(error)) GoAway(error);
}
