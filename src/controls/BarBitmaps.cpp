// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/BarBitmaps.h"

#include "controls/CClock.h"

#include <algorithm>

// Builds the name lists from CClock::PieceName itself, so they follow the clock's key-frame table
// without a second copy of it.
AnsiString BarBitmaps::Speaker() {
    return AnsiString::FromUtf8("std\\_głośnik.bmp");
}

std::vector<AnsiString> BarBitmaps::Clock() {
    std::vector<AnsiString> names;
    for (int piece = 0; piece < CClock::kPieces; ++piece)
        for (int frame = 0; frame <= CClock::kLastFrame; ++frame) {
            const AnsiString name = CClock::PieceName(frame, piece);
            // Many frames share a bitmap: piece 4 gives 18 names over 61 frames (0 to 16, and 60).
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    return names;
}

std::vector<AnsiString> BarBitmaps::All() {
    std::vector<AnsiString> names{Speaker()};
    const std::vector<AnsiString> clock = Clock();
    names.insert(names.end(), clock.begin(), clock.end());
    return names;
}
