// SPDX-License-Identifier: GPL-3.0-or-later
// Finished screens, blocks, level decisions and the training record.
#include "bookkeeping/DescriptorEngineFixture.h"
#include "common/EngineProbe.h"
#include "engine/Log.h"
#include "engine/Mytime.h"
#include "engine/ResultRecords.h"
#include "engine/TivornNames.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Checks how finished screens become results, results become blocks, and blocks become the
// training record, including the level decision made from the share of correct answers. Finish()
// plays one screen on a clock the tests advance by hand and calls RecordTask(); CloseBlock() sums
// the collected screens and empties their list, and FinishResults() does the same with the blocks.
// Values therefore have to be read before the step that clears them. Times are kept as fractions
// of a day, hence this constant, while a block's MinTime, MaxTime and AvgTime are in seconds.
constexpr double kSecond = 1.0 / 86400.0;

class Bookkeeping : public DescriptorEngineFixture {
protected:
    void SetUp() override {
        std::string descriptor;
        // Level 1 holds five pairs, the others one each.
        for (int level = 1; level <= 22; ++level) {
            descriptor += "POZIOM " + std::to_string(level) + "\n1 mleko kot\n";
            // Gives level 1 several items, so that a block there spans several screens before it
            // closes.
            if (level == 1) descriptor += "2 buda pies\n3 las lis\n4 ser mysz\n5 staw żaba\n";
        }
        Engine(descriptor);
        // A fatal assertion inside Engine() would return from that helper alone, so its failure
        // has to be picked up here.
        ASSERT_FALSE(HasFailure());
    }

    /// A finished screen as the window records it: `seconds` of work, of which
    /// `excluded` seconds paused or in feedback.
    void Finish(bool correct, int seconds = 10, int excluded = 0, int expired = 0) {
        CTivorn& e = *engine_;
        // The start is taken before the clock moves, so that RecordTask() sees the screen last
        // exactly `seconds`.
        e.task.taskStart = Time();
        clock_.Advance(seconds * 1000);
        e.task.excludedTime = excluded * kSecond;
        e.task.screenCorrect = correct;
        e.task.timeExpired = expired;
        e.RecordTask();
    }

