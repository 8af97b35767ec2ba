// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SizeSearch.h"

#include <gtest/gtest.h>

// Where the sizes stop fitting, around the sizes the doubling lands on and at both
// ends, looked for from guesses below, at, above and outside the range: what
// trying every size from 1 finds.
TEST(SizeSearch, FindsTheFirstSizeThatNoLongerFitsFromAnyGuess) {
    const struct {
        int firstFailing;
        int limit;
        int found;
    } cases[] = {
        {1, 100, 1},         {2, 100, 2},           {3, 100, 3},           {4, 100, 4},
        {5, 100, 5},         {37, 100, 37},         {64, 100, 64},         {65, 100, 65},
        {99, 100, 99},       {100, 100, 100},       {500, 100, 100},       {1, 1, 1},
        {8193, 10001, 8193}, {10000, 10001, 10000}, {10001, 10001, 10001},
    };
    for (const auto& c : cases) {
        for (int guess : {1, c.firstFailing - 3, c.firstFailing - 1, c.firstFailing,
                          c.firstFailing + 1, c.firstFailing + 40, c.limit - 1, c.limit + 7, 0}) {
            const int found = SizeSearch::FirstNotFitting(
                [&](int size) {
                    EXPECT_GE(size, 1);
                    EXPECT_LT(size, c.limit) << "the limit is never tried";
                    return size < c.firstFailing;
                },
                c.limit, guess);
            EXPECT_EQ(found, c.found)
                << c.firstFailing << " below " << c.limit << " from " << guess;
        }
    }
}

TEST(SizeSearch, AProportionalGuessIsWhereTheExtentReachesTheBox) {
    EXPECT_EQ(SizeSearch::Proportional(20, 100, 250), 50);
    EXPECT_EQ(SizeSearch::Proportional(20, 100, 251), 51) << "rounded up";
    EXPECT_EQ(SizeSearch::Proportional(20, 100, 0), 1) << "never below 1";
    EXPECT_EQ(SizeSearch::Proportional(20, 0, 250), 20) << "no extent: the size measured";
}
