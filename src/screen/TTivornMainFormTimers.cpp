// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise state machine: the one-second tick, the pause between screens,
// the reaction-time and training-time limits and the level messages.

#include "screen/TTivornMainForm.h"

#include "controls/CClock.h"
#include "controls/ControlPanel.h"
#include "controls/TGotowe.h"
#include "engine/Mytime.h"
#include "engine/TivornNames.h"
#include "platform/sound/SoundService.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTimer.h"
#include "screen/StateMachineParts.h"
#include "screen/WindowColors.h"

#include <algorithm>

using namespace StateMachineParts;
using namespace WindowColors;

// Shortens a delay by the pace. Clamping here too keeps a pace of 0 from dividing by zero. The
// division drops the remainder: 7 ticks become 7, 3 or 2 at paces 1, 2 and 3.
int TTivornMainForm::Delay(int ticks) const {
    return ticks / std::clamp(pace, 1, 3);
}

// Plays asynchronously, so the state machine does not wait for the sound to end.
void TTivornMainForm::PlaySound(const char* utf8Name) {
    engine.archive.PlayWave(AnsiString::FromUtf8(utf8Name), SND_ASYNC);
}

void TTivornMainForm::ShowColumns(bool visible) {
    LeftPanel->SetVisible(visible);
    CenterPanel->SetVisible(visible);
    RightPanel->SetVisible(visible);
}

void TTivornMainForm::HideCommands() {
    gotoweIndicator->Hide();
    nieIndicator->Hide();
    takIndicator->Hide();
    if (controlPanel == nullptr) return;
    controlPanel->SetButtonVisible(false, "PTak");
    controlPanel->SetButtonVisible(false, "PNie");
    controlPanel->SetButtonVisible(false, "PGotowe");
}

void TTivornMainForm::ShowBarFeedback(int kind) {
    if (controlPanel != nullptr) controlPanel->ShowFeedback(kind);
}

// Keeps the window's clock and the bar's at the same value, from 1.0 for the full time down to
// 0.0.
void TTivornMainForm::SetClocks(double fraction) {
    windowClock->SetFraction(fraction);
    if (controlPanel != nullptr) controlPanel->SetClockFraction(fraction);
}

void TTivornMainForm::EndWindow() {
    // No tick may follow the end: a modal window closes only once its loop returns.
    TimerSec->SetEnabled(false);
    TimerOpoznienie->SetEnabled(false);
    Close();
}

// Drives the exercise once a second. The running, paused and training-over states are dealt with
// first; the others are delays that act once their countdown drops below 0. A countdown of 0
// therefore still waits one tick, and one of 2 waits three.
void TTivornMainForm::TimerSecTimer() {
    CCwiczenie& task = engine.task;
    // A copy, because the handlers below change the task's state while this tick must finish with
    // the state it began in.
    const int state = task.exerciseState;
    if (state == StateRunning) {
        RunningTick();
        return;
    }
    if (state == StatePaused) {
        engine.AddPausedTime(kOneSecond);
        return;
    }
    if (state == StateTrainingTimeOver) {
        CenterPanel->Hide();
        task.countdown -= 1;
        ShowBarFeedback(FeedbackEmpty);
        if (task.countdown < 0) EndWindow();
        return;
    }
    // The rest are delays, StateJudgedDetection to StateInstruction and the level
    // message: they count down, and their time is not reaction time.
    if (!((state >= StateJudgedDetection && state <= StateInstruction) ||
          state == StateLevelMessage))
        return;

    // RunningTick adds this time to its deadline, so each second of delay moves the reaction limit
    // back by a second.
    task.excludedTime = task.excludedTime + kOneSecond;
    task.countdown -= 1;
    // This state steers its countdown itself and has to branch off before the general test below.
    if (state == StateReactionTimeOver) {
        ReactionTimeOverTick();
        return;
    }
    if (state == StateTrainingEnd) {
        ShowBarFeedback(FeedbackEmpty);
        if (task.countdown < 0) EndWindow();
        return;
    }
    if (task.countdown >= 0) return;

    switch (state) {
    case StateJudgedDetection:
    case StateJudgedAnalysis:
        VerdictExpired();
        break;
    case StateBetweenScreens:
        BetweenScreens();
        break;
    case StateConfirmed:
        Judge();
        break;
    case StateCorrectShown:
        ShowBlank();
        break;
    case StateCorrectionPrompt:
        EndCorrectionPrompt();
        break;
    case StateCorrectRequested:
        if (engine.settings.InformacjaSluchowa) PlaySound(TivornNames::kSoundCorrectArrangement);
        ShowColumns(true);
        ShowCorrectArrangement(15);
        ShowBarFeedback(FeedbackPrawidlowe);
        break;
    case StateInstruction:
        // The state is set before StartScreen, not after: if there is no screen to show,
        // StartScreen sets StateTrainingEnd, and that must stand. The level message below keeps
        // the same order.
        task.exerciseState = StateRunning;
        if (controlPanel != nullptr) controlPanel->RestoreControls(true);
        LSecInfo->SetCaption("");
        StartScreen();
        break;
    case StateLevelMessage:
        task.exerciseState = StateRunning;
        FinishScreen();
        break;
    default:
        break;
    }
}

