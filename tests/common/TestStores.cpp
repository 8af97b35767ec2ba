// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TestStores.h"

#include "host/store/StoreLocation.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QAtomicInt counter;

QString Env(const QString& name) {
    return qEnvironmentVariable(name.toLatin1().constData());
}

} // namespace

TestStores::TestStores(Engine engine, const char* serverPrefix)
    : engine_(engine), prefix_(QString::fromLatin1(serverPrefix)) {
    // libpq reads the password file's path from this variable. A value already set is kept, and
    // ours stays set after this object is gone.
    if (engine_ == Engine::PostgreSQL && qEnvironmentVariableIsEmpty("PGPASSFILE"))
        qputenv("PGPASSFILE", QFile::encodeName(PassFile()));
}

TestStores::~TestStores() {
    // FORCE ends sessions still connected, which would otherwise block the drop. For SQLite the
    // list is empty and the temporary folder takes the files with it.
    for (const QString& db : databases_)
        Query(Env(prefix_ + QStringLiteral("_URL")) + QStringLiteral("/postgres"),
              QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
}

// Looks at the variable only; no connection is tried.
bool TestStores::HasServer(const char* prefix) {
    return !qEnvironmentVariableIsEmpty((QByteArray(prefix) + "_URL").constData());
}

const char* TestStores::EngineName(Engine engine) {
    return engine == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

QString TestStores::PassFile() const {
    return Env(prefix_ + QStringLiteral("_PASSFILE"));
}

QString TestStores::New(const QString& name) {
    if (engine_ == Engine::SQLite) return dir_.filePath(name);
    // The process id keeps test processes running side by side apart, the counter keeps stores
    // within one process apart: process 4321 may get tivorn_test_4321_0. The name asked for is not
    // used here.
    const QString db = QStringLiteral("tivorn_test_%1_%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(counter.fetchAndAddRelaxed(1));
    const QString server = Env(prefix_ + QStringLiteral("_URL"));
    Query(server + QStringLiteral("/postgres"), QStringLiteral("CREATE DATABASE %1").arg(db));
    databases_ << db;
    return server + QLatin1Char('/') + db;
}

QVariant TestStores::Query(const QString& location, const QString& sql) {
    StoreLocation where;
    QString error;
    if (!StoreLocation::Parse(location, where, error)) return {};
    const QString name = QStringLiteral("test-stores-%1").arg(counter.fetchAndAddRelaxed(1));
    QVariant value;
    {
        // db and q must be destroyed before removeDatabase, or Qt warns that the connection is
        // still in use; this block ends their lives in time.
        QSqlDatabase db = QSqlDatabase::addDatabase(
            where.IsServer() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
        if (where.IsServer()) {
            db.setHostName(where.host);
            db.setPort(where.port);
            db.setDatabaseName(where.database);
            db.setUserName(where.user);
        } else {
            db.setDatabaseName(where.path);
        }
        if (db.open()) {
            QSqlQuery q(db);
            // CREATE and DROP return no row, so an invalid value does not by itself mean failure;
            // errors show up as warnings.
            if (q.exec(sql) && q.next()) value = q.value(0);
            if (q.lastError().isValid())
                qWarning("TestStores: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        } else {
            qWarning("TestStores: %s", qPrintable(db.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}
