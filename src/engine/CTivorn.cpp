// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CTivorn.h"

#include "engine/ContentLoader.h"
#include "engine/LevelIndex.h"
#include "engine/Log.h"
#include "engine/Mytime.h"
#include "engine/Random.h"
#include "engine/ResultRecords.h"
#include "engine/TivornNames.h"
#include "platform/files/FileSystem.h"
#include "settings/PanelParams.h"

#include <algorithm>
#include <utility>

namespace {

// Draws task screens of four items, gathers their results and adapts the level. PrepareScreen
// fills task, RecordTask appends the judged screen to taskResults_, CloseBlock sums those screens
// into blockResults_, and FinishResults merges the blocks into results_. The current level lives
// in settings, where AdaptLevel moves it, so it has to be read again after each adaptation.
// RecordTask has to run before CountScreen for the screen to count in a level change made there.
constexpr int kPoolSize = 4;
constexpr int kMaxAttempts = 1000;
constexpr int kLastLevelIndex = LevelIndex::kLast;
constexpr int kFirstSetIndex = LevelIndex::kFirstSet;

} // namespace

CTivorn::CTivorn() : archive(ProgramFolder() + "/" + TivornNames::kArchive) {
    ResetEngine();
    CreateLogFolders(TivornNames::kLog);
    PurgeOldLogs(TivornNames::kLog);
}

int CTivorn::LoadContent() {
    return ::LoadContent(archive, levels);
}

void CTivorn::CheckResources() {
    ::CheckResources(archive, levels);
}

void CTivorn::ResetEngine() {
    ResetTraining();
    blockResults_.clear();
    ResetResults(results_);
    propsText_.Clear();
}

void CTivorn::ResetTraining() {
    trainingPauseTime_ = 0.0;
    trainingStart_ = Now();
    task.Reset();
    recycleCount_ = 0;
    screensInBlock_ = 0;
    levelChange_ = 0;
    trainingEndNote_ = AnsiString();
}

int CTivorn::LevelNumber() const {
    return LevelIndex() + 1;
}

void CTivorn::SetStartLevel(int level) {
    startLevel_ = level;
}

void CTivorn::AddPausedTime(TDateTime span) {
    // The span goes to both clocks: the screen's, so that the task time leaves it out, and the
    // training's, so that the deadline moves.
    task.excludedTime = task.excludedTime + span;
    trainingPauseTime_ = trainingPauseTime_ + span;
}

char CTivorn::TakeLevelChange() {
    // Reading the letter clears it, so each level change is reported once.
    return std::exchange(levelChange_, 0);
}

TDateTime CTivorn::TrainingDeadline() const {
    // Pauses push the deadline back: 30 minutes begun at 10:00 with 5 minutes of pause end at
    // 10:35.
    return trainingStart_ + settings.CzasTreningu * kOneMinute + trainingPauseTime_;
}

// Gives an interim summary without closing the open block. The finished blocks are merged into a
// copy and the open block's screens added to it, so the blocks remain to be merged at the end of
// the training.
TRN_RESULTS CTivorn::TrainingSoFar() {
    results_.LevelStart = startLevel_;
    results_.LevelStop = LevelNumber();
    // The training record is filled only when the training ends.
    TRN_RESULTS summary = results_;
    MergeBlocks(summary, blockResults_);
    for (const CWyniki& screen : taskResults_) {
        (screen.correct ? summary.Correct : summary.Incorrect) += 1;
        summary.Total += 1;
        summary.TimeExp += screen.timeExpired;
        summary.Corrections += screen.corrections;
        summary.Pauses += screen.pauseCount;
    }
    // The levels are set again after the merge, so the training's start and current level stand
    // whatever the blocks held.
    summary.LevelStart = results_.LevelStart;
    summary.LevelStop = results_.LevelStop;
    summary.WorkTime = Now() - trainingStart_ - trainingPauseTime_;
    return summary;
}

void CTivorn::StartRecord(std::int32_t hostParam1, std::int32_t hostParam2) {
    ResetResults(results_);
    results_.HostParam1 = hostParam1;
    results_.HostParam2 = hostParam2;
}

TRN_RESULTS& CTivorn::CompleteRecord(double percent, bool userBreak) {
    // The open block is closed first, because FinishResults reads only finished blocks and would
    // miss its screens. Percent and UsrBreak are set after the merge, so it cannot replace them.
    CloseBlock();
    FinishResults();
    results_.Percent = percent;
    results_.UsrBreak = userBreak ? 1 : 0;
    return results_;
}

void CTivorn::ClearRecord() {
    ResetResults(results_);
}