    std::string LogText() const {
        // If no log was written the stream yields nothing and the text is empty, so a search for a
        // missing line holds in that case too.
        std::ifstream in(LogFilePath(TivornNames::kLog), std::ios::binary);
        return Cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

TEST_F(Bookkeeping, TheShareOfCorrectScreensMovesTheLevel) {
    // `change` is the verdict and `moved` is what AdaptLevel() returns. At the end of a range the
    // verdict is still 'N' or 'P' but the level stays and the return is false, while 'C' keeps the
    // level and returns true. Levels 0 to 11 and the sets 12 to 21 are separate ranges, so neither
    // 11 nor 12 crosses over.
    const struct {
        const char* name;
        int correct, total;
        bool sets;
        int level;
        char change;
        bool moved;
        int levelAfter;
    } cases[] = {
        {"80 % up", 4, 5, false, 5, 'N', true, 6},
        {"79.5 % is above 79: up", 159, 200, false, 5, 'N', true, 6},
        {"60 % kept", 3, 5, false, 5, 'C', true, 5},
        {"40 % down", 2, 5, false, 5, 'P', true, 4},
        {"empty block counts as 0 %", 0, 0, false, 5, 'P', true, 4},
        {"top level cannot rise", 5, 5, false, 11, 'N', false, 11},
        {"bottom level cannot fall", 0, 5, false, 0, 'P', false, 0},
        {"first set cannot fall", 0, 5, true, 12, 'P', false, 12},
        {"last set cannot rise", 5, 5, true, 21, 'N', false, 21},
        {"sets move with their category", 5, 5, true, 14, 'N', true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTivorn& e = *engine_;
        e.settings.Zestawy = c.sets;
        e.settings.Poziom = c.level;
        // The sets count their categories from 1: level 12 is category 1 and level 21 is category
        // 10.
        e.settings.Kategoria = c.sets ? c.level - 11 : 0;
        for (int i = 0; i < c.total; ++i) {
            CWyniki w;
            w.correct = i < c.correct;
            EngineProbe(e).AddScreen(w);
        }
        EXPECT_EQ(e.AdaptLevel(), c.moved);
        EXPECT_EQ(e.LevelChange(), c.change);
        EXPECT_EQ(e.settings.Poziom, c.levelAfter);
        EXPECT_EQ(e.LevelIndex(), c.levelAfter);
        // The decision uses up the collected screens, so the next row starts with none.
        EXPECT_TRUE(e.TaskResults().empty());
    }
}

TEST_F(Bookkeeping, ARecordedScreenTakesItsTimesLevelAndCappedCorrections) {
    CTivorn& e = *engine_;
    e.settings.Poziom = 3;
    e.settings.LiczbaPoprawek = 2;
    e.task.corrections = 4;
    e.task.pauseCount = 1;
    Finish(false, 30, 8, 1);
    ASSERT_EQ(e.TaskResults().size(), 1u);
    const CWyniki& w = e.TaskResults()[0];
    // Four corrections are cut to the limit of two set in LiczbaPoprawek.
    EXPECT_EQ(w.corrections, 2);
    EXPECT_EQ(w.pauseCount, 1);
    // The excluded time is taken off the elapsed time: 30 - 8 = 22 seconds.
    EXPECT_NEAR(w.taskTime, 22 * kSecond, 1e-9);
    EXPECT_NEAR(w.excludedTime, 8 * kSecond, 1e-9);
    EXPECT_FALSE(w.correct);
    EXPECT_EQ(w.timeExpired, 1);
    // Poziom counts from 0 and the recorded level from 1.
    EXPECT_EQ(w.level, 4);
    EXPECT_EQ(w.soundRepeats, 0);

    e.settings.Zestawy = true;
    e.settings.Kategoria = 4;
    e.task.corrections = 1;
    Finish(true);
    EXPECT_EQ(e.TaskResults()[1].corrections, 1);
    // With sets on, the category decides and Poziom, still 3, is ignored: 11 + 4 = 15, recorded as
    // 16.
    EXPECT_EQ(e.TaskResults()[1].level, 16);
}

TEST_F(Bookkeeping, ABlockSumsItsScreensAndIsLogged) {
    CTivorn& e = *engine_;
    e.SetStartLevel(2);
    e.settings.Poziom = 2;
    Finish(true, 10);
    e.task.corrections = 1;
    Finish(true, 20, 5);
    e.task.corrections = 0;
    Finish(false, 50, 0, 1); // timed out: not in the times
    e.settings.Poziom = 3;
    Finish(false, 4);

    int correct = -1, wrong = -1;
    // Counts the screens of the open block, so it has to run before CloseBlock() empties them; the
    // same call afterwards gives zero for both.
    e.CountAnswers(correct, wrong);
    EXPECT_EQ(correct, 2);
    EXPECT_EQ(wrong, 2);

    e.CloseBlock();
    ASSERT_EQ(e.BlockResults().size(), 1u);
    EXPECT_TRUE(e.TaskResults().empty());
    const TRN_RESULTS& b = e.BlockResults()[0];
    EXPECT_EQ(b.LevelStart, 2);
    EXPECT_EQ(b.LevelStop, 4);
    EXPECT_EQ(b.Correct, 2);
    EXPECT_EQ(b.Incorrect, 2);
    EXPECT_EQ(b.Total, 4);
    EXPECT_EQ(b.TimeExp, 1);
    EXPECT_EQ(b.Corrections, 1);
    // Unlike the shortest, longest and average times, the work time includes the timed-out screen:
    // 10 + 15 + 50 + 4 = 79.
    EXPECT_NEAR(b.WorkTime, 79 * kSecond, 1e-9);
    EXPECT_NEAR(b.PauseTime, 5 * kSecond, 1e-9);
    // The shortest time may come from a wrong answer, as the 4 seconds do here; the 50 seconds of
    // the timed-out screen do not become the longest.
    EXPECT_FLOAT_EQ(b.MinTime, 4.0f);
    EXPECT_FLOAT_EQ(b.MaxTime, 15.0f);
    // Correct and in time: 10 + 15 seconds over the 3 screens in time.
    EXPECT_FLOAT_EQ(b.AvgTime, 25.0f / 3.0f);
    EXPECT_FLOAT_EQ(b.Score, BlockScore(2, 4, 1, 1));
    EXPECT_NE(LogText().find("Ustawienia: LevelStart=2;LevelStop=4;Correct=2;Incorrect=2;"
                             "Total=4;TimeExp=1;"),
              std::string::npos);

    e.CountAnswers(correct, wrong);
    EXPECT_EQ(correct + wrong, 0);
}

TEST_F(Bookkeeping, AnEmptyBlockLeavesNoTrace) {
    engine_->CloseBlock();
    EXPECT_TRUE(engine_->BlockResults().empty());
    EXPECT_EQ(LogText().find("Ustawienia"), std::string::npos);
}

TEST_F(Bookkeeping, ABlockClosesOnceMoreScreensThanItemsWereFinished) {
    CTivorn& e = *engine_;
    e.settings.Poziom = 0; // five items
    // Five screens equal the number of items and keep the block open; it takes a sixth to exceed
    // it.
    for (int screen = 1; screen <= 5; ++screen) {
        Finish(true);
        e.CountScreen();
        EXPECT_EQ(e.ScreensInBlock(), screen);
        EXPECT_EQ(e.LevelChange(), 0);
    }
    Finish(true);
    // Has to follow RecordTask(), so that the screen that closes the block is part of it: Total
    // below is 6, and six correct out of six raise the level from 0 to 1.
    e.CountScreen();
    EXPECT_EQ(e.ScreensInBlock(), 0);
    EXPECT_EQ(e.LevelChange(), 'N');
    EXPECT_EQ(e.settings.Poziom, 1);
    ASSERT_EQ(e.BlockResults().size(), 1u);
    EXPECT_EQ(e.BlockResults()[0].Total, 6);
}

TEST_F(Bookkeeping, TheTrainingRecordAveragesItsBlocks) {
    CTivorn& e = *engine_;
    e.ResetTraining();
    const TDateTime start = Now();
    e.SetStartLevel(1);
    e.settings.Poziom = 0;
    Finish(true, 10);
    Finish(true, 20);
    e.CloseBlock();
    Finish(false, 6);
    e.CloseBlock();
    // Read now, because FinishResults() empties the block list.
    const float score0 = e.BlockResults()[0].Score;
    const float score1 = e.BlockResults()[1].Score;
    EngineProbe(e).SetPauseTime(3 * kSecond);
    clock_.Advance(4000);

    e.FinishResults();
    EXPECT_TRUE(e.BlockResults().empty());
    EXPECT_EQ(e.Results().Total, 3);
    EXPECT_EQ(e.Results().Correct, 2);
    EXPECT_EQ(e.Results().LevelStart, 1);
    EXPECT_EQ(e.Results().LevelStop, 1);
    EXPECT_FLOAT_EQ(e.Results().Score, (score0 + score1) / 2);
    // Blocks weigh the same whatever their number of screens: the first averages 15 seconds, the
    // second has no correct screen and gives 0, which makes 7.5.
    EXPECT_FLOAT_EQ(e.Results().AvgTime, (15.0f + 0.0f) / 2);
    // Work time is the clock time since the reset and not a sum over blocks: 10 + 20 + 6 seconds
    // of screens plus the 4 added above make 40.
    EXPECT_NEAR(e.Results().WorkTime, Now() - start, 1e-9);
    EXPECT_NEAR(e.Results().PauseTime, 3 * kSecond, 1e-9);

    // Again without blocks: only the times are refreshed.
    clock_.Advance(1000);
    e.FinishResults();
    EXPECT_EQ(e.Results().Total, 3);
    EXPECT_FLOAT_EQ(e.Results().Score, (score0 + score1) / 2);
    EXPECT_NEAR(e.Results().WorkTime, Now() - start, 1e-9);
}

TEST_F(Bookkeeping, ANewTrainingStartsItsStateButKeepsTheRecord) {
    CTivorn& e = *engine_;
    EngineProbe probe(e);
    // Everything is given a value other than its starting one, so that a field the reset misses
    // would be noticed.
    probe.Record().Total = 7;
    probe.SetCounters(1, 3);
    probe.SetLevelChange('C');
    probe.SetPauseTime(5 * kSecond);
    e.task.exerciseState = StateCorrectShown;
    // Moves the clock on, so that a training start left at its old value differs from Now().
    clock_.Advance(60000);
    e.ResetTraining();
    EXPECT_EQ(e.Results().Total, 7);
    EXPECT_EQ(e.RecycleCount(), 0);
    EXPECT_EQ(e.ScreensInBlock(), 0);
    EXPECT_EQ(e.LevelChange(), 0);
    EXPECT_EQ(e.TrainingPauseTime(), 0.0);
    EXPECT_DOUBLE_EQ(e.TrainingStart(), Now());
    EXPECT_EQ(e.task.exerciseState, StateRunning);
}

} // namespace
