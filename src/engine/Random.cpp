// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Random.h"

#include <random>

namespace {

std::mt19937& Generator() {
    // Without a SeedRandom call, each run draws the same sequence.
    static std::mt19937 generator(5489u);
    return generator;
}

} // namespace

void SeedRandom(unsigned seed) {
    Generator().seed(seed);
}

int RandomBelow(int n) {
    if (n <= 0) return 0;
    // Both bounds are inclusive: n = 6 draws 0 to 5.
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}
