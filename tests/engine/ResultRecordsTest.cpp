// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultRecords.h"

#include "platform/time/Clock.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

/// A record holding a recognisable value in every field.
TRN_RESULTS Filled() {
    TRN_RESULTS r;
    // Has to come before the fields are set, as it overwrites the whole record. It also fills
    // Padding, so the reset test can tell whether those bytes were touched.
    std::memset(&r, 0x5A, sizeof r);
    r.StartTime = 1.0;
    r.WorkTime = 2.0;
    r.PauseTime = 3.0;
    r.HostParam1 = 11;
    r.HostParam2 = 12;
    r.LevelStart = 4;
    r.LevelStop = 5;
    r.Correct = 6;
    r.Incorrect = 7;
    // Kept equal to Correct plus Incorrect, 6 + 7.
    r.Total = 13;
    r.TimeExp = 2;
    r.Pauses = 3;
    r.SoundRepeats = 1;
    r.Corrections = 4;
    r.Score = 40.0f;
    r.MinTime = 7.0f;
    r.MaxTime = 30.0f;
    r.AvgTime = 9.0f;
    r.Script = "s";
    r.Props = "p";
    r.Reserved = 77;
    r.Percent = 99.0;
    r.UsrBreak = 1;
    return r;
}

// Varies the fields a merge does not simply add: the levels and the shortest and longest time. The
// rest equals Filled, so merging into a Filled target doubles each sum.
TRN_RESULTS Block(int levelStart, int levelStop, float minTime, float maxTime) {
    TRN_RESULTS b = Filled();
    b.LevelStart = levelStart;
    b.LevelStop = levelStop;
    b.MinTime = minTime;
    b.MaxTime = maxTime;
    return b;
}

TEST(ResultRecords, ResetStartsAfreshAndKeepsHostValuesAndFlags) {
    const TDateTime now = EncodeDate(2026, 3, 10) + EncodeTime(9, 0, 0, 0);
    VirtualClock clock(now);
    // With the clock held still, StartTime can be compared exactly.
    ScopedClock scoped(clock);
    TRN_RESULTS r = Filled();
    ResetResults(r);

    EXPECT_EQ(r.StartTime, now.Val);
    EXPECT_EQ(r.WorkTime, 0.0);
    EXPECT_EQ(r.PauseTime, 0.0);
    // Like MinTime's 60, a high starting value for a running minimum: the first merged block with
    // a lower level replaces it.
    EXPECT_EQ(r.LevelStart, 100);
    for (int32_t field : {r.LevelStop, r.Correct, r.Incorrect, r.Total, r.TimeExp, r.Pauses,
                          r.SoundRepeats, r.Corrections})
        EXPECT_EQ(field, 0);
    EXPECT_EQ(r.Score, 0.0f);
    EXPECT_EQ(r.MinTime, 60.0f);
    EXPECT_EQ(r.MaxTime, 0.0f);
    EXPECT_EQ(r.AvgTime, 0.0f);
    EXPECT_EQ(r.Script, nullptr);
    EXPECT_EQ(r.Props, nullptr);

    EXPECT_EQ(r.HostParam1, 11);
    EXPECT_EQ(r.HostParam2, 12);
    EXPECT_EQ(r.Reserved, 77);
    EXPECT_EQ(r.Percent, 99.0);
    EXPECT_EQ(r.UsrBreak, 1);
    for (uint8_t b : r.Padding)
        EXPECT_EQ(b, 0x5A);
}

