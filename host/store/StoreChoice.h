// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The store chosen in Ustawienia → Baza danych…, kept for the next start in the
/// host's settings file in the user's data folder. Only the file or the address
/// is kept: an address never holds a password (StoreLocation refuses one).
class StoreChoice {
public:
    /// The store chosen last, empty when none was.
    static QString Saved();
    /// The store to use: `given` (--data), else the one chosen last, else the
    /// default file.
    static QString Effective(const QString& given);
    /// Keeps `location` (empty: back to the default file); false with `error`
    /// for one that cannot be used as given or a file that cannot be written.
    static bool Save(const QString& location, QString& error);
    /// The host's settings file.
    static QString SettingsPath();
};
