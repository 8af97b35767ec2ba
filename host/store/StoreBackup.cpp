#include "host/store/StoreBackup.h"

#include "host/store/StoreDialect.h"
#include "host/store/StoreSchema.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

QAtomicInt connectionCounter;

// Runs `work` on a connection of its own to the SQLite file `path`, read-only: a
// backup or a check never changes the file it reads. Returns what `work` returns,
// or false with the opening's error.
bool WithFile(const QString& path, const std::function<bool(QSqlDatabase&)>& work, QString& error) {
    const QString name =
        QStringLiteral("tivorn-store-backup-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A writer's commit in progress is waited for, as the host waits for a lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            error =
                QStringLiteral("Nie można otworzyć pliku %1: %2.").arg(path, db.lastError().text());
        else
            done = work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace

bool StoreBackup::Write(const QString& store, const QString& target, QString& error) {
    if (!QFileInfo(store).isFile()) {
        error = QStringLiteral("Nie ma pliku bazy danych %1.").arg(store);
        return false;
    }
    // VACUUM INTO wants a new file; the target is replaced only by a whole copy.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    const bool written = WithFile(
        store,
        [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(part);
            if (q.exec()) return true;
            error =
                QStringLiteral("Nie można zapisać kopii %1: %2.").arg(target, q.lastError().text());
            return false;
        },
        error);
    if (!written) {
        QFile::remove(part);
        return false;
    }
    QString problem;
    if (!Check(part, problem)) {
        QFile::remove(part);
        error = QStringLiteral("Kopia %1 nie przeszła sprawdzenia: %2").arg(target, problem);
        return false;
    }
    if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(part, target)) {
        QFile::remove(part);
        error = QStringLiteral("Nie można zapisać kopii %1.").arg(target);
        return false;
    }
    return true;
}

bool StoreBackup::Check(const QString& copy, QString& error) {
    if (!QFileInfo(copy).isFile()) {
        error = QStringLiteral("Nie ma pliku %1.").arg(copy);
        return false;
    }
    error.clear();
    return WithFile(
        copy,
        [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            const StoreDialect& dialect = StoreDialect::For(StoreLocation::Engine::SQLite);
            if (!q.exec(QStringLiteral("BEGIN"))) {
                error = QStringLiteral("Plik %1 nie jest bazą danych tego programu.").arg(copy);
                return false;
            }
            const StoreSchema::Check check = StoreSchema::Read(q, dialect, copy);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            if (!check.refusal.isEmpty())
                error = check.refusal;
            else if (check.version < 0)
                error = QStringLiteral("Plik %1 nie jest bazą danych tego programu (%2).")
                            .arg(copy, check.error.text());
            else if (check.version == 0)
                error = QStringLiteral("Plik %1 nie zawiera danych tego programu.").arg(copy);
            return error.isEmpty();
        },
        error);
}

QString StoreBackup::KeptName(const QString& store, const QDateTime& now) {
    const QFileInfo file(store);
    return file.dir().filePath(
        QStringLiteral("%1-przed-przywroceniem-%2.%3")
            .arg(file.completeBaseName(), now.toString(QStringLiteral("yyyy-MM-dd_HHmmss")),
                 file.suffix().isEmpty() ? QStringLiteral("sqlite") : file.suffix()));
}

bool StoreBackup::Restore(const QString& copy, const QString& store, const QDateTime& now,
                          QString& kept, QString& error) {
    kept.clear();
    if (!QFileInfo(copy).isFile()) {
        error = QStringLiteral("Nie ma pliku %1.").arg(copy);
        return false;
    }
    // The copy is taken beside the store first and checked there: what replaces
    // the store is exactly what passed the check.
    const QString incoming = store + QStringLiteral(".restore");
    QFile::remove(incoming);
    if (!QFile::copy(copy, incoming)) {
        error = QStringLiteral("Nie można skopiować %1 do folderu bazy danych.").arg(copy);
        return false;
    }
    QFile::setPermissions(incoming, QFile::ReadOwner | QFile::WriteOwner);
    if (!Check(incoming, error)) {
        QFile::remove(incoming);
        error.replace(incoming, copy);
        return false;
    }
    if (QFileInfo::exists(store)) {
        const QString aside = KeptName(store, now);
        if (QFileInfo::exists(aside) || !QFile::rename(store, aside)) {
            QFile::remove(incoming);
            error = QStringLiteral("Nie można odłożyć obecnej bazy danych jako %1.").arg(aside);
            return false;
        }
        kept = aside;
    }
    if (!QFile::rename(incoming, store)) {
        if (!kept.isEmpty()) QFile::rename(kept, store);
        kept.clear();
        QFile::remove(incoming);
        error = QStringLiteral("Nie można zastąpić bazy danych %1.").arg(store);
        return false;
    }
    return true;
}
