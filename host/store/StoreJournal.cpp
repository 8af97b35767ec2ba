// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreJournal.h"

#include "host/store/TrainingJson.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <QVariant>

namespace {

QAtomicInt journalCounter;

// SQLite's codes for a statement that cannot be run (a table or column not
// there), a file another connection has locked, a damaged one, and a file that
// is not a database.
constexpr int kSqliteError = 1;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
// How long rows sent stay in the journal (for whoever looks into it).
constexpr int kSentKeptDays = 30;
// How long a write waits for another host's lock on the journal.
constexpr int kLockWaitMs = 5000;
// How long an opening that met another host's opening waits before its next try.
constexpr int kRetryMinMs = 10;

const char* const kColumns = "seq, uuid, store, kind, person, body, ref, base, made, state, reason";

int Code(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

} // namespace

TrainingRecord StoreJournal::Row::Training() const {
    return TrainingJson::Read(body.toUtf8());
}

StoreJournal::StoreJournal()
    : connection_(
          QStringLiteral("tivorn-host-journal-%1").arg(journalCounter.fetchAndAddRelaxed(1))) {}

StoreJournal::~StoreJournal() {
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

QString StoreJournal::DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.sqlite"));
}

bool StoreJournal::OpenFile(QString* error, int* code) {
    // Hosts opening a new journal together each read it first and then need it
    // to themselves to turn WAL on: SQLite lets one of them wait and answers the
    // other "busy" at once (both waiting would never end). That one tries again.
    const QDeadlineTimer deadline(kLockWaitMs);
    while (!OpenOnce(error, code)) {
        if (*code != kSqliteBusy || deadline.hasExpired()) return false;
        QThread::msleep(QRandomGenerator::global()->bounded(kRetryMinMs, 2 * kRetryMinMs));
    }
    return true;
}

bool StoreJournal::OpenOnce(QString* error, int* code) {
    if (!db_.isValid()) db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.close();
    db_.setDatabaseName(path_);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs));
    QSqlQuery q(db_);
    auto failed = [&](const QSqlError& e) {
        *error = e.text();
        *code = Code(e);
        db_.close();
        return false;
    };
    if (!db_.open()) return failed(db_.lastError());
    // WAL lets every host read while one writes; a change is on the disk when
    // its commit returns; the check reads every page.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) ||
        !q.exec(QStringLiteral("PRAGMA synchronous = FULL")) ||
        !q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
        return failed(q.lastError());
    if (q.value(0).toString() != QLatin1String("ok")) {
        *error = q.value(0).toString();
        *code = kSqliteCorrupt;
        db_.close();
        return false;
    }
    q.finish();
    if (!q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS change (seq INTEGER PRIMARY KEY AUTOINCREMENT,"
            " uuid TEXT NOT NULL UNIQUE, store TEXT NOT NULL, kind INTEGER NOT NULL,"
            " person TEXT NOT NULL, body TEXT NOT NULL, ref TEXT NOT NULL DEFAULT '',"
            " base INTEGER NOT NULL DEFAULT -1, made TEXT NOT NULL,"
            " state INTEGER NOT NULL DEFAULT 0, reason TEXT NOT NULL DEFAULT '')")) ||
        !q.exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS change_by_store ON change(store, state, seq)")))
        return failed(q.lastError());
    // Another program's file that happens to be SQLite is not a journal either.
    // (A journal another host holds locked is one all the same.)
    if (!q.exec(QStringLiteral("SELECT %1 FROM change LIMIT 0").arg(QLatin1String(kColumns)))) {
        *error = q.lastError().text();
        *code = Code(q.lastError()) == kSqliteError ? kSqliteNotADatabase : Code(q.lastError());
        db_.close();
        return false;
    }
    // Rows long on their server need not be kept; those not sent always are.
    q.prepare(QStringLiteral("DELETE FROM change WHERE state = ? AND made < ?"));
    q.addBindValue(static_cast<int>(State::Sent));
    q.addBindValue(
        QDateTime::currentDateTimeUtc().addDays(-kSentKeptDays).toString(Qt::ISODateWithMs));
    q.exec();
    return true;
}

bool StoreJournal::Open(const QString& path, QString* problem, QString* notice) {
    path_ = path;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *problem = QStringLiteral("Nie można utworzyć folderu %1 dziennika zapisów.")
                       .arg(QFileInfo(path).absolutePath());
        return false;
    }
    QString error;
    int code = 0;
    if (OpenFile(&error, &code)) return true;
    if ((code == kSqliteCorrupt || code == kSqliteNotADatabase) && QFileInfo(path).isFile()) {
        // Kept for whoever can still read something in it.
        const QString aside =
            path + QStringLiteral(".damaged-") +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        if (QFile::rename(path, aside)) {
            for (const char* suffix : {"-wal", "-shm"})
                QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
            if (notice)
                *notice = QStringLiteral("Dziennik zapisów %1 był uszkodzony (%2): przeniesiono "
                                         "go do %3 i rozpoczęto nowy.")
                              .arg(path, error, aside);
            if (OpenFile(&error, &code)) return true;
        }
    }
    *problem = QStringLiteral("Nie można zapisywać w dzienniku zapisów %1 (%2).").arg(path, error);
    return false;
}

