// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

/// Finds where text stops fitting as its font grows, by stepping out from a guess in
/// doubling steps and halving back, instead of trying every size from 1: every size
/// tried costs a font lookup.
class SizeSearch {
public:
    /// The smallest size from 1 up for which `fits` is false, or `limit` when it
    /// holds for every size below it; `guess` is where to look first. A step-by-step
    /// search from 1 finds the same, as a font never measures smaller at a larger size.
    static int FirstNotFitting(const std::function<bool(int)>& fits, int limit, int guess = 1);
    /// Where text measuring `extent` at size `size` reaches `box` if it grows in
    /// proportion: a guess for FirstNotFitting.
    static int Proportional(int size, int extent, int box);
};
