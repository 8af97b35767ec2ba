// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/StoreDialect.h"
#include "host/store/StoreLocation.h"

#include <QSqlError>
#include <QString>

/// What a failed statement of the host's store means, as a sentence for the
/// user naming the store, and whether it only keeps the store from being written.
class StoreErrors {
public:
    StoreErrors() : dialect_(&StoreDialect::For(StoreLocation::Engine::SQLite)) {}
    StoreErrors(const StoreLocation& where, const StoreDialect& dialect)
        : where_(where), dialect_(&dialect) {}

    /// Failures that keep the store from being written but not from being read.
    bool IsWriteFailure(const QSqlError& error) const;
    /// The server cannot be reached or refuses the login.
    bool IsServerAway(const QSqlError& error) const {
        return dialect_->IsUnreachable(error) || dialect_->IsRefusedLogin(error);
    }
    /// What a failed write means for the user.
    QString WriteProblem(const QSqlError& error) const;
    /// What a failure while opening says about the store.
    QString FileProblem(const QSqlError& error) const;
    /// One Polish sentence for a server's fault (the server's own words are the details').
    QString Sentence(const QSqlError& error) const;
    QString ServerProblem(const QSqlError& error) const;
    /// The engine's own words and the store's address (never a password), for
    /// the window's details.
    QString Details(const QSqlError& error) const;
    /// Why the server refused one write: the sentence, and on a line of its own
    /// the server's words.
    QString Refusal(const QSqlError& error) const;
    /// The engine's own words, on one line.
    static QString Words(const QSqlError& error);

private:
    StoreLocation where_;
    const StoreDialect* dialect_;
};