int CTivorn::LevelIndex() const {
    return settings.Zestawy ? LevelIndex::OfSet(settings.Kategoria) : settings.Poziom;
}

AnsiString CTivorn::EmptyLevelNote(int levelIndex) {
    // Sets and levels are both numbered from 1 in the text: with the first set at index 12, index
    // 14 reads Zestaw 3 and index 4 reads Poziom 5.
    const bool set = levelIndex >= kFirstSetIndex && levelIndex <= kLastLevelIndex;
    const AnsiString level =
        set ? AnsiString("Zestaw ") + AnsiString::FromInt(levelIndex - kFirstSetIndex + 1)
            : AnsiString("Poziom ") + AnsiString::FromInt(levelIndex + 1);
    return level + AnsiString::FromUtf8(" nie ma wyrazów w archiwum.");
}

// The result is always false, so that PrepareScreen can return it directly as its sign that no
// screen was drawn.
bool CTivorn::EndTraining() {
    task.exerciseState = StateTrainingEnd;
    task.countdown = 7;
    return false;
}

bool CTivorn::EndOnEmptyLevel(int levelIndex) {
    // Nothing to draw would give screens of empty tiles: the training ends, saying why.
    trainingEndNote_ = EmptyLevelNote(levelIndex);
    WriteLog(TivornNames::kLog, trainingEndNote_);
    return EndTraining();
}

bool CTivorn::PrepareScreen(int levelIndex) {
    // The reset comes first, because it would otherwise wipe the end-of-training state that the
    // exits below store in task.
    task.ResetScreen(Time());
    if (levels.PairCount(levelIndex) == 0) return EndOnEmptyLevel(levelIndex);

    // The first time fewer than four unmarked items are left, the marks are cleared and the
    // level's items come round again. The second time the level is adapted instead, and the
    // training ends if it cannot move in the direction needed.
    if (levels.UnusedCount(levelIndex) < kPoolSize) {
        if (recycleCount_ > 0) {
            recycleCount_ = 0;
            const bool moved = AdaptLevel();
            // AdaptLevel may have changed the settings, so the index is read again; the checks,
            // the clearing of marks and the draw below then apply to the new level.
            levelIndex = LevelIndex();
            if (!moved || levelIndex < 0 || levelIndex > kLastLevelIndex) return EndTraining();
            if (levels.PairCount(levelIndex) == 0) return EndOnEmptyLevel(levelIndex);
        } else {
            recycleCount_ = 1;
        }
        levels.ClearUsed(levelIndex);
    }

    const int pairCount = levels.PairCount(levelIndex);
    int accepted = 0;
    // The limit on attempts ends the draw when too few items go together. Slots not reached keep
    // the previous screen's pair, but their picture names stay empty after the reset.
    for (int attempts = 0; accepted < kPoolSize && attempts < kMaxAttempts; ++attempts) {
        int k = RandomBelow(pairCount);
        // An unmarked item is preferred, but after kMaxAttempts redraws a marked one is taken, so
        // the loop ends even when every item is marked.
        for (int tries = 0; levels.IsUsed(k, levelIndex) && tries < kMaxAttempts; ++tries)
            k = RandomBelow(pairCount);
        // The item is marked before it is checked, so a rejected one also counts as used until the
        // marks are cleared.
        levels.MarkUsed(levelIndex, k);
        const CPara pair = levels.GetPair(k, levelIndex);

        // Pictures are compared by the name they are shown under: most items
        // carry no picture name of their own and are pictured by their word.
        const AnsiString picture = PictureName(pair, levelIndex);
        // recentWords_ holds the picture names of the remembered screen, so an item whose word is
        // among them is passed over.
        bool fits =
            std::find(recentWords_.begin(), recentWords_.end(), pair.first) == recentWords_.end();
        for (int i = 0; fits && i < accepted; ++i)
            fits = CanShareScreen(pair, task.screenPairs[static_cast<std::size_t>(i)], levelIndex);
        if (!fits) continue;

        const auto slot = static_cast<std::size_t>(accepted);
        task.screenPairs[slot] = pair;
        task.pictureNames[slot] = picture;
        ++accepted;
    }
    return true;
}

void CTivorn::RememberScreen() {
    // The list is replaced, not extended, so only one screen is remembered. This has to happen
    // before the next PrepareScreen, whose reset empties the picture names.
    recentWords_.clear();
    for (const AnsiString& name : task.pictureNames)
        if (!name.IsEmpty()) recentWords_.push_back(name);
}

