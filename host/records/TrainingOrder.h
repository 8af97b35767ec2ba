// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

/// An order of a person's trainings as the history's table sorts them: by one
/// of the record's values, rising or falling; trainings of one value in the
/// order received, the same way. The store sorts by the same values.
struct TrainingOrder {
    /// The values, in the order of the table's columns.
    enum class Key {
        Start,
        WorkTime,
        LevelStart,
        LevelStop,
        Correct,
        Incorrect,
        Total,
        Corrections,
        TimeOuts,
        Score,
        AverageTime,
        EndedByUser,
        CorrectShare,
        Note,
        Workstation,
    };
    static constexpr int kKeyCount = static_cast<int>(Key::Workstation) + 1;

    Key key = Key::Start;
    bool descending = true;

    /// Below zero when `a`'s value comes before `b`'s in this order, zero when
    /// they are equal (then the order received decides).
    int Compare(const TrainingRecord& a, const TrainingRecord& b) const;
    /// The value of `t` that `key` sorts by (text keys: 0), rising.
    static double Number(const TrainingRecord& t, Key key);
};
