// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Backups of a SQLite store, made while the host uses it, and putting one back.
/// (A server's store is backed up on the server: see the manual.)
class StoreBackup {
public:
    /// Writes a consistent copy of the store file `store` to `target` (SQLite's
    /// VACUUM INTO: one read transaction, so a training stored meanwhile is in the
    /// copy whole or not at all). `target` is replaced only once the copy is
    /// complete. False with `error` (a sentence) when it cannot be written.
    static bool Write(const QString& store, const QString& target, QString& error);
    /// Whether `copy` is a store file this host can use: sound (its integrity
    /// check) and of this host's schema or an older one.
    static bool Check(const QString& copy, QString& error);
    /// Puts `copy` (checked first) in place of the store file `store`; the file
    /// replaced is kept beside it, its name in `kept`. The store must be opened
    /// again afterwards.
    static bool Restore(const QString& store, const QString& copy, QString& kept, QString& error);
};
