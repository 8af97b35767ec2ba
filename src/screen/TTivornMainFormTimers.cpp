// The exercise state machine: the one-second tick, judging, feedback, the
// correction prompt, the correct arrangement, the reaction-time and training-time
// limits, the level messages and the pause.

#include "screen/TTivornMainForm.h"

#include "controls/CClock.h"
#include "controls/ControlPanel.h"
#include "controls/InfoPanel.h"
#include "controls/TGotowe.h"
#include "engine/Mytime.h"
#include "engine/ResultRecords.h"
#include "engine/TivornNames.h"
#include "platform/sound/SoundService.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPen.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"
#include "screen/WindowColors.h"

#include <algorithm>

namespace {

using namespace WindowColors;

// TDateTime counts in days, so a second is 1/86400 and times can be added and compared directly.
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kMinute = 60.0 * kSecond;
// What an empty slot shows while analysis marks it wrong.
const AnsiString kMissing = "???";

// Takes a null frame, since entries of tileFrame may be null. The colour is set before showing, so
// the frame does not appear in its old colour.
void ShowFrame(TShape* frame, TColor color) {
    if (frame == nullptr) return;
    frame->Pen()->SetColor(color);
    frame->Show();
}

void HideFrame(TShape* frame, TColor color) {
    if (frame == nullptr) return;
    frame->Pen()->SetColor(color);
    frame->Hide();
}

} // namespace

// Turns a nominal tick count into one for the pace, by integer division: Delay(15) at pace 2 gives
// 7, Delay(1) gives 0. A state usually ends when its countdown drops below zero, so a count of n
// lasts n + 1 ticks.
int TTivornMainForm::Delay(int ticks) const {
    return ticks / std::clamp(pace, 1, 3);
}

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

// Handles one second of whichever state the exercise is in. States with their own timing return
// early; the others share one countdown, and when it runs out the switch calls the method that
// sets the next state.
void TTivornMainForm::TimerSecTimer() {
    CCwiczenie& task = engine.task;
    const int state = task.exerciseState;
    if (state == StateRunning) {
        RunningTick();
        return;
    }
    // The second goes to both totals: excludedTime moves the reaction limit of this screen,
    // trainingPauseTime moves the deadline that BetweenScreens checks. The countdown is left
    // alone.
    if (state == StatePaused) {
        task.excludedTime = task.excludedTime + kSecond;
        engine.trainingPauseTime = engine.trainingPauseTime + kSecond;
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

    task.excludedTime = task.excludedTime + kSecond;
    task.countdown -= 1;
    // Handled before the shared test below because ReactionTimeOverTick changes the countdown
    // itself and decides when it has run out.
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
        // Set before StartScreen, which may replace it with StateTrainingEnd when there is no
        // screen to show. Setting it afterwards would cancel that ending.
        task.exerciseState = StateRunning;
        ShowColumns(true);
        if (controlPanel != nullptr) controlPanel->RestoreControls(true);
        LSecInfo->SetCaption("");
        StartScreen();
        break;
    case StateLevelMessage:
        task.exerciseState = StateRunning;
        ShowColumns(true);
        // BetweenScreens returned without recording the finished screen when it put up the
        // message, so that is made up for here.
        FinishScreen();
        break;
    default:
        break;
    }
}