bool StoreJournal::Add(Row& row, QString* problem) {
    if (!db_.isOpen()) {
        *problem = QStringLiteral("Dziennik zapisów %1 jest niedostępny.").arg(path_);
        return false;
    }
    if (row.uuid.isEmpty()) row.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!row.made.isValid()) row.made = QDateTime::currentDateTimeUtc();
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT INTO change (uuid, store, kind, person, body, ref, base, made)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& v :
         {QVariant(row.uuid), QVariant(row.store), QVariant(static_cast<int>(row.kind)),
          QVariant(row.person.isNull() ? QStringLiteral("") : row.person),
          QVariant(row.body.isNull() ? QStringLiteral("") : row.body),
          QVariant(row.ref.isNull() ? QStringLiteral("") : row.ref), QVariant(row.base),
          QVariant(row.made.toString(Qt::ISODateWithMs))})
        q.addBindValue(v);
    // One statement is one transaction: committed when exec returns.
    if (!q.exec()) {
        *problem = QStringLiteral("Nie można zapisać w dzienniku zapisów %1 (%2).")
                       .arg(path_, q.lastError().text());
        return false;
    }
    row.seq = q.lastInsertId().toLongLong();
    return true;
}

QList<StoreJournal::Row> StoreJournal::Select(const QString& where, const QVariantList& values) {
    QList<Row> rows;
    if (!db_.isOpen()) return rows;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM change WHERE %2 ORDER BY seq")
                  .arg(QLatin1String(kColumns), where));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) return rows;
    while (q.next()) {
        Row r;
        r.seq = q.value(0).toLongLong();
        r.uuid = q.value(1).toString();
        r.store = q.value(2).toString();
        r.kind = static_cast<Kind>(q.value(3).toInt());
        r.person = q.value(4).toString();
        r.body = q.value(5).toString();
        r.ref = q.value(6).toString();
        r.base = q.value(7).toLongLong();
        r.made = QDateTime::fromString(q.value(8).toString(), Qt::ISODateWithMs);
        r.state = static_cast<State>(q.value(9).toInt());
        r.reason = q.value(10).toString();
        rows.append(r);
    }
    return rows;
}

QList<StoreJournal::Row> StoreJournal::Rows(const QString& store, State state,
                                            const QString& person) {
    if (person.isEmpty())
        return Select(QStringLiteral("store = ? AND state = ?"), {store, static_cast<int>(state)});
    return Select(QStringLiteral("store = ? AND state = ? AND person = ?"),
                  {store, static_cast<int>(state), person});
}

QList<StoreJournal::Row> StoreJournal::Unsent() {
    return Select(QStringLiteral("state <> ?"), {static_cast<int>(State::Sent)});
}

int StoreJournal::Count(const QString& store, State state) {
    if (!db_.isOpen()) return 0;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT count(*) FROM change WHERE store = ? AND state = ?"));
    q.addBindValue(store);
    q.addBindValue(static_cast<int>(state));
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

QList<QPair<QString, int>> StoreJournal::WaitingElsewhere(const QString& store) {
    QList<QPair<QString, int>> counts;
    if (!db_.isOpen()) return counts;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT store, count(*) FROM change WHERE store <> ? AND state = ? "
                             "GROUP BY store ORDER BY store"));
    q.addBindValue(store);
    q.addBindValue(static_cast<int>(State::Waiting));
    if (q.exec())
        while (q.next())
            counts.append({q.value(0).toString(), q.value(1).toInt()});
    return counts;
}

bool StoreJournal::Mark(const QString& sql, const QVariantList& values) {
    if (!db_.isOpen()) return false;
    QSqlQuery q(db_);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

bool StoreJournal::MarkSent(const QString& uuid) {
    // A mark lost to a power cut only sends the row again, which the server keeps
    // once: it need not wait for the disk as a change does.
    QSqlQuery(db_).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    const bool marked =
        Mark(QStringLiteral("UPDATE change SET state = ?, reason = '' WHERE uuid = ?"),
             {static_cast<int>(State::Sent), uuid});
    QSqlQuery(db_).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    return marked;
}

bool StoreJournal::SetAside(const QString& uuid, const QString& reason) {
    return Mark(QStringLiteral("UPDATE change SET state = ?, reason = ? WHERE uuid = ?"),
                {static_cast<int>(State::SetAside), reason, uuid});
}

int StoreJournal::Resend(const QString& uuid) {
    if (!db_.isOpen()) return 0;
    QSqlQuery q(db_);
    q.prepare(
        QStringLiteral("UPDATE change SET state = ? WHERE state = ? AND (uuid = ? OR ? = '')"));
    q.addBindValue(static_cast<int>(State::Waiting));
    q.addBindValue(static_cast<int>(State::SetAside));
    // A null text would be bound as SQL NULL, which equals nothing.
    const QString which = uuid.isNull() ? QStringLiteral("") : uuid;
    q.addBindValue(which);
    q.addBindValue(which);
    return q.exec() ? q.numRowsAffected() : 0;
}

bool StoreJournal::DropWaiting(const QString& store, const QString& person) {
    return Mark(QStringLiteral("UPDATE change SET state = ?, reason = ? WHERE store = ? AND "
                               "person = ? AND state = ?"),
                {static_cast<int>(State::SetAside),
                 QStringLiteral("Osoba usunięta przed wysłaniem."), store, person,
                 static_cast<int>(State::Waiting)});
}
