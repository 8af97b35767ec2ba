// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <ostream>

/// Fresh stores for one test on either engine: a file in a folder of the test's
/// own, or a new database on the throwaway PostgreSQL server that scripts/test
/// starts (its address and password file in PREFIX_URL and PREFIX_PASSFILE).
class TestStores {
public:
    enum class Engine { SQLite, PostgreSQL };

    explicit TestStores(Engine engine, const char* serverPrefix = "TIVORN_TEST_PG");
    /// Drops the databases made.
    ~TestStores();
    TestStores(const TestStores&) = delete;
    TestStores& operator=(const TestStores&) = delete;

    /// Whether the server of `prefix` is there to use.
    static bool HasServer(const char* prefix = "TIVORN_TEST_PG");
    static const char* EngineName(Engine engine);
    /// How test names show the engine.
    friend void PrintTo(Engine engine, std::ostream* os) { *os << EngineName(engine); }

    Engine Kind() const { return engine_; }
    /// A new, empty store: a file (`name` may hold folders) or a database.
    QString New(const QString& name);
    /// A folder of the test's own.
    QString Folder() const { return dir_.path(); }
    /// The password file that lets the tests in.
    QString PassFile() const;

    /// Runs `sql` on the store at `location` beside the host's own connection;
    /// the first value of the first row (invalid for none or an error).
    static QVariant Query(const QString& location, const QString& sql);

private:
    Engine engine_;
    QString prefix_;
    QTemporaryDir dir_;
    QStringList databases_;
};
