// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The name of this computer on every training made here (Ustawienia → Nazwa
/// stanowiska…), kept in the host's settings file: the host name until one is set.
class WorkstationName {
public:
    /// The name set, else the computer's host name.
    static QString Current();
    /// Keeps `name` (trimmed, at most kMaxLength characters; empty: back to the
    /// host name); false with `error` when the settings file cannot be written.
    static bool Save(const QString& name, QString& error);
    static constexpr int kMaxLength = 60;
};
