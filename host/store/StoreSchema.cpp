// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreSchema.h"

#include "host/store/HomeAccess.h"

#include <QVariant>

namespace {

// Every schema change, oldest first: step i brings version i to version i + 1.
// {key}, {ref}, {real} and {new_key} are each engine's own words (StoreDialect).
// A statement beginning "sqlite:" or "postgresql:" is that engine's alone.
const char* const kMigrations[][12] = {
    {
        "CREATE TABLE person ("
        " id {key},"
        " name TEXT NOT NULL UNIQUE,"
        " note TEXT NOT NULL DEFAULT '',"
        " settings TEXT NOT NULL DEFAULT '',"
        " chosen INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE training ("
        " id {key},"
        " person_id {ref} NOT NULL REFERENCES person(id) ON DELETE CASCADE,"
        " received TEXT NOT NULL,"
        " start_time {real} NOT NULL, work_time {real} NOT NULL, pause_time {real} NOT NULL,"
        " host_param1 INTEGER NOT NULL, host_param2 INTEGER NOT NULL,"
        " level_start INTEGER NOT NULL, level_stop INTEGER NOT NULL,"
        " correct INTEGER NOT NULL, incorrect INTEGER NOT NULL, total INTEGER NOT NULL,"
        " time_exp INTEGER NOT NULL, pauses INTEGER NOT NULL, sound_repeats INTEGER NOT NULL,"
        " corrections INTEGER NOT NULL, score {real} NOT NULL,"
        " min_time {real} NOT NULL, max_time {real} NOT NULL, avg_time {real} NOT NULL,"
        " script TEXT NOT NULL, props TEXT NOT NULL, percent {real} NOT NULL,"
        " usr_break INTEGER NOT NULL)",
        "CREATE INDEX training_by_person ON training(person_id, id)",
        nullptr,
    },
    {
        // Trainings keyed where they were recorded; settings stamped when changed.
        "ALTER TABLE training ADD COLUMN uuid TEXT",
        "UPDATE training SET uuid = {new_key} WHERE uuid IS NULL",
        "CREATE UNIQUE INDEX training_by_uuid ON training(uuid)",
        "ALTER TABLE person ADD COLUMN settings_changed TEXT NOT NULL DEFAULT ''",
        nullptr,
    },
    {
        // Version 2 to 3: the therapist's note on each training.
        "ALTER TABLE training ADD COLUMN note TEXT NOT NULL DEFAULT ''",
        nullptr,
    },
    {
        // Version 3 to 4: settings and notes are written only over the version read.
        "ALTER TABLE person ADD COLUMN settings_version INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE training ADD COLUMN note_version INTEGER NOT NULL DEFAULT 0",
        nullptr,
    },
    {
        // Version 4 to 5: the clinic's identifier and the date of birth; two people may
        // share a name when their identifiers differ. SQLite keeps a column's UNIQUE for
        // good, so its table is made again (with foreign keys off: see HostStore).
        "sqlite:CREATE TABLE person_new ("
        " id INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL,"
        " note TEXT NOT NULL DEFAULT '',"
        " settings TEXT NOT NULL DEFAULT '',"
        " chosen INTEGER NOT NULL DEFAULT 0,"
        " settings_changed TEXT NOT NULL DEFAULT '',"
        " settings_version INTEGER NOT NULL DEFAULT 0,"
        " identifier TEXT NOT NULL DEFAULT '',"
        " birth_date TEXT NOT NULL DEFAULT '')",
        "sqlite:INSERT INTO person_new"
        " (id, name, note, settings, chosen, settings_changed, settings_version)"
        " SELECT id, name, note, settings, chosen, settings_changed, settings_version FROM person",
        "sqlite:DROP TABLE person",
        "sqlite:ALTER TABLE person_new RENAME TO person",
        "postgresql:ALTER TABLE person DROP CONSTRAINT person_name_key",
        "postgresql:ALTER TABLE person ADD COLUMN identifier TEXT NOT NULL DEFAULT ''",
        "postgresql:ALTER TABLE person ADD COLUMN birth_date TEXT NOT NULL DEFAULT ''",
        "CREATE UNIQUE INDEX person_by_name ON person(name, identifier)",
        "CREATE UNIQUE INDEX person_by_identifier ON person(identifier) WHERE identifier <> ''",
        // The report reads a person's trainings in the order they ran.
        "CREATE INDEX training_by_start ON training(person_id, start_time)",
        nullptr,
    },
    {
        // Version 5 to 6: a person's own material, its fitted pictures as bytes.
        "CREATE TABLE material_item ("
        " id {key},"
        " person_id {ref} NOT NULL REFERENCES person(id) ON DELETE CASCADE,"
        " position INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " word TEXT NOT NULL,"
        " associated TEXT NOT NULL DEFAULT '',"
        " picture {blob})",
        "CREATE INDEX material_by_person ON material_item(person_id, position)",
        nullptr,
    },
    {
        // Version 6 to 7: each person's plan for practice at home, and where each
        // training was made (on a server, HomeAccess adds who may see what).
        "CREATE TABLE plan ("
        " person_id {ref} PRIMARY KEY REFERENCES person(id) ON DELETE CASCADE,"
        " weekly_aim INTEGER NOT NULL DEFAULT 0,"
        " aim_unit TEXT NOT NULL DEFAULT 'minutes',"
        " settings TEXT NOT NULL DEFAULT '',"
        " ends TEXT NOT NULL DEFAULT '',"
        " pin TEXT NOT NULL DEFAULT '')",
        "ALTER TABLE training ADD COLUMN workstation TEXT NOT NULL DEFAULT ''",
        // The overview's trainings of the last weeks (each person's last one comes
        // by training_by_start).
        "CREATE INDEX training_by_start_time ON training(start_time)",
        nullptr,
    },
    {
        // Version 7 to 8: the progress chart's day sums, and the history's page of
        // rows in the order of any of its numbers, found from an index alone, not
        // from the whole rows of a long history; on a server in the order the
        // sums are made in, so that they need no sort.
        "sqlite:CREATE INDEX training_chart ON training(person_id, start_time, total, usr_break,"
        " percent, level_stop, correct, avg_time, work_time, level_start, incorrect, corrections,"
        " time_exp, score)",
        "postgresql:CREATE INDEX training_chart ON training(person_id, trunc(start_time),"
        " (usr_break <> 0 OR percent < 99.0), start_time, total, usr_break, percent, level_stop,"
        " correct, avg_time, work_time, level_start, incorrect, corrections, time_exp, score)",
        nullptr,
    },
};
constexpr int kMigrationCount = sizeof kMigrations / sizeof kMigrations[0];
static_assert(kMigrationCount == StoreSchema::kVersion);

} // namespace

