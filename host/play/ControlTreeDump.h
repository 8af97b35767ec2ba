// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

class TControl;

/// The control tree under `root` as JSON, one object per control: "class" (the
/// layer's class name), "name", "bounds" (left, top, width, height relative to its
/// parent; for the root its own position), "windowBounds" (relative to the root),
/// "visible" (the control's own flag), "showing", "enabled", "caption" (UTF-8), "text"
/// when it differs from the caption, "font" (name, size, style list, color), "color"
/// and "children" in the parent's order. Shapes add "shape", "pen" and "brush";
/// images "picture" (its width and height). The root also lists under "components"
/// every component in its ownership tree that is no control (timers with "interval"
/// and "enabled"), each with its "owner". Colours are written "0xBBGGRR" as the layer
/// holds them ("0x8000000F" for system colours).
QJsonObject ControlTreeJson(TControl& root);

/// Writes ControlTreeJson(root) to `path` (indented, replacing the file whole).
/// False with a message naming the file when it cannot be written.
bool WriteControlTree(TControl& root, const QString& path, QString& error);