void TTivornMainForm::RunningTick() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    const TDateTime now = Time();
    const double reaction = settings.CzasReakcji * kMinute;
    // Excluded seconds push the limit back. With a start at 10:00:00, a limit of 2 minutes and 5
    // excluded seconds, time runs out once the clock passes 10:02:05.
    if (task.taskStart + reaction + task.excludedTime < now) {
        task.timeExpired = 1;
        // The time-out animation takes the clocks from here.
        ReactionTimeOver();
        return;
    }

    const int active = TimeToSeconds(now - task.taskStart - task.excludedTime);
    // Without the limit the bar has no clock and the window's own stays hidden.
    const bool clockShown = controlPanel != nullptr && controlPanel->GetClock() != nullptr;
    // The fraction of the limit still left: with 2 minutes and 30 active seconds it is 1 - 30 /
    // 120 = 0.75. A limit of zero is skipped, which also avoids dividing by it.
    if (reaction > 0 && clockShown) SetClocks(1.0 - active / (settings.CzasReakcji * 60.0));

    int correct = 0;
    int wrong = 0;
    engine.CountAnswers(correct, wrong);
    if (controlPanel == nullptr) return;
    const TDateTime worked = now - trainingStartTime - task.excludedTime;
    // The time left is reckoned from at most 60 minutes: a setting of 90 is shown as 60.
    const TDateTime limit =
        settings.CzasTreningu >= 60 ? 60 * kMinute : settings.CzasTreningu * kMinute;
    // Poziom counts from zero, the displayed level from one.
    const AnsiString level = AnsiString::FromInt(settings.Poziom + 1);
    controlPanel->SetInfoText(InfoTimeExpired, TimeToStr(worked));
    controlPanel->SetInfoText(InfoTimeLeft, TimeToStr(limit - worked));
    controlPanel->SetInfoText(InfoLevel, level);
    controlPanel->SetInfoText(InfoCorrect, AnsiString::FromInt(correct));
    controlPanel->SetInfoText(InfoFailed, AnsiString::FromInt(wrong));
    controlPanel->SetInfoText(InfoLevelNumber, level);
}

void TTivornMainForm::sbKoniecClick(TObject*) {
    if (!MouseOn()) return;
    ConfirmScreen();
}

// Does not judge at once: it hides the commands and lets StateConfirmed run out, after which the
// tick calls Judge. Delay(1) makes that two ticks at pace 1 and one tick at pace 2 or 3.
void TTivornMainForm::ConfirmScreen() {
    HideCommands();
    // Incomplete screens are judged as they are.
    CountPlaced();
    if (currentFrame != nullptr) currentFrame->Hide();
    engine.task.exerciseState = StateConfirmed;
    engine.task.countdown = Delay(1);
}

void TTivornMainForm::Judge() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    // The state also records the mode in which the screen was judged; VerdictExpired reads it to
    // decide when the marks may be cleared.
    task.exerciseState = settings.Analiza ? StateJudgedAnalysis : StateJudgedDetection;
    task.countdown = Delay(4);
    task.screenCorrect = JudgeScreen();
    if (settings.InformacjaSluchowa)
        PlaySound(task.screenCorrect ? TivornNames::kSoundRight : TivornNames::kSoundWrong);
    if (settings.InformacjaWzrokowa) {
        HideCommands();
        ShowBarFeedback(task.screenCorrect ? FeedbackDobrze : FeedbackZle);
    }
}

// True when the user has to place descriptions as well. With Ulozone they are already in their
// slots, and judging leaves column 1 out.
bool TTivornMainForm::AssociationsToPlace() const {
    return engine.settings.Skojarzenia && !engine.settings.Ulozone;
}

// Can only lower slotCorrect and verdict, never raise them, so the caller must start both at true.
// One verdict runs through all the slots, and a single failure settles it. Either accepted text
// will do.
void TTivornMainForm::JudgeSlot(int g, int k, const AnsiString& accepted1,
                                const AnsiString& accepted2, bool& slotCorrect, bool& verdict) {
    const bool analysis = engine.settings.Analiza;
    TLabel* label = tileLabel[g][k];
    TPanel* panel = tilePanel[g][k];
    const AnsiString caption = label->Caption();
    if (caption != accepted1 && caption != accepted2) {
        if (analysis) ShowFrame(tileFrame[g][k], kWrong);
        verdict = false;
        slotCorrect = false;
    }
    // Catches an empty slot even if its hidden label still holds an accepted text. The placeholder
    // written here is what ReturnWrongWord and ReturnWrongWords later use to tell an empty slot
    // from a misplaced word.
    if (analysis && (!label->Visible() || !panel->Visible())) {
        label->SetCaption(kMissing);
        label->Show();
        panel->Show();
        ShowFrame(tileFrame[g][k], kWrong);
        verdict = false;
        slotCorrect = false;
    }
}

