// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/CPoziom.h"

#include <vector>

/// The content: levels addressed by position (the level index). The rest of the
/// module relies on a level's position being equal to its number, which holds
/// while the descriptor declares levels 1, 2, 3 ... without gaps.
///
/// Note the argument order: GetPair and IsUsed take the pair index first,
/// MarkUsed takes the level index first.
class CVektorPoziomow {
public:
    int Count() const { return static_cast<int>(levels_.size()); }
    /// A copy of the level at `levelIndex` (the first level for an index out of
    /// range). An empty list shows "Error!" and gives an empty level.
    CPoziom GetLevel(int levelIndex) const;
    /// Appends `level` unless its number equals one of the positions 0 to
    /// Count() - 1 (positions, not the stored numbers); false when refused.
    bool AddLevel(const CPoziom& level);
    /// Appends `item` to the level at `levelIndex`; false (item dropped) when
    /// there is no such position.
    bool AddPair(int levelIndex, CPara item);

    /// Index of the level whose stored number is `number`, or -1.
    int FindNumber(int number) const;

    /// The level's operations; for a level index outside the list the counts
    /// are 0, IsUsed is false, GetPair gives an empty item without a message,
    /// and ClearUsed and MarkUsed do nothing.
    int PairCount(int levelIndex) const;
    CPara GetPair(int pairIndex, int levelIndex) const;
    int UnusedCount(int levelIndex) const;
    void ClearUsed(int levelIndex);
    void MarkUsed(int levelIndex, int pairIndex);
    bool IsUsed(int pairIndex, int levelIndex) const;

private:
    bool Valid(int levelIndex) const { return levelIndex >= 0 && levelIndex < Count(); }
    CPoziom& At(int levelIndex) { return levels_[static_cast<std::size_t>(levelIndex)]; }
    const CPoziom& At(int levelIndex) const {
        return levels_[static_cast<std::size_t>(levelIndex)];
    }

    std::vector<CPoziom> levels_;
};
