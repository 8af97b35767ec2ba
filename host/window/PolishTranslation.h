// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>

/// Qt's own texts (dialog buttons, file dialogs, the context menus of fields) in
/// Polish, and Polish number and date conventions, for everything the host shows.
/// The module's texts are its own and are not touched.
class PolishTranslation {
public:
    /// Installs the translation into the running application; stays installed
    /// as long as this object lives.
    PolishTranslation();
    ~PolishTranslation();
    PolishTranslation(const PolishTranslation&) = delete;
    PolishTranslation& operator=(const PolishTranslation&) = delete;

    /// False when Qt's Polish catalogue is not installed (package qt6-translations-l10n).
    bool Loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};
