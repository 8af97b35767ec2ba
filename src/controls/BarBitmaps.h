// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <vector>

/// The bitmaps the control bar and its clock load from the archive, by entry
/// name, for the bar itself and for tools that check an archive.
namespace BarBitmaps {
/// The speaker shown beside the bar's buttons.
AnsiString Speaker();
/// What the clock's pieces show over all its frames.
std::vector<AnsiString> Clock();
/// Every name: the speaker, then the clock's.
std::vector<AnsiString> All();
} // namespace BarBitmaps
