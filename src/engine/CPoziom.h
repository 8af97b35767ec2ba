// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/CPara.h"

#include <cstdint>
#include <vector>

/// One level of content: its index in the level list, its items in descriptor
/// order (addressed by pair index) and the pair indices already shown since the
/// pool was last refilled.
class CPoziom {
public:
    CPoziom() = default;
    explicit CPoziom(std::int32_t number) : number(number) {}

    /// A copy of the item at `pairIndex`; an index outside the items gives the
    /// first item. A level without items shows "Error!" and gives an empty item.
    CPara GetPair(int pairIndex) const;
    int PairCount() const { return static_cast<int>(pairs.size()); }
    /// Items minus marks; negative when an index was marked more than once.
    int UnusedCount() const { return PairCount() - static_cast<int>(used.size()); }
    void ClearUsed() { used.clear(); }
    /// Records `pairIndex` as shown, unchecked (repeats allowed).
    void MarkUsed(int pairIndex) { used.push_back(pairIndex); }
    bool IsUsed(int pairIndex) const;

    std::int32_t number = 0;
    std::vector<CPara> pairs;
    std::vector<std::int32_t> used;
};
