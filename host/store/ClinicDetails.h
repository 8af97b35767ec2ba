// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The clinic's and the therapist's names that head a report (Ustawienia → Dane
/// gabinetu…), kept in the host's settings file beside the store chosen.
struct ClinicDetails {
    QString clinic;
    QString therapist;

    /// The names kept, empty when none are.
    static ClinicDetails Saved();
    /// Keeps the names (trimmed); false with `error` when the file cannot be written.
    bool Save(QString& error) const;
};
