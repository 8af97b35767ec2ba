// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/ResDatFile.h"
#include "engine/CCwiczenie.h"
#include "engine/CProperties.h"
#include "engine/CVektorPoziomow.h"
#include "engine/CWyniki.h"
#include "module/TivornRecords.h"
#include "platform/text/LongString.h"
#include "platform/time/DateTime.h"

#include <cstdint>
#include <vector>

/// The exercise engine, one per exercise window. Opens the resource archive
/// beside the program and prepares the log when constructed; holds the content
/// for the engine's whole life, the state of the current screen, and the
/// bookkeeping of one training: finished screens, blocks, level decisions and
/// the training record for the host.
class CTivorn {
public:
    /// Opens <program folder>/qel_Tivorn.dat (a missing file leaves the archive
    /// with Status() -1), then creates the log folders and purges old logs.
    CTivorn();
    CTivorn(const CTivorn&) = delete;
    CTivorn& operator=(const CTivorn&) = delete;

    /// Fills `levels` from the archive's descriptor; 1 on success, 0 on failure.
    int LoadContent();
    /// Logs the items whose pictures the archive lacks.
    void CheckResources();

    /// Reads the settings panel into `settings` and logs them ("Właściwości: ").
    /// A number field without an integer shows an error message and stops the
    /// reading there: what was read keeps its new value, nothing is logged.
    void SetPropertiesFormForm();

    /// Training state, record and block list back to their start (construction).
    void ResetEngine();
    /// Starts the training state of a new show: pause time 0, start now, task
    /// reset, no pending level decision. Block and task lists and the training
    /// record are left alone.
    void ResetTraining();

    /// The level index of the training: `Kategoria` + 11 with thematic sets,
    /// otherwise `Poziom`.
    int LevelIndex() const;

    /// Draws the four pairs of a new screen from level `levelIndex` into `task`.
    /// Refills the level's pool when fewer than four pairs are unused; the
    /// second refill in a row first re-evaluates the level, and when the level
    /// can move no further (or leaves 0 to 21) the training ends: false, with
    /// `task` in state 8 and a countdown of 7 ticks.
    ///
    /// A drawn pair is refused when its word, description or picture (the name
    /// it is shown under) repeats one of the screen, or its word was a picture
    /// name of the previous screen. After 1000 draws the screen goes on with
    /// fewer pairs; positions not drawn keep their old pair and no picture name.
    ///
    /// A level without items (one the archive lacks) ends the training the
    /// same way, and logs EmptyLevelNote, which TrainingEndNote keeps.
    bool PrepareScreen(int levelIndex);
    /// "Poziom N nie ma wyrazów w archiwum." for a difficulty level, "Zestaw k
    /// nie ma wyrazów w archiwum." for a thematic set.
    static AnsiString EmptyLevelNote(int levelIndex);
    /// RecentWords = the non-empty picture names of the current screen.
    void RememberScreen();

    /// Appends the record of the finished screen (from `task`, at the current
    /// time of day) to TaskResults.
    void RecordTask();
    /// Counts a finished screen; once more screens were finished than the level
    /// has items, the block closes and the level is re-evaluated.
    void CountScreen();
    /// Closes the block and moves the level by its share of correct screens:
    /// at least `PoziomWyzszy` - 1 percent (exclusive) up ('N'), below
    /// `PoziomNizszy` down ('P'), otherwise kept ('C'). False when the level
    /// should move but cannot.
    bool AdaptLevel();
    /// Summarises TaskResults into a block record, logs it ("Ustawienia: ")
    /// and empties the list; nothing when the list is empty.
    void CloseBlock();
    /// Correct and wrong screens of the current block.
    void CountAnswers(int& correct, int& wrong) const;
    /// Folds the block records into the training record, sets the training's duration,
    /// pause time and settings text, and empties BlockResults.
    void FinishResults();

    /// The level number of the training, as records give it: the level index + 1.
    int LevelNumber() const;

    /// Sets the level the training started at (1-based, the panel's level
    /// arrows when the window was shown); block records start from it.
    void SetStartLevel(int level);
    /// Time spent paused: it counts neither for the screen nor for the training.
    void AddPausedTime(TDateTime span);
    /// The pending level decision ('C', 'N', 'P', or 0 for none), which is then
    /// no longer pending.
    char TakeLevelChange();
    /// When the training time runs out: its start, plus the training time, plus
    /// the time paused.
    TDateTime TrainingDeadline() const;
    /// The training so far, as the pause shows it: the closed blocks and the
    /// screens of the open one, worked time up to now. The training record's
    /// LevelStart and LevelStop take the levels so far.
    TRN_RESULTS TrainingSoFar();
    /// A fresh training record (ResetResults) carrying the host's two values.
    void StartRecord(std::int32_t hostParam1, std::int32_t hostParam2);
    /// The end of a training: closes the block, completes the record
    /// (FinishResults) with the share of screens and whether the user broke off,
    /// and gives it for the host to receive.
    TRN_RESULTS& CompleteRecord(double percent, bool userBreak);
    /// The record back to its start once the host has it (ResetResults).
    void ClearRecord();

    /// The training record handed to the host.
    const TRN_RESULTS& Results() const { return results_; }
    /// Screens of the current block.
    const std::vector<CWyniki>& TaskResults() const { return taskResults_; }
    /// Closed blocks of the training, in closing order.
    const std::vector<TRN_RESULTS>& BlockResults() const { return blockResults_; }
    TDateTime TrainingPauseTime() const { return trainingPauseTime_; }
    TDateTime TrainingStart() const { return trainingStart_; }
    /// Last level decision: 'C' kept, 'N' harder, 'P' easier, 0 none pending.
    char LevelChange() const { return levelChange_; }
    /// Refills of the current level's pool since its last re-evaluation (0 or 1).
    int RecycleCount() const { return recycleCount_; }
    /// Screens finished since the last level decision taken by CountScreen.
    int ScreensInBlock() const { return screensInBlock_; }
    /// Picture names of the previous screen: their words are not drawn again.
    const std::vector<AnsiString>& RecentWords() const { return recentWords_; }
    /// Why the training ended without a screen to draw (EmptyLevelNote); empty
    /// otherwise. Cleared by ResetTraining.
    const AnsiString& TrainingEndNote() const { return trainingEndNote_; }
    /// See SetStartLevel.
    int StartLevel() const { return startLevel_; }

    /// First member: everything built later may read from it.
    RESDATFILE archive;
    /// The current screen; the exercise window's state machine works on it.
    CCwiczenie task;
    CVektorPoziomow levels;
    CProperties settings;

private:
    /// State 8 with its countdown of 7 ticks; false.
    bool EndTraining();
    /// Logs and keeps EmptyLevelNote(`levelIndex`), then EndTraining.
    bool EndOnEmptyLevel(int levelIndex);

    // Test support reaches states that only a long training would.
    friend class EngineProbe;

    std::vector<CWyniki> taskResults_;
    int recycleCount_ = 0;
    TRN_RESULTS results_{};
    std::vector<TRN_RESULTS> blockResults_;
    TDateTime trainingPauseTime_;
    TDateTime trainingStart_;
    char levelChange_ = 0;
    int screensInBlock_ = 0;
    std::vector<AnsiString> recentWords_;
    AnsiString trainingEndNote_;
    int startLevel_ = 0;
    /// Owns the characters `results_.Props` points at.
    LongString propsText_;
};
