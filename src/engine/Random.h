// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The module's one source of random draws (the pairs of a screen, the order of
/// the words in the pools). The window seeds it from the clock; tests seed it
/// with a fixed value to get a repeatable sequence.

/// Restarts the sequence from `seed`.
void SeedRandom(unsigned seed);

/// A uniformly drawn integer in 0 .. n - 1; 0 when n is 0 or less (nothing to
/// draw from).
int RandomBelow(int n);
