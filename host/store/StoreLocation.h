// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Where the host's store is: a SQLite file, or a database on a PostgreSQL
/// server given as postgresql://USER@HOST[:PORT]/DBNAME[?sslmode=MODE].
///
/// The address never carries a password: libpq takes it from ~/.pgpass or
/// PGPASSFILE itself. A Unix socket folder goes in as ?host=/FOLDER.
struct StoreLocation {
    enum class Engine { SQLite, PostgreSQL };

    Engine engine = Engine::SQLite;
    QString path; ///< the SQLite file
    QString user; ///< on the server
    QString host; ///< name, address, or a socket folder
    int port = 5432;
    QString database;
    QString sslMode; ///< libpq's sslmode, empty for its default

    QString text; ///< as the user gave it (never with a password)

    bool IsServer() const { return engine == Engine::PostgreSQL; }
    /// The store itself, however its address was written: the server, its
    /// port, the database and the user (or the file). A journal row is sent to
    /// the store it names only.
    QString Binding() const;

    /// Reads a --data value; false with a message in `error` for an address
    /// that cannot be used as given.
    static bool Parse(const QString& text, StoreLocation& location, QString& error);
};
