// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

/// Where the modules' diagnostic logs go: "<program folder>/Log" while the
/// program folder can be written and is not an installed one (a copy run from
/// its build tree), else "<state folder>/tivorn/Log", the state folder being
/// $XDG_STATE_HOME or ~/.local/state. A program folder of the installed layout
/// (<prefix>/lib/tivorn) is never written, not even by root.
std::string LogRootFor(const std::string& programFolder);

/// The user's state folder: $XDG_STATE_HOME when it is an absolute path, else
/// ~/.local/state. Without a trailing separator.
std::string UserStateFolder();

/// Makes `folder` with every missing folder above it; false when it could not be made.
bool CreateFolderPath(const std::string& folder);
