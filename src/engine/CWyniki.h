// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/time/DateTime.h"

#include <cstdint>

/// The record of one finished task screen; a new one is all zero.
struct CWyniki {
    std::int32_t pauseCount = 0;
    /// Corrections used, already capped at the allowed number.
    std::int32_t corrections = 0;
    /// Time of the screen spent paused or in feedback.
    TDateTime excludedTime;
    /// Time the screen took, without `excludedTime`.
    TDateTime taskTime;
    bool correct = false;
    /// 1 when the reaction time ran out.
    std::int32_t timeExpired = 0;
    /// Level number: level index + 1 (thematic sets: category + 12).
    std::int32_t level = 0;
    /// Extra sound presentations; always 0 in this module.
    std::int32_t soundRepeats = 0;
};
