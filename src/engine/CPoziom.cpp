// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CPoziom.h"

#include "platform/ui/Dialogs.h"

#include <algorithm>

// Looks up items and shown marks by pair index; GetPair tests for an empty list first, because its
// fallback to index 0 needs at least one item.
CPara CPoziom::GetPair(int pairIndex) const {
    if (pairs.empty()) {
        ShowMessage("Error!");
        return CPara();
    }
    if (pairIndex < 0 || pairIndex >= PairCount()) pairIndex = 0;
    return pairs[static_cast<std::size_t>(pairIndex)];
}

bool CPoziom::IsUsed(int pairIndex) const {
    return std::find(used.begin(), used.end(), pairIndex) != used.end();
}
