// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/module/ModuleLibrary.h"

#include <QString>

class TPanel;

/// The module's forms made and ended around a session, the same for the
/// therapist's and the patient's window.
class ModuleForms {
public:
    /// Initialises the module's forms with the host's application and screen
    /// objects and returns its settings panel (null when it has none). False
    /// with `error` when the module refuses to start or its panel comes from
    /// another build: the host reads it through its own copy of the layer,
    /// which knows only its own build's class layouts.
    /// `info` is the module's description, named in the message of a refusal.
    static bool Start(ModuleLibrary& module, const SCRIPT_INIT& info, TApplication* application,
                      TScreen* screen, TPanel*& panel, QString& error);
    /// Finalises the module's forms, with the deletions they leave behind run
    /// while the module's code is still loaded.
    static void Finish(ModuleLibrary& module);
};
