#pragma once

#include <QString>

class QWidget;

/// The therapist's manual (Pomoc → Podręcznik, F1): an HTML page in the program
/// folder, shown by the desktop's browser.
class Manual {
public:
    /// The manual's file in the program folder of the running host.
    static QString Path();
    /// Opens the manual; when it is missing or no browser takes it, says so
    /// (with the file's place) in a message over `parent`. False then.
    static bool Open(QWidget* parent);
};
