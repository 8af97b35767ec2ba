// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// Copies people, their settings, plans and trainings from one store into another
/// (a computer's file into a clinic's server, or back). Trainings already there
/// (by their key) and settings a person already has there are left as they are,
/// so copying again copies nothing.
class StoreCopy {
public:
    struct Counts {
        int people = 0;    ///< added to the target
        int settings = 0;  ///< people whose settings were copied
        int plans = 0;     ///< people whose plan was copied
        int trainings = 0; ///< copied
        int skipped = 0;   ///< already in the target
        /// Rows the target cannot take (a NUL byte, a name too long), each named
        /// with why; the rest is copied.
        QStringList skippedRows;
    };

    /// False with `error` when a store cannot be used, both name the same store
    /// (refused before anything is written), or a write fails; what was copied
    /// before stays copied.
    static bool Copy(const QString& from, const QString& to, Counts& counts, QString& error);
};