void CTivorn::RecordTask() {
    CWyniki record;
    record.pauseCount = task.pauseCount;
    // The task counts wrong verdicts, which can exceed the corrections allowed: with 2 allowed, a
    // third wrong verdict is still recorded as 2.
    record.corrections = std::min(task.corrections, settings.LiczbaPoprawek);
    record.excludedTime = task.excludedTime;
    record.taskTime = (Time() - task.taskStart) - task.excludedTime;
    record.correct = task.screenCorrect;
    record.timeExpired = task.timeExpired;
    record.level = LevelNumber();
    taskResults_.push_back(record);
}

void CTivorn::CountScreen() {
    ++screensInBlock_;
    // The level is adapted once more screens were counted than it has items: with 20 items, at the
    // 21st screen. Unlike in PrepareScreen, a level that cannot move does not end the training
    // here.
    if (levels.PairCount(LevelIndex()) < screensInBlock_) {
        screensInBlock_ = 0;
        AdaptLevel();
    }
}

bool CTivorn::AdaptLevel() {
    // Both counts are taken before CloseBlock, which empties taskResults_.
    const int n = static_cast<int>(taskResults_.size());
    const int c = static_cast<int>(std::count_if(taskResults_.begin(), taskResults_.end(),
                                                 [](const CWyniki& w) { return w.correct; }));
    CloseBlock();
    levelChange_ = 'C';
    // With no screens recorded the divisor becomes 100, which gives 0 percent instead of a
    // division by zero.
    const double percent = c * 100.0 / (n != 0 ? n : 100);
    // With marks of 80 and 60, 4 of 5 correct (80) moves up, 3 of 5 (60) keeps the level and 1 of
    // 2 (50) moves down. False is returned when no level is left in that direction; the letter is
    // set all the same.
    if (percent > settings.PoziomWyzszy - 1) {
        levelChange_ = 'N';
        return settings.LevelUp();
    }
    if (percent < settings.PoziomNizszy) {
        levelChange_ = 'P';
        return settings.LevelDown();
    }
    return true;
}

void CTivorn::CloseBlock() {
    // Without screens no block is added, so a second call in a row changes nothing.
    if (taskResults_.empty()) return;
    TRN_RESULTS block{};
    ResetResults(block);
    block.LevelStart = startLevel_;
    int correctSeconds = 0;
    for (const CWyniki& t : taskResults_) {
        block.WorkTime += t.taskTime;
        block.PauseTime += t.excludedTime;
        if (t.correct)
            ++block.Correct;
        else
            ++block.Incorrect;
        const int seconds = TimeToSeconds(t.taskTime);
        // A screen that ran out of time counts in the totals, but its seconds stay out of the
        // shortest and longest times and of the sum for the average.
        if (t.timeExpired == 0) {
            if (t.correct) correctSeconds += seconds;
            block.MinTime = std::min(block.MinTime, static_cast<float>(seconds));
            block.MaxTime = std::max(block.MaxTime, static_cast<float>(seconds));
        }
        ++block.Total;
        block.Pauses += t.pauseCount;
        block.SoundRepeats += t.soundRepeats;
        block.Corrections += t.corrections;
        block.TimeExp += t.timeExpired;
        // Each screen overwrites this, so the block ends with the level of its last screen.
        block.LevelStop = t.level;
    }
    SetBlockScoreAndAverage(block, correctSeconds);
    blockResults_.push_back(block);

    const auto pair = [](const char* key, int value) {
        return AnsiString(key) + "=" + AnsiString::FromInt(value) + ";";
    };
    WriteLog(TivornNames::kLog, AnsiString("Ustawienia: ") + pair("LevelStart", block.LevelStart) +
                                    pair("LevelStop", block.LevelStop) +
                                    pair("Correct", block.Correct) +
                                    pair("Incorrect", block.Incorrect) +
                                    pair("Total", block.Total) + pair("TimeExp", block.TimeExp));
    // The screens are now held in the block; left here, they would be counted again in the next
    // one.
    taskResults_.clear();
}

// Covers the open block only, since closing a block empties taskResults_.
void CTivorn::CountAnswers(int& correct, int& wrong) const {
    correct = 0;
    wrong = 0;
    for (const CWyniki& t : taskResults_)
        ++(t.correct ? correct : wrong);
}

void CTivorn::FinishResults() {
    MergeBlocks(results_, blockResults_);
    results_.WorkTime = Now() - trainingStart_;
    results_.PauseTime = trainingPauseTime_;
    // The text is kept in a member, not a local, so that the characters handed to Props outlast
    // this call.
    propsText_.Assign(PanelParamsText());
    results_.Props = propsText_.Chars();
    // Once merged, the blocks are dropped so that a later merge cannot add them a second time.
    blockResults_.clear();
}
