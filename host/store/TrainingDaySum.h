// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

/// The sums over one day's trainings of one kind (full, or short or aborted) of
/// what the progress chart draws: their last level, share of correct answers and
/// average task time, for those with a finished task and a date.
struct TrainingDaySum {
    /// Whole days since 30.12.1899, as the records' starts (truncated toward zero).
    qint64 day = 0;
    bool shortOrAborted = false;
    int count = 0;
    double level = 0;
    double share = 0;
    double time = 0;
};

/// Takes one day's sums.
using DaySumVisit = std::function<void(const TrainingDaySum&)>;
/// Gives each day's sums to its visit, in the days' order; false when they
/// cannot be read.
using DaySumReader = std::function<bool(const DaySumVisit&)>;
