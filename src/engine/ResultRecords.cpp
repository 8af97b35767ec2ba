// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultRecords.h"

#include "platform/time/DateTime.h"

void ResetResults(TRN_RESULTS& record) {
    record.StartTime = Now();
    record.WorkTime = 0.0;
    record.PauseTime = 0.0;
    record.LevelStart = 100;
    record.LevelStop = 0;
    record.Correct = 0;
    record.Incorrect = 0;
    record.Total = 0;
    record.TimeExp = 0;
    record.Pauses = 0;
    record.SoundRepeats = 0;
    record.Corrections = 0;
    record.Score = 0.0f;
    record.MinTime = 60.0f;
    record.MaxTime = 0.0f;
    record.AvgTime = 0.0f;
    record.Script = nullptr;
    record.Props = nullptr;
}

void MergeResults(TRN_RESULTS& target, const TRN_RESULTS& block) {
    target.WorkTime += block.WorkTime;
    target.PauseTime += block.PauseTime;
    if (block.LevelStart < target.LevelStart) target.LevelStart = block.LevelStart;
    target.LevelStop = block.LevelStop;
    target.Correct += block.Correct;
    target.Incorrect += block.Incorrect;
    target.Total += block.Total;
    target.TimeExp += block.TimeExp;
    target.Pauses += block.Pauses;
    target.SoundRepeats += block.SoundRepeats;
    target.Corrections += block.Corrections;
    target.Score += block.Score;
    target.AvgTime += block.AvgTime;
    // MinTime above MaxTime marks a record without any real task time (its
    // 60/0 start values, or the neutral 1/0 set below). Such a target takes a
    // timed block's range whole, so an untimed block merged first cannot hide
    // the real minimum of a later one behind the neutral 1.
    const bool targetTimed = target.MinTime <= target.MaxTime;
    const bool blockTimed = block.MinTime <= block.MaxTime;
    if (!targetTimed && blockTimed) {
        target.MinTime = block.MinTime;
        target.MaxTime = block.MaxTime;
    } else {
        if (target.MinTime > block.MinTime) target.MinTime = block.MinTime;
        if (target.MaxTime < block.MaxTime) target.MaxTime = block.MaxTime;
    }
    // Only untimed blocks so far: report a neutral minimum, not the 60 s start value.
    if (target.MinTime > target.MaxTime) target.MinTime = 1.0f;
}

void MergeBlocks(TRN_RESULTS& target, const std::vector<TRN_RESULTS>& blocks) {
    for (const TRN_RESULTS& block : blocks)
        MergeResults(target, block);
    if (blocks.empty()) return;
    const float count = static_cast<float>(blocks.size());
    target.AvgTime /= count;
    target.Score /= count;
}

float BlockScore(int correct, int total, int corrections, int timeExp) {
    const double n = total;
    const float c = static_cast<float>(correct / n);
    const float k = static_cast<float>(corrections / n * 0.2);
    const float t = static_cast<float>(timeExp / n * 0.8);
    return static_cast<float>((c - 0.5) / (1.0 + k + t) * 200.0);
}

float BlockAvgTime(int correctSeconds, int total, int timeExp) {
    const int timed = total - timeExp;
    return timed != 0 ? static_cast<float>(static_cast<double>(correctSeconds) / timed) : 0.0f;
}

void SetBlockScoreAndAverage(TRN_RESULTS& block, int correctSeconds) {
    if (block.Total <= 0) return;
    block.Score = BlockScore(block.Correct, block.Total, block.Corrections, block.TimeExp);
    block.AvgTime = BlockAvgTime(correctSeconds, block.Total, block.TimeExp);
}

double PercentFor(int total, int minTasks) {
    return total >= minTasks ? 99.0 : 0.0;
}
