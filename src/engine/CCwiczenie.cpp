// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CCwiczenie.h"

#include "engine/Random.h"

// Resets the state of one task screen and deals its tiles. ResetScreen carries the pairs across a
// full Reset; ShuffleTiles deals whatever pairs are present, so it has to run after they are drawn
// and before SelectTile picks from the shuffled words.
void CCwiczenie::Reset() {
    *this = CCwiczenie();
}

void CCwiczenie::ResetScreen(TDateTime now) {
    // The copy is needed because Reset replaces the whole object, pairs included.
    const std::array<CPara, 4> keptPairs = screenPairs;
    Reset();
    screenPairs = keptPairs;
    taskStart = now;
}

void CCwiczenie::ShuffleTiles() {
    // Each text goes to a free position drawn at random, so every order is equally likely.
    const auto deal = [](std::array<AnsiString, 4>& target, auto textOf,
                         const std::array<CPara, 4>& pairs) {
        // A position already taken is drawn again, so no text overwrites another: the draws 2, 2,
        // 0 put the first pair at 2 and the second at 0.
        std::array<bool, 4> taken{};
        target.fill(AnsiString());
        for (const CPara& pair : pairs) {
            int k = RandomBelow(4);
            while (taken[static_cast<std::size_t>(k)])
                k = RandomBelow(4);
            taken[static_cast<std::size_t>(k)] = true;
            target[static_cast<std::size_t>(k)] = textOf(pair);
        }
    };
    // Words and descriptions are dealt separately, so a word and its description need not share a
    // row.
    deal(
        shuffledWords, [](const CPara& p) { return p.first; }, screenPairs);
    deal(
        shuffledDescriptions, [](const CPara& p) { return p.second; }, screenPairs);
    currentWord = shuffledWords[0];
}

void CCwiczenie::SelectTile(int k) {
    if (k >= 0 && k < 4) currentWord = shuffledWords[static_cast<std::size_t>(k)];
}