// Judges all four rows and keeps the result per slot for MarkWrongSlots. Detection mode colours
// the big frame alone; analysis mode marks single slots and leaves the big frame in its neutral
// colour.
bool TTivornMainForm::JudgeScreen() {
    const CCwiczenie& task = engine.task;
    const bool analysis = engine.settings.Analiza;
    const bool associations = AssociationsToPlace();
    bool verdict = true;
    SDuzaRamka->Pen()->SetColor(kCorrect);
    nameSlotCorrect.fill(true);
    associationSlotCorrect.fill(true);
    for (int k = 0; k < 4; ++k) {
        const CPara& pair = task.screenPairs[k];
        JudgeSlot(2, k, task.pictureNames[k], pair.first, nameSlotCorrect[k], verdict);
        if (associations)
            JudgeSlot(1, k, pair.second, pair.first, associationSlotCorrect[k], verdict);
    }
    if (!analysis) {
        if (verdict) {
            CountPlaced();
            // In this mode JudgeSlot compares captions without asking whether they are visible, so
            // the counts are tested too. Both must be 4, whether or not descriptions are in use;
            // CountPlaced runs just before so that they are current.
            if (task.namesPlaced < 4 || task.descriptionsPlaced < 4) verdict = false;
        }
        if (!verdict) SDuzaRamka->Pen()->SetColor(kWrong);
        SDuzaRamka->Show();
        return verdict;
    }
    // Slots get kCorrect frames when the whole screen is right. After a mistake the failed slots
    // alone are framed, in kWrong.
    if (verdict) {
        for (int k = 0; k < 4; ++k) {
            ShowFrame(tileFrame[2][k], kCorrect);
            if (associations) ShowFrame(tileFrame[1][k], kCorrect);
        }
    }
    SDuzaRamka->Pen()->SetColor(kSelected);
    return verdict;
}

void TTivornMainForm::ClearMarks() {
    for (auto& group : tileFrame) {
        for (TShape* frame : group) {
            if (frame == nullptr) continue;
            frame->Pen()->SetColor(kSelected);
            frame->Pen()->SetWidth(8);
            frame->Hide();
        }
    }
    HideFrame(SDuzaRamka, kSelected);
}

// Runs when the verdict has been shown long enough. A correct screen goes to the blank between
// screens, a wrong one to another attempt or, with the attempts used up, to the correct
// arrangement.
void TTivornMainForm::VerdictExpired() {
    CCwiczenie& task = engine.task;
    const bool detection = task.exerciseState == StateJudgedDetection;
    // After a wrong answer in analysis mode the marks must stay: ReturnWrongWords finds the words
    // to send back by their kWrong frames.
    if (detection) ClearMarks();
    task.exerciseState = StateRunning;
    if (task.screenCorrect) {
        if (!detection) ClearMarks();
        ShowBlank();
        return;
    }
    task.corrections += 1;
    // With LiczbaPoprawek at 2, the first and second mistakes leave 1 and 0 and bring a prompt;
    // the third gives -1 and the answer is shown. With 0 the first mistake already does so.
    if (engine.settings.LiczbaPoprawek - task.corrections < 0) {
        // No countdown is set. It is already below zero here, so the next tick acts on the new
        // state.
        task.exerciseState = StateCorrectRequested;
        return;
    }
    CorrectionPrompt(detection);
}

void TTivornMainForm::CorrectionPrompt(bool detection) {
    CCwiczenie& task = engine.task;
    task.exerciseState = StateCorrectionPrompt;
    if (detection) ShowFrame(SDuzaRamka, kSelected);

    // The first word placed in a slot becomes current; a name slot wins. Analysis
    // mode selects nothing: its red and green slot frames stay through the prompt.
    const bool arranged = engine.settings.Ulozone;
    // The break leaves the inner loop alone, so column 2 is searched after column 1 and its
    // selection replaces the earlier one. With arranged descriptions column 1 is skipped, since
    // the user did not place them.
    for (int g = arranged ? 2 : 1; detection && g <= 2; ++g) {
        for (int r = 0; r < 4; ++r) {
            if (!HoldsWord(g, r)) continue;
            SelectTileAt(g, r);
            break;
        }
    }

    HideCommands();
    task.countdown = Delay(3);
    if (engine.settings.InformacjaSluchowa) PlaySound(TivornNames::kSoundPleaseCorrect);
    ShowBarFeedback(FeedbackPoprawic);

    // The reaction time starts again with the prompt.
    task.taskStart = Time() - task.excludedTime;
    windowClock->Reset();
    if (controlPanel != nullptr) controlPanel->SetClockFraction(1.0);
}

