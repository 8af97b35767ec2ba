// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class HostStore;
class QWidget;

/// Plik → Kopia zapasowa… and Przywróć z kopii…: the questions asked and the
/// answers given around StoreBackup. A server's store is backed up on the server,
/// which is what the window then says.
class StoreActions {
public:
    /// Asks where to write a backup of `store` and writes it; the file written, or
    /// empty when none was (cancelled, a server's store, or a failure said).
    static QString Backup(QWidget* parent, const HostStore& store);
    /// Asks for a backup, asks again before replacing the store with it, and
    /// replaces it; true when the store file was replaced and must be opened again.
    static bool Restore(QWidget* parent, const HostStore& store);
};
