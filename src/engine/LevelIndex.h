// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// How levels are addressed: indices 0 to 11 are the difficulty levels 1 to
/// 12, indices 12 to 21 the ten thematic sets (set k is index k + 11). The
/// descriptor's headings are the index plus one.
namespace LevelIndex {
inline constexpr int kDifficultyLevels = 12;
inline constexpr int kSets = 10;
/// Every level the exercise can be set to.
inline constexpr int kCount = kDifficultyLevels + kSets;
inline constexpr int kLastDifficulty = kDifficultyLevels - 1;
inline constexpr int kFirstSet = kDifficultyLevels;
inline constexpr int kLast = kCount - 1;
/// The index of thematic set `category` (1 to 10).
inline constexpr int OfSet(int category) {
    return kFirstSet - 1 + category;
}
} // namespace LevelIndex