// Brings back the columns and buttons and resumes the running state. Analysis mode then returns
// the failed words to the pools; detection mode leaves the words where they are and just makes
// sure that a tile is selected.
void TTivornMainForm::EndCorrectionPrompt() {
    CCwiczenie& task = engine.task;
    ShowColumns(true);
    gotoweIndicator->Hide();
    nieIndicator->Hide();
    takIndicator->Hide();
    if (controlPanel != nullptr) {
        controlPanel->ShowFeedback(FeedbackEmpty);
        controlPanel->SetButtonVisible(true, "PTak");
        controlPanel->SetButtonVisible(true, "PNie");
        controlPanel->SetButtonVisible(true, "PGotowe");
        controlPanel->ShowClock();
        controlPanel->RestoreControls(true);
    }
    task.exerciseState = StateRunning;
    if (engine.settings.Analiza) {
        ReturnWrongWords();
        return;
    }
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r)
            if (tileFrame[g][r] != nullptr && tileFrame[g][r]->Visible() && HoldsWord(g, r)) return;
    // Reached when no visible frame marks a tile with a word, as when CorrectionPrompt found none
    // to select. The first pool tile is taken, descriptions before names; if both are empty, the
    // selection stays as it was.
    if (HoldsWord(0, 0))
        SelectTileAt(0, 0);
    else if (HoldsWord(3, 0))
        SelectTileAt(3, 0);
}

// Moves one failed word from slot (g, i) to the first free row of its pool. For example, a wrong
// word in (2, 1) goes to (3, 0) if that tile is empty. The slot's pen colour decides whether it
// failed, so this must run before the marks are cleared.
void TTivornMainForm::ReturnWrongWord(int g, int i, int pool) {
    TShape* frame = tileFrame[g][i];
    if (frame == nullptr || frame->Pen()->Color() != kWrong) return;
    const AnsiString caption = tileLabel[g][i]->Caption();
    // Leaves the frame in kWrong on purpose: the second pass in ReturnWrongWords looks for that
    // colour to hide the placeholder.
    if (caption == kMissing) return;
    const int j = FirstEmptyRow(pool);
    // With no free row the word stays in its slot, but the mark is still removed below.
    if (j >= 0) {
        tileLabel[pool][j]->SetCaption(caption);
        tilePanel[pool][j]->Show();
        tilePanel[g][i]->Hide();
        if (tileFrame[pool][j] != nullptr) tileFrame[pool][j]->Hide();
    }
    HideFrame(frame, kSelected);
}

// Works in two passes. The first returns real words and resets their frames, the second hides the
// slots that held just the placeholder, and then a current tile is chosen from the pools.
void TTivornMainForm::ReturnWrongWords() {
    for (int i = 0; i < 4; ++i) {
        ReturnWrongWord(2, i, 3);
        ReturnWrongWord(1, i, 0);
    }
    for (int l = 0; l < 4; ++l) {
        for (int g : {2, 1}) {
            TShape* frame = tileFrame[g][l];
            if (frame == nullptr || frame->Pen()->Color() != kWrong) continue;
            if (tileLabel[g][l]->Caption() != kMissing) continue;
            tilePanel[g][l]->Hide();
            HideFrame(frame, kSelected);
        }
    }
    int g = -1;
    if (HoldsWord(0, 0))
        g = 0;
    else if (HoldsWord(3, 0))
        g = 3;
    // If both first pool tiles are empty, the previous current tile is kept and framed again
    // below.
    if (g >= 0) {
        // One frame marks the current tile.
        if (currentFrame != nullptr) currentFrame->Hide();
        currentPanel = tilePanel[g][0];
        currentLabel = tileLabel[g][0];
        currentFrame = tileFrame[g][0];
        engine.task.selection = TileRef{g, 0};
    }
    FitTileTexts();
    if (currentFrame != nullptr) {
        currentFrame->Pen()->SetWidth(8);
        ShowFrame(currentFrame, kSelected);
    }
    if (currentPanel != nullptr) currentPanel->Show();
}

