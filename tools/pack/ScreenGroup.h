// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class CPara;

/// How many items of a level can stand on one screen together: the largest
/// group, up to a cap, in which no two share a word, an associated word or a
/// picture (CanShareScreen). Linear in the number of items: a greedy pass
/// settles content that works; otherwise every item shares a value with the
/// few items that pass found, and the items holding each such value are
/// thinned to the few that can stand for all of them before the exact search.
class ScreenGroup {
public:
    static int Largest(const std::vector<CPara>& items, int levelIndex, int cap);
};
