// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/ScreenGroup.h"
#include "engine/CPara.h"
#include "engine/ContentLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCap = 4;

/// Every group of up to kCap items tried: the answer by definition.
int ByEveryGroup(const std::vector<CPara>& items, int level) {
    int best = 0;
    std::vector<int> group;
    const int n = static_cast<int>(items.size());
    auto fits = [&](int k) {
        for (const int g : group)
            if (!CanShareScreen(items[static_cast<std::size_t>(k)],
                                items[static_cast<std::size_t>(g)], level))
                return false;
        return true;
    };
    std::function<void(int)> grow = [&](int from) {
        best = std::max(best, static_cast<int>(group.size()));
        if (static_cast<int>(group.size()) == kCap) return;
        for (int k = from; k < n; ++k)
            if (fits(k)) {
                group.push_back(k);
                grow(k + 1);
                group.pop_back();
            }
    };
    grow(0);
    return best;
}

CPara Item(const std::string& first, const std::string& second, const std::string& third = "") {
    return CPara(AnsiString(first.c_str()), AnsiString(second.c_str()), AnsiString(third.c_str()));
}

TEST(ScreenGroupTest, TheLargestGroupIsTheOneFoundByTryingEveryGroup) {
    // Few distinct values, so that most levels cannot fill a screen and the
    // thinning is what decides; pictures of their own on half the items.
    std::mt19937 random(2027);
    for (int round = 0; round < 3000; ++round) {
        const int n = 1 + static_cast<int>(random() % 14);
        const int words = 1 + static_cast<int>(random() % 6);
        const int level = round % 2 == 0 ? 0 : 10; // a word level, a phrase level
        std::vector<CPara> items;
        for (int i = 0; i < n; ++i) {
            const bool picture = random() % 2 == 0;
            items.push_back(Item("w" + std::to_string(random() % words),
                                 "s" + std::to_string(random() % words),
                                 picture ? "p" + std::to_string(random() % words) : ""));
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        EXPECT_EQ(ScreenGroup::Largest(items, level, kCap), ByEveryGroup(items, level));
    }
}

TEST(ScreenGroupTest, LargeLevelsThatCannotFillAScreen) {
    // Thousands of items that each conflict with most others: the forms that
    // made an exhaustive search take time growing with the square or cube.
    const struct {
        const char* name;
        int groups; // items of a group share their associated word
        int expected;
    } cases[] = {
        {"one associated word for all", 1, 1},
        {"two associated words", 2, 2},
        {"three associated words", 3, 3},
        {"four associated words", 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPara> items;
        for (int i = 0; i < 6000; ++i)
            items.push_back(Item("w" + std::to_string(i), "s" + std::to_string(i % c.groups)));
        EXPECT_EQ(ScreenGroup::Largest(items, 0, kCap), c.expected);
    }
}

} // namespace
