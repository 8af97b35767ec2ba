#pragma once

#include "archive/ResDatFile.h"
#include "engine/CCwiczenie.h"
#include "engine/CProperties.h"
#include "engine/CVektorPoziomow.h"
#include "engine/CWyniki.h"
#include "module/TivornRecords.h"
#include "platform/text/LongString.h"
#include "platform/time/DateTime.h"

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
    /// same way, and logs EmptyLevelNote, which `trainingEndNote` keeps.
    bool PrepareScreen(int levelIndex);
    /// "Poziom N nie ma wyrazów w archiwum." for a difficulty level, "Zestaw k
    /// nie ma wyrazów w archiwum." for a thematic set.
    static AnsiString EmptyLevelNote(int levelIndex);
    /// `recentWords` = the non-empty picture names of the current screen.
    void RememberScreen();

    /// Appends the record of the finished screen (from `task`, at the current
    /// time of day) to `taskResults`.
    void RecordTask();
    /// Counts a finished screen; once more screens were finished than the level
    /// has items, the block closes and the level is re-evaluated.
    void CountScreen();
    /// Closes the block and moves the level by its share of correct screens:
    /// at least `PoziomWyzszy` - 1 percent (exclusive) up ('N'), below
    /// `PoziomNizszy` down ('P'), otherwise kept ('C'). False when the level
    /// should move but cannot.
    bool AdaptLevel();
    /// Summarises `taskResults` into a block record, logs it ("Ustawienia: ")
    /// and empties the list; nothing when the list is empty.
    void CloseBlock();
    /// Correct and wrong screens of the current block.
    void CountAnswers(int& correct, int& wrong) const;
    /// Folds the block records into `results`, sets the training's duration,
    /// pause time and settings text, and empties `blockResults`.
    void FinishResults();

    /// First member: everything built later may read from it.
    RESDATFILE archive;
    CCwiczenie task;
    CVektorPoziomow levels;
    CProperties settings;
    /// Screens of the current block.
    std::vector<CWyniki> taskResults;
    /// Refills of the current level's pool since its last re-evaluation (0 or 1).
    int recycleCount = 0;
    /// The training record handed to the host.
    TRN_RESULTS results{};
    /// Closed blocks of the training, in closing order.
    std::vector<TRN_RESULTS> blockResults;
    TDateTime trainingPauseTime;
    TDateTime trainingStart;
    /// Last level decision: 'C' kept, 'N' harder, 'P' easier, 0 none pending.
    char levelChange = 0;
    /// Screens finished since the last level decision taken by CountScreen.
    int screensInBlock = 0;
    /// Picture names of the previous screen: their words are not drawn again.
    std::vector<AnsiString> recentWords;
    /// Why the training ended without a screen to draw (EmptyLevelNote); empty
    /// otherwise. Cleared by ResetTraining.
    AnsiString trainingEndNote;
    /// Level the training started at (1-based, the panel's level arrows when
    /// the window was shown); block records start from it. Set by the window.
    int startLevel = 0;

private:
    /// State 8 with its countdown of 7 ticks; false.
    bool EndTraining();
    /// Logs and keeps EmptyLevelNote(`levelIndex`), then EndTraining.
    bool EndOnEmptyLevel(int levelIndex);

    /// Owns the characters `results.Props` points at.
    LongString propsText_;
};
