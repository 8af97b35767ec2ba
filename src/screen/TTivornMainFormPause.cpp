// SPDX-License-Identifier: GPL-3.0-or-later
// The pause: the training so far in the summary panel, and the way back.

#include "screen/TTivornMainForm.h"

#include "controls/ControlPanel.h"
#include "controls/InfoPanel.h"
#include "platform/ui/TLabel.h"

#include <algorithm>

// Freezes a training by parking the task's state and countdown beside the live ones and switching
// to StatePaused, then puts both back on resuming. In between, the one-second tick only adds to
// the paused time, so no delay runs out behind the summary.
void TTivornMainForm::PauseTraining() {
    CCwiczenie& task = engine.task;
    const CProperties& settings = engine.settings;
    const TRN_RESULTS summary = engine.TrainingSoFar();
    // Longer settings count as one hour: 90 gives 60, 30 stays 30.
    const int limitMinutes = std::min(settings.CzasTreningu, 60);
    infoPanel->ShowSummary(summary, limitMinutes * kOneMinute);
    infoPanel->BringToFront();

    task.pauseCount += 1;
    // Both copies must be taken before StatePaused overwrites the state.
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
