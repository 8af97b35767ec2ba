// The pause: the training so far in the summary panel, and the way back.

#include "screen/TTivornMainForm.h"

#include "controls/ControlPanel.h"
#include "controls/InfoPanel.h"
#include "engine/ResultRecords.h"
#include "platform/ui/TLabel.h"
#include "screen/StateMachineParts.h"

#include <algorithm>

using namespace StateMachineParts;

void TTivornMainForm::PauseTraining() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    results.LevelStart = engine.startLevel;
    results.LevelStop = settings.Zestawy ? settings.Kategoria + 12 : settings.Poziom + 1;

    // The training record is filled only when the training ends; the summary
    // shows the training so far.
    TRN_RESULTS summary = results;
    MergeBlocks(summary, engine.blockResults);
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
    task.savedState = task.exerciseState;
    task.savedCountdown = task.countdown;
    task.exerciseState = StatePaused;

    ShowColumns(false);
    LayoutMessageLabels(ClientHeight() / 3);
    LInfo->SetCaption("PAUZA");
    LSecInfo->SetCaption("");
    ShowBarFeedback(FeedbackEmpty);
}

void TTivornMainForm::ResumeTraining() {
    CCwiczenie& task = engine.task;
    if (infoPanel != nullptr) infoPanel->Hide();
    task.exerciseState = task.savedState;
    task.countdown = task.savedCountdown / std::clamp(pace, 1, 3);
    ShowColumns(true);
    // Buttons hidden on purpose stay hidden.
    if (controlPanel != nullptr) controlPanel->RestoreControls(false);
}
