// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

/// Pomoc → Podręcznik (the Polish manual installed with the program) and
/// O programie (version, licence, where the data and the log are).
class ProgramHelp {
public:
    /// The manual's file: installed beside the program's data, else the source's.
    static QString ManualPath();
    /// Opens the manual in the desktop's browser; says so when it is missing.
    static void OpenManual(QWidget* parent);
    /// The program's name, version and licence, and the files it uses.
    static void About(QWidget* parent, const QString& store, const QString& logFolder);
};
