// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

/// The question put when a person's settings were changed on another
/// workstation over what this one read: load them into the panel, or keep the
/// panel as it is (it is then never written over those).
class SettingsChangedPrompt {
public:
    /// True when the therapist chose to load them.
    static bool AskToLoad(QWidget* parent, const QString& person);
};
