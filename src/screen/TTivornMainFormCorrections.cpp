// SPDX-License-Identifier: GPL-3.0-or-later
// After a wrong verdict: the correction prompt, the wrong words returned to their
// pools, and the correct arrangement with its marks.

#include "screen/TTivornMainForm.h"

#include "controls/CClock.h"
#include "controls/ControlPanel.h"
#include "controls/TGotowe.h"
#include "engine/TivornNames.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "screen/StateMachineParts.h"
#include "screen/WindowColors.h"

using namespace StateMachineParts;
using namespace WindowColors;

// Handles what follows a judged screen. When the verdict's time is up, a correct screen is
// blanked, while a wrong one gets a correction prompt or, with the corrections used up, a request
// for the correct arrangement. EndCorrectionPrompt hands the screen back for another try; with
// Analiza on it also returns the wrong words to their pools. The kWrong pen colour that judging
// leaves on a tile frame tells ReturnWrongWord which words those are, so in that mode the marks
// must last through the prompt.
void TTivornMainForm::VerdictExpired() {
    CCwiczenie& task = engine.task;
    const bool detection = task.exerciseState == StateJudgedDetection;
    if (detection) ClearMarks();
    task.exerciseState = StateRunning;
    if (task.screenCorrect) {
        if (!detection) ClearMarks();
        ShowBlank();
        return;
    }
    task.corrections += 1;
    // With LiczbaPoprawek at 2, the first and second wrong verdicts leave 1 and 0 and lead to a
    // prompt; the third gives -1, and the correct arrangement is requested.
    if (engine.settings.LiczbaPoprawek - task.corrections < 0) {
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
    // A visible frame on a filled tile means the selection still stands. Otherwise the first pool
    // word is selected, group 0 before group 3.
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r)
            if (tileFrame[g][r] != nullptr && tileFrame[g][r]->Visible() && HoldsWord(g, r)) return;
    if (HoldsWord(0, 0))
        SelectTileAt(0, 0);
    else if (HoldsWord(3, 0))
        SelectTileAt(3, 0);
}

void TTivornMainForm::ReturnWrongWord(int g, int i, int pool) {
    TShape* frame = tileFrame[g][i];
    if (frame == nullptr || frame->Pen()->Color() != kWrong) return;
    const AnsiString caption = tileLabel[g][i]->Caption();
    // A slot marked kMissing held no word, and the marker must not land in the pool;
    // ReturnWrongWords clears such slots in its second pass.
    if (caption == kMissing) return;
    const int j = FirstEmptyRow(pool);
    if (j >= 0) {
        tileLabel[pool][j]->SetCaption(caption);
        tilePanel[pool][j]->Show();
        tilePanel[g][i]->Hide();
        if (tileFrame[pool][j] != nullptr) tileFrame[pool][j]->Hide();
    }
    // With the pool full the word stays in its slot, yet its frame is hidden all the same.
    HideFrame(frame, kSelected);
}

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
    // A word waiting in a pool becomes current, group 0 being tried before group 3; with row 0
    // empty in both, the earlier selection stays.
    int g = -1;
    if (HoldsWord(0, 0))
        g = 0;
    else if (HoldsWord(3, 0))
        g = 3;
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
    ResetTiles();
    windowClock->Hide();
    for (int i = 0; i < 4; ++i) {
        tileLabel[2][i]->SetCaption(task.screenPairs[i].first);
        tilePanel[2][i]->Show();
        // The frames stay hidden at this point; MarkWrongSlots then shows those of the slots that
        // were judged wrong.
        HideFrame(tileFrame[2][i], kCorrect);
        if (!settings.Skojarzenia) continue;
        tileLabel[1][i]->SetCaption(task.screenPairs[i].second);
        tilePanel[1][i]->Show();
        if (!settings.Ulozone) HideFrame(tileFrame[1][i], kCorrect);
    }
    // FitTileTexts ends by showing the bar's controls again, so HideCommands has to come after it.
    FitTileTexts();
    MarkWrongSlots();
    SDuzaRamka->Pen()->SetColor(kCorrect);
    HideCommands();
    LDobrzeZle->Hide();
    LSecDobrzeZle->Hide();
}

// Uses the results per slot left by the last JudgeScreen. With nameSlotCorrect false in row 1
// alone, just that name slot gets its frame; without Analiza the big frame stands for the whole
// screen.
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
