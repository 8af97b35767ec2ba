// SPDX-License-Identifier: GPL-3.0-or-later
// Judging a confirmed screen: the verdict, its sound and its marks.

#include "screen/TTivornMainForm.h"

#include "controls/ControlPanel.h"
#include "engine/TivornNames.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "screen/StateMachineParts.h"
#include "screen/WindowColors.h"

using namespace StateMachineParts;
using namespace WindowColors;

// Confirms a screen, judges it and marks the result. ConfirmScreen puts the task in StateConfirmed
// with a countdown; Judge compares captions slot by slot through JudgeScreen and JudgeSlot. The
// outcome stays in screenCorrect, nameSlotCorrect and associationSlotCorrect, which the correction
// steps read later. With Analiza on, the marks go on single slots; otherwise the big frame carries
// one colour for the whole screen.
void TTivornMainForm::sbKoniecClick(TObject*) {
    if (!MouseOn()) return;
    ConfirmScreen();
}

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

bool TTivornMainForm::AssociationsToPlace() const {
    return engine.settings.Skojarzenia && !engine.settings.Ulozone;
}

// Either accepted caption will do. The two flags are only ever turned false here, so JudgeScreen
// has to set them to true beforehand.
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
    // An emptied tile keeps its old caption, which may still match, so visibility is tested as
    // well; the kMissing text then shows the gap.
    if (analysis && (!label->Visible() || !panel->Visible())) {
        label->SetCaption(kMissing);
        label->Show();
        panel->Show();
        ShowFrame(tileFrame[g][k], kWrong);
        verdict = false;
        slotCorrect = false;
    }
}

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
            // Without Analiza, JudgeSlot lets a hidden tile pass if its old caption matches, so
            // the counts decide: three names placed instead of four make the verdict false.
            // CountPlaced writes to engine.task, which task refers to, so the new counts are read
            // here.
            CountPlaced();
            if (task.namesPlaced < 4 || task.descriptionsPlaced < 4) verdict = false;
        }
        if (!verdict) SDuzaRamka->Pen()->SetColor(kWrong);
        SDuzaRamka->Show();
        return verdict;
    }
    if (verdict) {
        for (int k = 0; k < 4; ++k) {
            ShowFrame(tileFrame[2][k], kCorrect);
            if (associations) ShowFrame(tileFrame[1][k], kCorrect);
        }
    }
    SDuzaRamka->Pen()->SetColor(kSelected);
    return verdict;
}

// Resets the pen colour as well as hiding the frame, because ReturnWrongWord goes by the colour
// and not by visibility.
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
