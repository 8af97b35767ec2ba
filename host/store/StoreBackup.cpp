// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreBackup.h"

#include "host/store/StoreSchema.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

namespace {

// Copies, checks and swaps SQLite files over short-lived connections, each named with a number
// from this shared counter. New content is first completed beside its destination and then renamed
// over it, so a failure before the rename leaves the destination as it was. Restore runs Check
// first and keeps a copy of the present store before the swap. The work run on a connection leaves
// its reason in `why`, from which the error sentence is built.
QAtomicInt counter;

// Runs `work` on a connection of its own to the file `path`.
template <typename Work> bool OnFile(const QString& path, const QString& options, Work work) {
    // Qt replaces a connection when its name is used again, so parallel calls need different
    // names; the atomic counter gives them.
    const QString name = QStringLiteral("tivorn-backup-%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        // Lives in an inner block because Qt wants every handle and query of a connection gone
        // before removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(options);
        ok = db.open() && work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Beside `target`, so that the rename into place stays on one file system.
QString Beside(const QString& target, const QString& suffix) {
    return target + suffix;
}

bool Replace(const QString& from, const QString& to) {
    // QFile::rename refuses an existing destination, while std::rename replaces it on POSIX
    // systems.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

bool StoreBackup::Write(const QString& store, const QString& target, QString& error) {
    // SQLite would create a missing file on opening and an empty backup would follow, so this is
    // tested first.
    if (!QFileInfo(store).isFile()) {
        error = QStringLiteral("Nie ma pliku bazy danych %1.").arg(store);
        return false;
    }
    const QString partial = Beside(target, QStringLiteral(".czesciowa"));
    // VACUUM INTO refuses a target that already has content, such as the remains of an interrupted
    // backup.
    QFile::remove(partial);
    QString why;
    const bool ok =
        OnFile(store, QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"), [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(partial);
            if (q.exec()) return true;
            why = q.lastError().text();
            return false;
        });
    // `why` stays empty when opening or renaming failed; the sentence then ends after the file
    // name.
    if (!ok || !Replace(partial, target)) {
        QFile::remove(partial);
        error = QStringLiteral("Nie można zapisać kopii zapasowej %1%2.")
                    .arg(target, why.isEmpty() ? QString() : QStringLiteral(": ") + why);
        return false;
    }
    return true;
}

bool StoreBackup::Check(const QString& copy, QString& error) {
    QString why;
    const bool ok =
        QFileInfo(copy).isFile() &&
        OnFile(copy, QStringLiteral("QSQLITE_OPEN_READONLY"), [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            // A sound file gives the single row "ok"; otherwise the first row describes a problem.
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() ||
                q.value(0).toString() != QLatin1String("ok")) {
                why = QStringLiteral("jest uszkodzony");
                return false;
            }
            if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next()) {
                why = QStringLiteral("nie jest kopią bazy danych tego programu");
                return false;
            }
            // An equal or lower version passes; a higher one has a schema this host does not know.
            if (q.value(0).toInt() > StoreSchema::kVersion) {
                why = QStringLiteral("pochodzi z nowszej wersji programu");
                return false;
            }
            return true;
        });
    if (ok) return true;
    error = QStringLiteral("Plik %1 %2.")
                .arg(copy, why.isEmpty() ? QStringLiteral("nie jest "
                                                          "bazą danych")
                                         : why);
    return false;
}

bool StoreBackup::Restore(const QString& store, const QString& copy, QString& kept,
                          QString& error) {
    if (!Check(copy, error)) return false;
    const QString incoming = Beside(store, QStringLiteral(".przywracana"));
    // QFile::copy does not overwrite, so a leftover would make the copy below fail.
    QFile::remove(incoming);
    if (!QFile::copy(copy, incoming)) {
        error = QStringLiteral("Nie można skopiować %1 do folderu bazy danych.").arg(copy);
        return false;
    }
    kept.clear();
    if (QFileInfo(store).exists()) {
        kept = Beside(store, QStringLiteral(".przed-przywroceniem-%1")
                                 .arg(QDateTime::currentDateTime().toString(
                                     QStringLiteral("yyyy-MM-dd_HH-mm-ss"))));
        // Copied, not moved, so the store stays in place until the rename. A second restore within
        // the same second meets the same name and stops here.
        if (!QFile::copy(store, kept)) {
            QFile::remove(incoming);
            error =
                QStringLiteral("Nie można zachować dotychczasowej bazy danych jako %1.").arg(kept);
            return false;
        }
    }
    if (!Replace(incoming, store)) {
        QFile::remove(incoming);
        error = QStringLiteral("Nie można zastąpić bazy danych %1.").arg(store);
        return false;
    }
    return true;
}