// Tests the reaction limit, then refreshes the clocks and the bar's figures. Times are worked out
// from the start of the task and not by counting ticks, so a late tick does not falsify them.
void TTivornMainForm::RunningTick() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    const TDateTime now = Time();
    const double reaction = settings.CzasReakcji * kOneMinute;
    if (task.taskStart + reaction + task.excludedTime < now) {
        task.timeExpired = 1;
        // The time-out animation takes the clocks from here.
        ReactionTimeOver();
        return;
    }

    const int active = TimeToSeconds(now - task.taskStart - task.excludedTime);
    // Without the limit the bar has no clock and the window's own stays hidden.
    const bool clockShown = controlPanel != nullptr && controlPanel->GetClock() != nullptr;
    // The share of the limit still left: with 3 minutes, or 180 seconds, and 45 used, the clocks
    // stand at 0.75.
    if (reaction > 0 && clockShown) SetClocks(1.0 - active / (settings.CzasReakcji * 60.0));

    int correct = 0;
    int wrong = 0;
    engine.CountAnswers(correct, wrong);
    if (controlPanel == nullptr) return;
    const TDateTime worked = now - trainingStartTime - task.excludedTime;
    // The training limit is capped at one hour, as in the pause summary.
    const TDateTime limit =
        settings.CzasTreningu >= 60 ? 60 * kOneMinute : settings.CzasTreningu * kOneMinute;
    // Levels are stored from 0 and shown from 1.
    const AnsiString level = AnsiString::FromInt(settings.Poziom + 1);
    controlPanel->SetInfoText(InfoTimeExpired, TimeToStr(worked));
    controlPanel->SetInfoText(InfoTimeLeft, TimeToStr(limit - worked));
    controlPanel->SetInfoText(InfoLevel, level);
    controlPanel->SetInfoText(InfoCorrect, AnsiString::FromInt(correct));
    controlPanel->SetInfoText(InfoFailed, AnsiString::FromInt(wrong));
    controlPanel->SetInfoText(InfoLevelNumber, level);
}

// Clears the window between two screens. A countdown of 0 makes the very next tick go on to
// BetweenScreens.
void TTivornMainForm::ShowBlank() {
    ShowColumns(false);
    ShowBarFeedback(FeedbackEmpty);
    LInfo->SetCaption("");
    engine.task.exerciseState = StateBetweenScreens;
    engine.task.countdown = 0;
}

