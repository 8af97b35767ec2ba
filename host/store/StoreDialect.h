// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/StoreLocation.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

/// What the two engines of the host's store say differently: the types in the
/// schema, how a write transaction starts, how the schema is looked at, and
/// what their errors mean. Everything else is the same SQL on both.
class StoreDialect {
public:
    static const StoreDialect& For(StoreLocation::Engine engine);

    StoreLocation::Engine Engine() const { return engine_; }
    const char* Driver() const { return driver_; }
    /// `text` with the engine's words for {key} (a row id given by the engine),
    /// {ref} (a column that holds one), {real} (an 8-byte float), {blob} (bytes)
    /// and {new_key} (a unique text made by the engine).
    QString Sql(const char* text) const;
    /// Starts a transaction that writes.
    QString BeginWrite() const { return QString::fromLatin1(beginWrite_); }
    /// Run in the transaction that sets up the schema, so that hosts starting
    /// together take turns (empty: the write lock is enough).
    QString SchemaLock() const { return QString::fromLatin1(schemaLock_); }
    /// A check of the file's pages (empty: the server keeps its own).
    QString IntegrityCheck() const { return QString::fromLatin1(integrityCheck_); }
    /// Counts the tables named ? (or, with an empty name, all tables).
    QString TableCount() const { return QString::fromLatin1(tableCount_); }
    /// Run once after connecting.
    QStringList AfterConnect() const;
    /// `text` as a value to bind: a null text would be bound as SQL NULL, and
    /// the store's text columns hold texts, empty ones too.
    static QString Text(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

    /// The server cannot be reached (down, restarting, the network away).
    bool IsUnreachable(const QSqlError& error) const;
    /// The server refused the user or the password.
    bool IsRefusedLogin(const QSqlError& error) const;
    /// The server wants a password that was not given or was wrong: one typed may help.
    bool NeedsPassword(const QSqlError& error) const;

private:
    StoreDialect(StoreLocation::Engine engine, const char* driver, const char* key, const char* ref,
                 const char* real, const char* newKey, const char* beginWrite,
                 const char* schemaLock, const char* integrityCheck, const char* tableCount)
        : engine_(engine), driver_(driver), key_(key), ref_(ref), real_(real), newKey_(newKey),
          beginWrite_(beginWrite), schemaLock_(schemaLock), integrityCheck_(integrityCheck),
          tableCount_(tableCount) {}

    StoreLocation::Engine engine_;
    const char* driver_;
    const char* key_;
    const char* ref_;
    const char* real_;
    const char* newKey_;
    const char* beginWrite_;
    const char* schemaLock_;
    const char* integrityCheck_;
    const char* tableCount_;
};
