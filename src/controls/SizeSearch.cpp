// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SizeSearch.h"

#include <algorithm>
#include <cmath>

// Brackets the first failing size between one known to fit and one known not to, then halves the
// bracket. Proportional supplies a starting guess, which changes only the number of tests as long
// as no size fits again above a failing one.
int SizeSearch::FirstNotFitting(const std::function<bool(int)>& fits, int limit, int guess) {
    // No size lies below the limit here, so fits is not called at all.
    if (limit <= 1) return limit;
    guess = std::clamp(guess, 1, limit - 1);
    // fits(good) holds (0: below every size), fits(bad) does not (limit: none found).
    int good = 0;
    int bad = limit;
    if (fits(guess)) {
        good = guess;
        for (int step = 1; guess + step < limit; step *= 2) {
            if (!fits(guess + step)) {
                bad = guess + step;
                break;
            }
            good = guess + step;
            // Stops before doubling the step could overflow; the halving below covers the
            // remaining range.
            if (step > limit / 2) break;
        }
    } else {
        bad = guess;
        for (int step = 1; guess - step >= 1; step *= 2) {
            if (fits(guess - step)) {
                good = guess - step;
                break;
            }
            bad = guess - step;
        }
    }
    // With limit 100, guess 10 and 14 as the first failing size, the steps above try 10, 11, 12
    // and 14, which leaves only 13 to test here.
    while (bad - good > 1) {
        const int middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return bad;
}

int SizeSearch::Proportional(int size, int extent, int box) {
    if (extent <= 0) return size;
    // Size 10 measuring 40 in a box of 100 gives 25. Clamping before the cast keeps a huge ratio
    // within the range of int.
    const double reach = std::ceil(static_cast<double>(size) * box / extent);
    return static_cast<int>(std::clamp(reach, 1.0, 1e6));
}