// Chooses what follows a finished screen: the end of the training if its deadline has passed, else
// a message about a changed level if those are wanted, else the next screen. After a message, the
// tick calls FinishScreen once the delay is over.
void TTivornMainForm::BetweenScreens() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    if (engine.TrainingDeadline() < Now()) {
        // The finished screen is not recorded: its training time had run out.
        task.countdown = Delay(7);
        task.exerciseState = StateTrainingTimeOver;
        ShowColumns(false);
        LInfo->SetCaption(AnsiString::FromUtf8("MINĄŁ CZAS TRENINGU"));
        ShowBarFeedback(FeedbackEmpty);
        trainingOver = true;
        return;
    }
    if (settings.InformacjaZmianyPoziomu && engine.LevelChange() != 0) {
        ShowColumns(false);
        task.countdown = Delay(7);
        task.exerciseState = StateLevelMessage;
        LSecInfo->SetCaption("");
        LInfo->SetCaption(LevelMessage(engine.TakeLevelChange()));
        return;
    }
    FinishScreen();
    // FinishScreen may have found no further screen. Setting StateRunning then would stop the
    // closing countdown, and the window would not close by itself.
    if (engine.task.exerciseState == StateTrainingEnd)
        ShowColumns(false);
    else
        engine.task.exerciseState = StateRunning;
}

// Codes other than the three give an empty text, which leaves the caption blank.
AnsiString TTivornMainForm::LevelMessage(char levelChange) {
    switch (levelChange) {
    case 'C':
        return AnsiString::FromUtf8("Proszę poćwiczyć podobne zadania.");
    case 'N':
        return AnsiString::FromUtf8("Następne zadania będą trudniejsze.");
    case 'P':
        return AnsiString::FromUtf8("Następne zadania będą łatwiejsze.");
    default:
        return AnsiString();
    }
}

// The finished task must be recorded and counted before StartScreen prepares the next one in its
// place.
void TTivornMainForm::FinishScreen() {
    RecordTask();
    engine.CountScreen();
    StartScreen();
}

// Opens the time-out phase. The window clock moves from its column to the window, the answer
// controls go, and TimerOpoznienie switches to its fast interval to run the clocks down while the
// one-second tick times the phase.
void TTivornMainForm::ReactionTimeOver() {
    CCwiczenie& task = engine.task;
    task.exerciseState = StateReactionTimeOver;
    task.countdown = Delay(3);
    windowClock->SetParent(this);
    windowClock->SetLeft((Width() - windowClock->Width()) / 2);
    windowClock->SetTop((Height() - windowClock->Width()) / 2);
    windowClock->Hide();
    // The animation takes 0.02 off per step, so fifty steps at 20 ms empty the clock in about a
    // second.
    expiredClockValue = 1.0f;
    LInfo->SetCaption("");
    TimerOpoznienie->SetInterval(20);
    TimerOpoznienie->SetEnabled(true);
    HideCommands();
    ShowBarFeedback(FeedbackMinalCzas);
    if (engine.settings.InformacjaSluchowa) PlaySound(TivornNames::kSoundTimeOver);
}

// The caller has already taken 1 off, so adding 2 makes the countdown climb until it passes 4 and
// drops to 0; the next tick then ends the phase. At pace 1 it starts at 3 and goes to 4, 0 and -1,
// which is three ticks.
void TTivornMainForm::ReactionTimeOverTick() {
    CCwiczenie& task = engine.task;
    if (task.countdown < 0) {
        ShowColumns(true);
        TimerOpoznienie->SetEnabled(false);
        TimerOpoznienie->SetInterval(200);
        // The countdown is still below 0 here, so the next tick shows the correct arrangement at
        // once.
        task.exerciseState = StateCorrectRequested;
        return;
    }
    windowClock->Hide();
    task.countdown += 2;
    if (task.countdown > 4) task.countdown = 0;
}

// One timer with two tasks: in the time-out phase it runs the clocks down, and in other states its
// first tick ends the repeat guard.
void TTivornMainForm::TimerOpoznienieTimer() {
    CCwiczenie& task = engine.task;
    if (task.exerciseState != StateReactionTimeOver) {
        // The end of the repeat guard.
        TimerOpoznienie->SetEnabled(false);
        return;
    }
    task.expiryTicks += 1;
    if (task.expiryTicks <= 50) {
        expiredClockValue -= 0.02f;
        SetClocks(expiredClockValue);
        return;
    }
    // Repeated steps of 0.02 in single precision need not end at exactly 0, so the end value is
    // set outright.
    SetClocks(0.0);
    TimerOpoznienie->SetEnabled(false);
}
