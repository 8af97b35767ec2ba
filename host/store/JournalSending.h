// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/StoreErrors.h"
#include "host/store/StoreJournal.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

/// Sends the journal's waiting rows for one store to it, oldest first, each in
/// a transaction of its own, and marks a row sent only once the server has
/// committed it. A row the server refuses (a value, a permission, a table of
/// another program) is set aside with the reason and the rows after it go on; a
/// server that cannot be reached stops the sending, and everything stays.
///
/// Settings and notes are written only over the version they were changed from:
/// a change made elsewhere in between is never overwritten, the row is set
/// aside and the person named.
class JournalSending {
public:
    struct Report {
        int sent = 0;
        int setAside = 0;
        bool stopped = false;               ///< the server went away: `error` says how
        QSqlError error;                    ///< why it stopped
        QStringList changedElsewhere;       ///< people whose settings or notes changed elsewhere
        QStringList refusals;               ///< why rows were set aside (a sentence each)
        QHash<QString, qint64> trainingIds; ///< the server's row id of each training sent, by key
    };

    JournalSending(QSqlDatabase db, StoreJournal& journal, const StoreErrors& errors,
                   const QString& binding)
        : db_(db), journal_(journal), errors_(errors), binding_(binding) {}

    /// Sends every row waiting for the store.
    Report SendWaiting();

    /// The server's row id of the person named `name`, made when missing; 0 on failure.
    static qint64 PersonId(QSqlQuery& q, const QString& name);
    static qint64 IdByName(QSqlQuery& q, const QString& name);
    /// Writes `settings` over version `base` (-1: unknown; then only over a change
    /// made before `made`); false with `conflict` set when a newer change is there.
    static bool WriteSettings(QSqlQuery& q, qint64 personId, const QString& settings, qint64 base,
                              const QDateTime& made, bool* conflict);
    /// Writes a note over version `base` of the training with key `key`.
    static bool WriteNote(QSqlQuery& q, const QString& key, const QString& note, qint64 base,
                          bool* conflict);

private:
    /// One row in one transaction; false with `q`'s error when it failed.
    bool Send(const StoreJournal::Row& row, bool* conflict, QSqlError* error, qint64* trainingId);

    QSqlDatabase db_;
    StoreJournal& journal_;
    StoreErrors errors_;
    QString binding_;
};
