// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/module/ModuleLibrary.h"

#include <QString>

#include <set>
#include <vector>

class QWidget;
class TControl;

/// The module's exercise window as a control of the class-library layer: the
/// top-level form whose object is the one GetExerFormAddress returns. Null outside
/// the module's life or when that form is no top-level window.
TControl* ExerciseForm(const ModuleExports& exports);

/// The window a person's input goes to now: a modal window when one is up (the
/// exercise window, or a dialog over it), else the visible exercise window, else
/// the host's main window (the visible top-level window that is no layer control).
QWidget* InputWindow(const ModuleExports& exports);

/// Every control of the layer inside `window` (itself included when it is one),
/// parents before their children.
std::vector<TControl*> LayerControls(QWidget* window);

/// The image controls of `form` that are on screen with a picture in them.
std::set<const TControl*> ShownPictures(TControl& form);

/// The first control inside `window`, shown on screen, whose name matches `key`
/// (ignoring case) or else whose caption or text is exactly `key`. For windows of
/// the host, plain Qt buttons and labels match by their text too. Null when none.
QWidget* FindShownWidget(QWidget* window, const QString& key);

/// Whether `window` shows a control named or captioned `key`.
inline bool ShowsWidget(QWidget* window, const QString& key) {
    return FindShownWidget(window, key) != nullptr;
}