void TTivornMainForm::ShowCorrectArrangement(int ticks) {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    task.countdown = Delay(ticks);
    task.exerciseState = StateCorrectShown;
    // Clears captions, frames and marks, so the correct pairs have to be written after it and the
    // frames shown after that, by MarkWrongSlots.
    ResetTiles();
    windowClock->Hide();
    for (int i = 0; i < 4; ++i) {
        tileLabel[2][i]->SetCaption(task.screenPairs[i].first);
        tilePanel[2][i]->Show();
        HideFrame(tileFrame[2][i], kCorrect);
        if (!settings.Skojarzenia) continue;
        tileLabel[1][i]->SetCaption(task.screenPairs[i].second);
        tilePanel[1][i]->Show();
        if (!settings.Ulozone) HideFrame(tileFrame[1][i], kCorrect);
    }
    FitTileTexts();
    MarkWrongSlots();
    SDuzaRamka->Pen()->SetColor(kCorrect);
    HideCommands();
    LDobrzeZle->Hide();
    LSecDobrzeZle->Hide();
}

// Relies on the slot flags of the last judging, which ResetTiles does not touch. Slots that were
// right get no frame, so the user sees which ones were corrected. Detection mode frames the
// arrangement as a whole.
void TTivornMainForm::MarkWrongSlots() {
    SDuzaRamka->Pen()->SetColor(kCorrect);
    if (!engine.settings.Analiza) {
        SDuzaRamka->Show();
        return;
    }
    const bool associations = AssociationsToPlace();
    for (int i = 0; i < 4; ++i) {
        if (!nameSlotCorrect[i]) ShowFrame(tileFrame[2][i], kCorrect);
        if (associations && !associationSlotCorrect[i]) ShowFrame(tileFrame[1][i], kCorrect);
    }
}

void TTivornMainForm::ShowBlank() {
    ShowColumns(false);
    ShowBarFeedback(FeedbackEmpty);
    LInfo->SetCaption("");
    engine.task.exerciseState = StateBetweenScreens;
    // Zero gives one blank tick: the next one takes the count to -1 and calls BetweenScreens.
    engine.task.countdown = 0;
}

// Decides what follows a finished screen: the end of the training time, a level message or the
// next screen. The training limit is tested here and not in RunningTick, so a screen under way is
// not cut short by it.
void TTivornMainForm::BetweenScreens() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    // Pauses extend the training: a start at 10:00, a limit of 20 minutes and 3 minutes of pause
    // give 10:23.
    const TDateTime deadline =
        engine.trainingStart + settings.CzasTreningu * kMinute + engine.trainingPauseTime;
    if (deadline < Now()) {
        // The finished screen is not recorded: its training time had run out.
        task.countdown = Delay(7);
        task.exerciseState = StateTrainingTimeOver;
        ShowColumns(false);
        LInfo->SetCaption(AnsiString::FromUtf8("MINĄŁ CZAS TRENINGU"));
        ShowBarFeedback(FeedbackEmpty);
        trainingOver = true;
        return;
    }
    if (settings.InformacjaZmianyPoziomu && engine.levelChange != 0) {
        ShowColumns(false);
        task.countdown = Delay(7);
        task.exerciseState = StateLevelMessage;
        LSecInfo->SetCaption("");
        LInfo->SetCaption(LevelMessage(engine.levelChange));
        // Cleared once its text is on view, so that the same change is not announced again after
        // the next screen.
        engine.levelChange = 0;
        return;
    }
    FinishScreen();
    ShowColumns(true);
    // FinishScreen starts the next screen and may find that there is none. The ending state must
    // then survive, and the columns just shown are hidden again.
    if (engine.task.exerciseState == StateTrainingEnd)
        ShowColumns(false);
    else
        engine.task.exerciseState = StateRunning;
}

// An unlisted code gives an empty text; BetweenScreens would still wait out the message delay.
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

void TTivornMainForm::FinishScreen() {
    // Recording comes first because StartScreen has the engine prepare the next task, and
    // engine.task then describes the new screen.
    RecordTask();
    engine.CountScreen();
    ShowColumns(true);
    StartScreen();
}

