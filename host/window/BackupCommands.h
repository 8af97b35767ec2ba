#pragma once

#include <QDateTime>

class HostStore;
class QWidget;

/// Plik → Kopia zapasowa… and Przywróć… as the therapist meets them: the file
/// dialogs, the question before a restore and what came of it. A server store's
/// backups are the server's: both commands say so and do nothing.
class BackupCommands {
public:
    /// Asks where to write a copy of the store and writes it.
    static void Backup(QWidget* parent, const HostStore& store, const QDate& today);
    /// Asks for a copy and, once confirmed, replaces the store's file by it. True
    /// when it was replaced: the caller then opens the store again.
    static bool Restore(QWidget* parent, const HostStore& store, const QDateTime& now);
};
