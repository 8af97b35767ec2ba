#pragma once

#include <QDateTime>
#include <QString>

/// Copies of the host's SQLite file for the therapist's own backups: a copy
/// written while the host (or another) keeps writing, and the store replaced
/// by such a copy. Nothing here applies to a server store, whose backups are
/// the server's.
class StoreBackup {
public:
    /// Writes a consistent copy of the SQLite file `store` to `target` (replacing
    /// a file there) in one read transaction, so a write in progress is either
    /// wholly in it or not at all; waits up to 5 s for a writer's lock. False
    /// with a sentence for the user in `error`; `target` is then left as it was.
    static bool Write(const QString& store, const QString& target, QString& error);
    /// Whether `copy` is a sound store this host can open: a SQLite file that
    /// passes the integrity check and holds the host's schema (this version or
    /// an older one, which is brought up to date when opened). False with the
    /// reason in `error`.
    static bool Check(const QString& copy, QString& error);
    /// Replaces the file `store` by the checked copy `copy`; the replaced file is
    /// kept beside it under a name with `now` (returned in `kept`, empty when
    /// there was no file to replace). Nothing is replaced when the copy fails the
    /// check or a step fails. The caller reopens the store afterwards.
    static bool Restore(const QString& copy, const QString& store, const QDateTime& now,
                        QString& kept, QString& error);
    /// The name the replaced file gets beside `store`, e.g.
    /// tivorn-host-przed-przywroceniem-2027-01-04_081230.sqlite.
    static QString KeptName(const QString& store, const QDateTime& now);
};
