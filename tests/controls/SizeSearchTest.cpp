#include "controls/SizeSearch.h"

#include <gtest/gtest.h>

// Where the sizes stop fitting, around the sizes the doubling lands on and at both
// ends: what trying every size from 1 finds.
TEST(SizeSearch, FindsTheFirstSizeThatNoLongerFits) {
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
        const int found = SizeSearch::FirstNotFitting(
            [&](int size) {
                EXPECT_GE(size, 1);
                EXPECT_LT(size, c.limit) << "the limit is never tried";
                return size < c.firstFailing;
            },
            c.limit);
        EXPECT_EQ(found, c.found) << c.firstFailing << " below " << c.limit;
    }
}
