// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/CPara.h"
#include "platform/text/AnsiString.h"
#include "platform/time/DateTime.h"

#include <array>

/// A word tile of the exercise window: tile group 0 association pool, 1
/// association slots, 2 name slots, 3 name pool; row 0 to 3 from the top.
struct TileRef {
    int group = 3;
    int row = 0;
    friend bool operator==(const TileRef&, const TileRef&) = default;
};

/// The codes of `CCwiczenie::exerciseState`, advanced by the exercise window's
/// one-second tick. A code not named here does nothing on a tick. Answers and most
/// keys are taken only in a state of StateRunning or below.
enum ExerciseState : int {
    StateRunning = 0,         ///< the screen takes answers; clocks and information fields run
    StatePaused = 1,          ///< "PAUZA"
    StateJudgedDetection = 2, ///< verdict shown, detection mode (the big frame)
    StateJudgedAnalysis = 3,  ///< verdict shown, analysis mode (a frame per slot)
    StateBetweenScreens = 4,  ///< screen finished: next screen, level message or training time over
    StateConfirmed = 5,       ///< "GOTOWE" given; judging follows
    StateCorrectShown = 6,    ///< "PRAWIDŁOWE WYKONANIE", the correct arrangement on screen
    StateReactionTimeOver = 7,  ///< "MINĄŁ CZAS", the time-out animation
    StateTrainingEnd = 8,       ///< "KONIEC TRENINGU"; the window closes
    StateCorrectionPrompt = 9,  ///< "PROSZĘ POPRAWIĆ"
    StateCorrectRequested = 10, ///< sets up StateCorrectShown on its first tick
    StateInstruction = 11,      ///< the start instruction; the first screen follows
    StateTrainingTimeOver = 12, ///< "MINĄŁ CZAS TRENINGU"; the window closes
    StateLevelMessage = 15,     ///< one of the three level messages
};

/// The state of the current task screen: what it shows, where the user stands
/// in it, and its timing. One per engine; reset for every screen.
class CCwiczenie {
public:
    /// Every field back to its initial value (an empty screen, state 0).
    void Reset();
    /// The start of a new screen at time of day `now`: texts and counters
    /// cleared, selection (3, 0), state 0, `taskStart` = now. `screenPairs`
    /// keep their content (a pair that is not drawn again stays as it was).
    void ResetScreen(TDateTime now);
    /// Deals the four words and the four descriptions of `screenPairs` into
    /// `shuffledWords` and `shuffledDescriptions` in random order;
    /// `currentWord` becomes the first shuffled word.
    void ShuffleTiles();
    /// `currentWord` = `shuffledWords`[k] for k 0 to 3; otherwise nothing.
    void SelectTile(int k);

    // What the screen shows.
    std::array<CPara, 4> screenPairs;
    /// Picture i is found by this name; it is also accepted in name slot i.
    std::array<AnsiString, 4> pictureNames;
    std::array<AnsiString, 4> shuffledWords;
    std::array<AnsiString, 4> shuffledDescriptions;
    /// The word presented next in single-names mode.
    AnsiString currentWord;
    int namesPresented = 0;
    int descriptionsPresented = 0;

    // Where the user stands.
    TileRef selection;
    /// The tile a mouse press addressed.
    TileRef clickTarget;
    int namesPlaced = 0;
    int descriptionsPlaced = 0;

    // Judging and timing.
    /// An ExerciseState code.
    int exerciseState = StateRunning;
    /// Ticks left in the current state; the state acts when it falls below 0.
    int countdown = 0;
    bool screenCorrect = false;
    /// Time of day the reaction time counts from.
    TDateTime taskStart;
    /// Time of the screen spent paused or in feedback.
    TDateTime excludedTime;
    /// How often the screen was judged wrong.
    int corrections = 0;
    /// 1 when the reaction time of the screen ran out.
    int timeExpired = 0;
    int pauseCount = 0;
    int savedState = 0;
    int savedCountdown = 0;
    /// Ticks of the reaction-time-out animation.
    int expiryTicks = 0;
};
