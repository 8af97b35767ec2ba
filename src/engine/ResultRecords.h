// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module/TivornRecords.h"

#include <vector>

/// Operations on result records (the training record and block records).

/// Starts a record afresh at Now(): times, counts and Score 0, LevelStart 100,
/// MinTime 60, MaxTime and AvgTime 0, no texts. The host values, Percent,
/// UsrBreak and the reserved and padding bytes keep their values.
void ResetResults(TRN_RESULTS& record);

/// Folds a block record into `target`: times and counts (Score and AvgTime
/// included) added, the lower LevelStart kept, LevelStop copied, MinTime and
/// MaxTime widened (a target without any timed task yet takes a timed
/// block's range as it is); when MinTime then exceeds MaxTime (no block had a
/// timed task) MinTime becomes 1. StartTime, host values, texts, Percent and
/// UsrBreak of `target` stay.
void MergeResults(TRN_RESULTS& target, const TRN_RESULTS& block);

/// Merges `blocks` in order, then, when there was any, turns the summed
/// Score and AvgTime into averages over the blocks.
void MergeBlocks(TRN_RESULTS& target, const std::vector<TRN_RESULTS>& blocks);

/// (c - 0.5) / (1 + k + t) * 200 with c = correct / total, k = corrections /
/// total * 0.2 and t = timeExp / total * 0.8, each of c, k, t held in single
/// precision. 100 for all correct, -100 for all wrong (no corrections or
/// time-outs). `total` must be above 0.
float BlockScore(int correct, int total, int corrections, int timeExp);

/// `correctSeconds` (the summed whole-second times of the correct tasks whose
/// time did not run out) over total - timeExp, or 0 when that is 0.
float BlockAvgTime(int correctSeconds, int total, int timeExp);

/// Sets Score and AvgTime of a block record from its counts when Total is above
/// 0 (else they keep their reset values).
void SetBlockScoreAndAverage(TRN_RESULTS& block, int correctSeconds);

/// 99 when `total` reached `minTasks`, else 0.
double PercentFor(int total, int minTasks);