StoreSchema::Check StoreSchema::Read(QSqlQuery& q, const StoreDialect& dialect, const QString& path,
                                     bool integrity) {
    Check check;
    auto failed = [&] {
        check.error = q.lastError();
        return check;
    };
    if (integrity && !dialect.IntegrityCheck().isEmpty()) {
        if (!q.exec(dialect.IntegrityCheck()) || !q.next()) return failed();
        if (q.value(0).toString() != QLatin1String("ok")) {
            check.refusal = QStringLiteral("Baza danych %1 jest uszkodzona (%2).")
                                .arg(path, q.value(0).toString());
            return check;
        }
    }
    auto tables = [&](const QString& name) {
        q.prepare(dialect.TableCount());
        q.addBindValue(name);
        q.addBindValue(name);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    };
    const int versionTables = tables(QStringLiteral("schema_version"));
    if (versionTables < 0) return failed();
    if (versionTables == 0) {
        const int all = tables(QStringLiteral(""));
        if (all < 0) return failed();
        if (all != 0)
            check.refusal = QStringLiteral("Baza danych %1 należy do innego programu.").arg(path);
        else
            check.version = 0;
        return check;
    }
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version")) || !q.next()) return failed();
    const int version = q.value(0).toInt();
    if (version > kVersion)
        check.refusal = QStringLiteral("Baza danych %1 pochodzi z nowszej wersji programu "
                                       "(wersja %2, ten program zna wersje do %3).")
                            .arg(path)
                            .arg(version)
                            .arg(kVersion);
    else
        check.version = version;
    return check;
}

bool StoreSchema::Migrate(QSqlQuery& q, const StoreDialect& dialect, int from, QSqlError* error) {
    if (from == 0 &&
        (!q.exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)")) ||
         !q.exec(QStringLiteral("INSERT INTO schema_version VALUES (0)")))) {
        *error = q.lastError();
        return false;
    }
    for (int step = from; step < kMigrationCount; ++step) {
        for (const char* statement : kMigrations[step]) {
            if (statement == nullptr) break;
            QString sql = dialect.Sql(statement);
            for (const auto& [engine, prefix] :
                 {std::pair{StoreLocation::Engine::SQLite, QLatin1String("sqlite:")},
                  std::pair{StoreLocation::Engine::PostgreSQL, QLatin1String("postgresql:")}}) {
                if (!sql.startsWith(prefix)) continue;
                sql = engine == dialect.Engine() ? sql.mid(prefix.size()) : QString();
            }
            if (sql.isEmpty()) continue;
            if (!q.exec(sql)) {
                *error = q.lastError();
                return false;
            }
        }
        if (dialect.Engine() == StoreLocation::Engine::PostgreSQL)
            for (const QString& statement : HomeAccess::ServerSteps(step + 1))
                if (!q.exec(statement)) {
                    *error = q.lastError();
                    return false;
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

StoreSchema::Prepared StoreSchema::Prepare(QSqlQuery& q, const StoreDialect& dialect,
                                           const QString& path, bool checkOnly) {
    Prepared p;
    auto stop = [&](const QSqlError& error) {
        p.error = error;
        q.exec(QStringLiteral("ROLLBACK"));
        return p;
    };
    // Taking the write lock first tells a locked file apart before anything is read.
    if (!q.exec(dialect.BeginWrite())) return stop(q.lastError());
    // Hosts that start together set the schema up one after the other.
    if (!dialect.SchemaLock().isEmpty() && !q.exec(dialect.SchemaLock()))
        return stop(q.lastError());
    const Check check = Read(q, dialect, path);
    p.version = check.version;
    if (check.version < 0 && check.refusal.isEmpty()) return stop(check.error);
    if (!check.refusal.isEmpty() || (checkOnly && check.version != kVersion)) {
        p.refusal = check.refusal;
        q.exec(QStringLiteral("ROLLBACK"));
        return p;
    }
    QSqlError migration;
    if (!Migrate(q, dialect, check.version, &migration)) return stop(migration);
    if (!q.exec(QStringLiteral("UPDATE schema_version SET version = version + 1")) ||
        !q.exec(QStringLiteral("UPDATE schema_version SET version = version - 1")) ||
        !q.exec(QStringLiteral("COMMIT")))
        return stop(q.lastError());
    p.ok = true;
    p.version = kVersion;
    return p;
}