TEST(ResultRecords, MergeAddsCountsAndTimesAndLeavesTheRestOfTheTarget) {
    TRN_RESULTS target = Filled();
    // The target differs from the block here and in the next four lines, so a merge that copied
    // these fields would show.
    target.HostParam1 = 21;
    target.Script = nullptr;
    target.Props = "settings";
    target.Percent = 0.0;
    target.UsrBreak = 0;
    const TRN_RESULTS before = target;

    MergeResults(target, Block(2, 3, 5.0f, 12.0f));

    // Both sides hold Filled's values, so sums come out doubled: 2 + 2 days of work, 40 + 40
    // points. Score and AvgTime are only added at this stage; the mean over blocks is expected
    // from MergeBlocks.
    EXPECT_EQ(target.WorkTime, 4.0);
    EXPECT_EQ(target.PauseTime, 6.0);
    EXPECT_EQ(target.LevelStart, 2); // lower one taken
    EXPECT_EQ(target.LevelStop, 3);
    EXPECT_EQ(target.Correct, 12);
    EXPECT_EQ(target.Incorrect, 14);
    EXPECT_EQ(target.Total, 26);
    EXPECT_EQ(target.TimeExp, 4);
    EXPECT_EQ(target.Pauses, 6);
    EXPECT_EQ(target.SoundRepeats, 2);
    EXPECT_EQ(target.Corrections, 8);
    EXPECT_EQ(target.Score, 80.0f);
    EXPECT_EQ(target.AvgTime, 18.0f);
    EXPECT_EQ(target.MinTime, 5.0f);
    EXPECT_EQ(target.MaxTime, 30.0f);

    EXPECT_EQ(target.StartTime, before.StartTime);
    EXPECT_EQ(target.HostParam1, 21);
    EXPECT_EQ(target.HostParam2, before.HostParam2);
    EXPECT_EQ(target.Script, nullptr);
    EXPECT_EQ(target.Props, before.Props);
    EXPECT_EQ(target.Reserved, before.Reserved);
    EXPECT_EQ(target.Percent, 0.0);
    EXPECT_EQ(target.UsrBreak, 0);
}

TEST(ResultRecords, MergeKeepsTheLowerStartAndTheLastStop) {
    TRN_RESULTS target = Filled();
    target.LevelStart = 100;
    MergeResults(target, Block(3, 4, 60.0f, 0.0f));
    // The start stays at 3, as 5 is higher, but the stop goes from 4 to 2 because the last block
    // decides it. The block times 60 and 0 are neutral and leave the target's 7 and 30 alone.
    MergeResults(target, Block(5, 2, 60.0f, 0.0f));
    EXPECT_EQ(target.LevelStart, 3);
    EXPECT_EQ(target.LevelStop, 2);
    EXPECT_EQ(target.MaxTime, 30.0f);
    EXPECT_EQ(target.MinTime, 7.0f);
}

TEST(ResultRecords, BlocksWithoutTimedTasksGiveMinimumOne) {
    TRN_RESULTS untimed;
    ResetResults(untimed); // MinTime 60, MaxTime 0: every task ran out of time
    untimed.Total = 3;
    untimed.TimeExp = 3;

    TRN_RESULTS training;
    ResetResults(training);
    MergeResults(training, untimed);
    // Both minimums are still 60, which means no task was timed; the merge turns that into 1.
    EXPECT_EQ(training.MinTime, 1.0f);
    EXPECT_EQ(training.MaxTime, 0.0f);

    TRN_RESULTS timedFirst;
    ResetResults(timedFirst);
    MergeResults(timedFirst, Block(1, 1, 4.0f, 9.0f));
    // The other order: 4 is already a real time, so the block's 60 changes nothing.
    MergeResults(timedFirst, untimed);
    EXPECT_EQ(timedFirst.MinTime, 4.0f);
    EXPECT_EQ(timedFirst.MaxTime, 9.0f);

    // The neutral minimum must not outlive the first real task time.
    TRN_RESULTS untimedFirst;
    ResetResults(untimedFirst);
    MergeResults(untimedFirst, untimed);
    // The first merge left the minimum at 1. A plain minimum of 1 and 4 would keep the 1, so the
    // merge has to recognise it as a substitute and take 4.
    MergeResults(untimedFirst, Block(1, 1, 4.0f, 9.0f));
    MergeResults(untimedFirst, untimed);
    EXPECT_EQ(untimedFirst.MinTime, 4.0f);
    EXPECT_EQ(untimedFirst.MaxTime, 9.0f);
}