// Starts the time-out display, which two timers share: TimerOpoznienie runs the clocks down
// quickly, while the one-second tick decides when the display is over.
void TTivornMainForm::ReactionTimeOver() {
    CCwiczenie& task = engine.task;
    task.exerciseState = StateReactionTimeOver;
    task.countdown = Delay(3);
    // Moved out of its column so that it can be centred on the window. ResetTiles and FormClose
    // put it back into RightPanel.
    windowClock->SetParent(this);
    windowClock->SetLeft((Width() - windowClock->Width()) / 2);
    windowClock->SetTop((Height() - windowClock->Width()) / 2);
    windowClock->Hide();
    expiredClockValue = 1.0f;
    LInfo->SetCaption("");
    // Steps of 20 ms, fifty of them at 0.02 each, take the clocks from full to empty in about a
    // second.
    TimerOpoznienie->SetInterval(20);
    TimerOpoznienie->SetEnabled(true);
    HideCommands();
    ShowBarFeedback(FeedbackMinalCzas);
    if (engine.settings.InformacjaSluchowa) PlaySound(TivornNames::kSoundTimeOver);
}

void TTivornMainForm::ReactionTimeOverTick() {
    CCwiczenie& task = engine.task;
    if (task.countdown < 0) {
        ShowColumns(true);
        TimerOpoznienie->SetEnabled(false);
        TimerOpoznienie->SetInterval(200);
        task.exerciseState = StateCorrectRequested;
        return;
    }
    windowClock->Hide();
    // The tick has already taken 1 off, so the count climbs by 1 until it passes 4 and is set to
    // 0; the tick after that ends the display. From 3 it goes to 4, then 0, and the third tick
    // finds -1.
    task.countdown += 2;
    if (task.countdown > 4) task.countdown = 0;
}

// One timer with two uses: outside the time-out state it fires once and stops itself, within it
// each firing is one step of the clock animation.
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
    // Repeated float subtraction need not end at exactly zero, so the step after the fiftieth sets
    // it outright and stops the timer.
    SetClocks(0.0);
    TimerOpoznienie->SetEnabled(false);
}

// Shows interim totals and freezes the exercise. The totals are gathered in a copy; of results
// itself just the two level fields are written, so counts added here do not reach the final
// record.
void TTivornMainForm::PauseTraining() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    results.LevelStart = engine.startLevel;
    results.LevelStop = settings.Zestawy ? settings.Kategoria + 12 : settings.Poziom + 1;

    // The training record is filled only when the training ends; the summary
    // shows the training so far.
    TRN_RESULTS summary = results;
    MergeBlocks(summary, engine.blockResults);
    // Adds the screens in taskResults one by one to what MergeBlocks put in. Each counts as
    // correct or incorrect and once in Total.
    for (const CWyniki& screen : engine.taskResults) {
        (screen.correct ? summary.Correct : summary.Incorrect) += 1;
        summary.Total += 1;
        summary.TimeExp += screen.timeExpired;
        summary.Corrections += screen.corrections;
        summary.Pauses += screen.pauseCount;
    }
    summary.LevelStart = results.LevelStart;
    summary.LevelStop = results.LevelStop;
    summary.WorkTime = Now() - engine.trainingStart - engine.trainingPauseTime;
    const int limitMinutes = std::min(settings.CzasTreningu, 60);
    infoPanel->ShowSummary(summary, limitMinutes * kMinute);
    infoPanel->BringToFront();

    task.pauseCount += 1;
    // State and countdown are saved before StatePaused overwrites the state; ResumeTraining has no
    // other source for them. From then on the tick just adds to the excluded and pause times.
    task.savedState = task.exerciseState;
    task.savedCountdown = task.countdown;
    task.exerciseState = StatePaused;

    ShowColumns(false);
    LayoutMessageLabels(ClientHeight() / 3);
    LInfo->SetCaption("PAUZA");
    LSecInfo->SetCaption("");
    ShowBarFeedback(FeedbackEmpty);
}

// Returns to the state saved by PauseTraining. The reaction limit needs no correction here: a
// pause of 30 ticks has added 30 seconds to excludedTime, so the time left is about what it was.
void TTivornMainForm::ResumeTraining() {
    CCwiczenie& task = engine.task;
    if (infoPanel != nullptr) infoPanel->Hide();
    task.exerciseState = task.savedState;
    task.countdown = task.savedCountdown / std::clamp(pace, 1, 3);
    ShowColumns(true);
    // Buttons hidden on purpose stay hidden.
    if (controlPanel != nullptr) controlPanel->RestoreControls(false);
}
