// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The longest name a person may have, in characters.
inline constexpr int kMaxPersonNameLength = 100;

/// Why `name` (trimmed) cannot be a person's name, as a sentence; empty when it can.
/// Control characters (ESC, tab, line breaks, DEL and the like) are refused.
QString PersonNameProblem(const QString& name);

/// `text` with each control character replaced by U+FFFD, so that it can be seen
/// (and mended) where it is shown or edited.
QString ControlsReplaced(const QString& text);

/// `name` as every view shows it among other text (window, report, CSV): each
/// control character replaced by U+FFFD, inside a first-strong isolate
/// (U+2068 … U+2069), so that a direction override in it, or right-to-left
/// letters, reorder nothing outside it. Isolate marks of its own that would close
/// ours early are dropped, and ones it leaves open are closed within it.
QString IsolatedName(const QString& name);

/// The sentence that says another person already has the name `name` (shown
/// as IsolatedName shows it).
QString PersonNameTaken(const QString& name);
