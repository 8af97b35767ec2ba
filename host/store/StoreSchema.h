// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/StoreDialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

/// The host's schema, the same on both engines in each one's words: the check
/// of what a database holds before it is used, and the steps that bring it up
/// to the version this host writes.
class StoreSchema {
public:
    /// The version of the schema this host writes.
    static constexpr int kVersion = 8;

    /// The schema version found, or why the store is not used.
    struct Check {
        int version = -1; ///< -1 when not read
        QString refusal;  ///< the file is not one this host may use
        QSqlError error;  ///< reading failed
    };

    /// Checks the pages (where the engine does) and reads the version, in the
    /// transaction `q` runs in; `path` names the store in a refusal. An empty
    /// database is version 0; tables of another program, or a newer version,
    /// are refused.
    static Check Read(QSqlQuery& q, const StoreDialect& dialect, const QString& path,
                      bool integrity = true);
    /// Brings version `from` (0: an empty database, the version table made
    /// first) up to kVersion, in the transaction `q` runs in.
    static bool Migrate(QSqlQuery& q, const StoreDialect& dialect, int from, QSqlError* error);

    /// What Prepare found.
    struct Prepared {
        bool ok = false;
        QString refusal; ///< the store is not one this host may use
        QSqlError error; ///< a statement failed
        int version = -1;
    };
    /// Checks the store and brings its schema up to date in one write
    /// transaction that really writes: a write that changes nothing passes where
    /// no write can. With `checkOnly` a schema not up to date is left as it is
    /// (refused with an empty refusal).
    static Prepared Prepare(QSqlQuery& q, const StoreDialect& dialect, const QString& path,
                            bool checkOnly);
};
