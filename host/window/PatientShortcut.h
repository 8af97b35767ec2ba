// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// A desktop entry that starts the patient's window for one person
/// (Osoba → Skrót dla pacjenta…), for the patient's own applications folder.
class PatientShortcut {
public:
    /// The entry's text: `program` run with --data `store` and --patient
    /// `person`, each quoted as desktop entries want.
    static QString Entry(const QString& program, const QString& store, const QString& person);
    /// The file name for the person in a folder: tivorn-pacjent-<safe name>.desktop.
    static QString FileName(const QString& person);
    /// Writes the entry into `folder` (made when missing); the path written, or
    /// empty with `error`.
    static QString Write(const QString& folder, const QString& program, const QString& store,
                         const QString& person, QString& error);
    /// The user's applications folder (~/.local/share/applications).
    static QString UserFolder();
};