TEST(ResultRecords, BlockScore) {
    const struct {
        int correct, total, corrections, timeExp;
        float score;
    } cases[] = {
        {5, 5, 0, 0, 100.0f},
        {0, 5, 0, 0, -100.0f},
        {1, 2, 0, 0, 0.0f},
        {4, 5, 0, 0, 60.0f},
        {3, 4, 2, 1, 0.25f / 1.3f * 200.0f}, // c 0.75, k 0.1, t 0.2
        {5, 5, 5, 0, 0.5f / 1.2f * 200.0f},  // k 0.2
        {0, 4, 0, 4, -0.5f / 1.8f * 200.0f}, // all timed out
        {2, 3, 1, 0, 0.16666667f / 1.0666667f * 200.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(BlockScore(c.correct, c.total, c.corrections, c.timeExp), c.score)
            << c.correct << "/" << c.total << " k" << c.corrections << " t" << c.timeExp;
}

TEST(ResultRecords, BlockAverageTimeCountsCorrectTimesOverTimedTasks) {
    // Tasks that ran out of time leave the divisor: 30 / (5 - 2) = 10. When no timed task remains,
    // as in the last two cases, the result is 0 and not a division by zero.
    EXPECT_FLOAT_EQ(BlockAvgTime(30, 5, 2), 10.0f);
    EXPECT_FLOAT_EQ(BlockAvgTime(7, 2, 0), 3.5f);
    EXPECT_FLOAT_EQ(BlockAvgTime(0, 3, 3), 0.0f);
    EXPECT_FLOAT_EQ(BlockAvgTime(0, 0, 0), 0.0f);
}

TEST(ResultRecords, BlockWithoutTasksKeepsResetScoreAndAverage) {
    TRN_RESULTS block;
    ResetResults(block);
    // Total is 0, so there is nothing to divide by; the 12 seconds passed in must not show up
    // either.
    SetBlockScoreAndAverage(block, 12);
    EXPECT_EQ(block.Score, 0.0f);
    EXPECT_EQ(block.AvgTime, 0.0f);

    block.Total = 4;
    block.Correct = 3;
    block.Incorrect = 1;
    block.TimeExp = 1;
    // c is 0.75 and t is 0.8 * 1/4 = 0.2, giving about 41.67 points. The time is 12 / (4 - 1) = 4.
    SetBlockScoreAndAverage(block, 12);
    EXPECT_FLOAT_EQ(block.Score, 0.25f / 1.2f * 200.0f);
    EXPECT_FLOAT_EQ(block.AvgTime, 4.0f);
}

TEST(ResultRecords, MergedBlocksAverageScoreAndTime) {
    TRN_RESULTS a, b, training;
    ResetResults(a);
    ResetResults(b);
    ResetResults(training);
    a.Score = 100.0f;
    a.AvgTime = 10.0f;
    b.Score = 0.0f;
    b.AvgTime = 20.0f;
    // The sums 100 + 0 and 10 + 20 are divided by the two blocks. The target has to be reset
    // beforehand, as merging adds to what it holds.
    MergeBlocks(training, {a, b});
    EXPECT_FLOAT_EQ(training.Score, 50.0f);
    EXPECT_FLOAT_EQ(training.AvgTime, 15.0f);

    TRN_RESULTS none;
    ResetResults(none);
    MergeBlocks(none, {});
    EXPECT_EQ(none.Score, 0.0f);
    EXPECT_EQ(none.MinTime, 60.0f); // nothing merged: not even the MinTime rule runs
}

TEST(ResultRecords, PercentAtTheMinimumNumberOfTasks) {
    // The minimum itself is enough. There are just two results, 99 or 0, so 40 tasks give no more
    // than 3.
    EXPECT_EQ(PercentFor(3, 3), 99.0);
    EXPECT_EQ(PercentFor(2, 3), 0.0);
    EXPECT_EQ(PercentFor(40, 3), 99.0);
    EXPECT_EQ(PercentFor(0, 3), 0.0);
}

} // namespace
