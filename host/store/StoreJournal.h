// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

/// The local journal of a store on a server: every training record, settings
/// change and note is committed here first, one row per change keyed by its
/// UUID, and sent to the server afterwards. A SQLite file in WAL mode beside
/// the host, shared by every host of the user at once through SQLite's own
/// locking: rows are only ever inserted and then marked (sent, or set aside with
/// the server's reason), never rewritten from a process's memory.
///
/// Each row names the store it is for (StoreLocation::Binding): it is sent to
/// that store only. One object is used on one thread; a second thread opens one
/// of its own on the same file.
class StoreJournal {
public:
    enum class Kind { Training = 0, Settings = 1, Note = 2 };
    enum class State { Waiting = 0, Sent = 1, SetAside = 2 };
    struct Row {
        qint64 seq = 0;
        QString uuid;
        QString store; ///< the binding of the store it is for
        Kind kind = Kind::Training;
        QString person;   ///< the person's name: the person on any store
        QString body;     ///< a training as JSON, the settings text, or the note
        QString ref;      ///< a note: the key of its training
        qint64 base = -1; ///< settings and notes: the version read before the change (-1: none)
        QDateTime made;   ///< when the change was made, UTC
        State state = State::Waiting;
        QString reason; ///< why the server refused it

        TrainingRecord Training() const;
    };

    StoreJournal();
    ~StoreJournal();
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;

    /// The journal in the user's data folder.
    static QString DefaultPath();
    /// Opens the journal at `path`, making it (and its folder) when missing. A
    /// file that is not a sound journal is moved aside, never deleted, and a new
    /// one is started: `notice` says where the old one went. False with a
    /// sentence in `problem` when no journal can be used there.
    bool Open(const QString& path, QString* problem, QString* notice = nullptr);
    bool IsOpen() const { return db_.isOpen(); }
    const QString& Path() const { return path_; }

    /// Commits `row` (a new UUID when it has none, made now when not set);
    /// false with `problem` when the journal cannot take it.
    bool Add(Row& row, QString* problem);
    /// The rows of `store` in `state`, oldest first (of `person` only when given).
    QList<Row> Rows(const QString& store, State state, const QString& person = QString());
    /// Every row not yet sent, for any store, oldest first.
    QList<Row> Unsent();
    int Count(const QString& store, State state);
    /// How many rows wait for stores other than `store`, by store.
    QList<QPair<QString, int>> WaitingElsewhere(const QString& store);
    bool MarkSent(const QString& uuid);
    bool SetAside(const QString& uuid, const QString& reason);
    /// Puts a row set aside (empty `uuid`: every one) back among those waiting;
    /// how many were.
    int Resend(const QString& uuid);
    /// Rows of a person removed meanwhile are set aside, never sent.
    bool DropWaiting(const QString& store, const QString& person);

private:
    bool OpenFile(QString* error, int* code);
    bool OpenOnce(QString* error, int* code);
    QList<Row> Select(const QString& where, const QVariantList& values);
    bool Mark(const QString& sql, const QVariantList& values);

    QString connection_;
    QString path_;
    QSqlDatabase db_;
};
