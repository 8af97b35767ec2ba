/*
 * Opens and closes the training window: showing it builds the tile frames, has the layout done
 * maximised, resets the engine and starts the screen, while closing finishes the training, stops a
 * timer and frees the frames.
 */
#include "screen/TTivornMainForm.h"

#include "platform/ui/TTimer.h"
#include "platform/ui/VirtualKeys.h"

void TTivornMainForm::FormShow() {
    if (loadFailed) {
        Close();
        return;
    }
    if (!CreateTileFrames()) {
        Close();
        return;
    }
    if (WindowState() == wsMaximized)
        FormResize();
    else
        SetWindowState(wsMaximized);
    engine.SetPropertiesFormForm();
    engine.ResetTraining();
    userBreak = false;
    StartScreen();
}

void TTivornMainForm::FormKeyDown(Word& key) {
    // Escape ends the training at the user's wish, whatever has the focus.
    if (key != VK_ESCAPE) return;
    key = 0;
    // Set before Close, so that whatever runs during closing can already see the break.
    userBreak = true;
    Close();
}

void TTivornMainForm::FormClose() {
    FinishTraining();
    TimerSec->SetEnabled(false);
    FreeTileFrames();
}

void TTivornMainForm::sbKoniecClick(TObject*) {}

void TTivornMainForm::TimerSecTimer() {}

void TTivornMainForm::TimerOpoznienieTimer() {
    TimerOpoznienie->SetEnabled(false);
}
