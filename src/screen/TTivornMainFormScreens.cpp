// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/TTivornMainForm.h"

#include "controls/CClock.h"
#include "controls/ControlPanel.h"
#include "controls/TGotowe.h"
#include "engine/ContentLoader.h"
#include "engine/Log.h"
#include "engine/TimeLimits.h"
#include "engine/TivornNames.h"
#include "platform/text/Exception.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"
#include "screen/WindowColors.h"

namespace {

using namespace WindowColors;

} // namespace

// Builds one exercise screen: blank the tiles, have the engine prepare a task for the current
// level, shuffle it, load the pictures, fill the columns and mark the first name. If the engine
// has no screen to give, the closing message takes its place.
void TTivornMainForm::StartScreen() {
    currentPanel = nullptr;
    currentLabel = nullptr;
    currentFrame = nullptr;
    TimerSec->SetEnabled(true);

    // A control shown in a shown column costs a round trip to the X server (Qt
    // asks where the pointer is, for enter and leave events): the columns are
    // shown once their tiles are set, and a tile, the big frame or a button
    // hidden here and shown again below has its visibility set once.
    ResetTiles(false);
    insertToggle = false;
    // A repeat guard or clock animation left from the previous screen must not fire into this one.
    TimerOpoznienie->SetEnabled(false);

    const int level = engine.LevelIndex();
    engine.RememberScreen();
    if (!engine.PrepareScreen(level)) {
        // The reset above left panels, big frame and buttons as they were. With no new screen to
        // set them, this one hides them too.
        ResetTiles();
        ShowTrainingEnd();
        return;
    }
    CCwiczenie& task = engine.task;
    task.ShuffleTiles();
    LoadScreenPictures();

    const CProperties& s = engine.settings;
    // Descriptions go to one column or to none: Skojarzenia alone fills group 0 in shuffled order,
    // together with Ulozone it fills group 1 in the order of the screen's pairs, and without
    // Skojarzenia both groups stay hidden.
    const bool poolOfDescriptions = s.Skojarzenia && !s.Ulozone;
    const bool arrangedDescriptions = s.Skojarzenia && s.Ulozone;
    for (int r = 0; r < 4; ++r) {
        const auto i = static_cast<std::size_t>(r);
        tileLabel[3][r]->SetCaption(task.shuffledWords[i]);
        // With PojedynczeNazwy the names come one at a time, so all four panels are hidden here
        // and PresentNextName shows the first.
        tilePanel[3][r]->SetVisible(!s.PojedynczeNazwy);
        if (poolOfDescriptions) tileLabel[0][r]->SetCaption(task.shuffledDescriptions[i]);
        tilePanel[0][r]->SetVisible(poolOfDescriptions && !s.PojedynczeNazwy);
        if (arrangedDescriptions) tileLabel[1][r]->SetCaption(task.screenPairs[i].second);
        tilePanel[1][r]->SetVisible(arrangedDescriptions);
        tilePanel[2][r]->Hide();
    }

    LayoutBigFrame();

    if (controlPanel != nullptr) {
        if (s.CzasReakcji == TimeLimits::kNoLimitMinutes)
            controlPanel->HideClock();
        else
            controlPanel->ShowClock();
        controlPanel->SetClockFraction(1.0);
    }
    windowClock->Hide();
    windowClock->Reset();

    // The task and the window each keep the selection, so the three pointers and task.selection
    // must name the same tile, group 3, row 0.
    task.SelectTile(0);
    currentLabel = tileLabel[3][0];
    currentPanel = tilePanel[3][0];
    currentFrame = tileFrame[3][0];
    task.selection = {3, 0};
    PresentNextName();

    // When all names are on screen at once, none is left to present. This has to follow the call
    // above, which frames the first tile only while the count is below 4.
    if (!s.PojedynczeNazwy) {
        task.namesPresented = 4;
        if (s.Skojarzenia) task.descriptionsPresented = 4;
    }

    // One paint for the whole new screen: a synchronous repaint here would come
    // on top of the one every control above has already asked for.
    Invalidate();
    nameSlotCorrect.fill(false);
    associationSlotCorrect.fill(false);
    RefreshButtons();
    userBreak = false;
    ShowColumns(true);
}

// Swaps the columns for the closing message and starts the last delay. The tick closes the window
// once the countdown is below 0, so 7 lasts eight ticks; it does not go through Delay, so the pace
// leaves it alone.
void TTivornMainForm::ShowTrainingEnd() {
    LayoutMessageLabels(Height() / 3);
    LInfo->SetCaption("KONIEC TRENINGU");
    if (!engine.TrainingEndNote().IsEmpty()) LSecInfo->SetCaption(engine.TrainingEndNote());
    CenterPanel->Hide();
    LeftPanel->Hide();
    RightPanel->Hide();
    if (controlPanel != nullptr) controlPanel->ShowFeedback(FeedbackEmpty);
    engine.task.exerciseState = StateTrainingEnd;
    engine.task.countdown = 7;
}

// Asks the archive for all four pictures in one call and looks at the outcomes afterwards. Entry i
// pairs picture name i with image control i, so the order of pictureNames decides the place on
// screen.
void TTivornMainForm::LoadScreenPictures() {
    std::vector<RESDATFILE::JpegLoad> pictures(4);
    for (std::size_t i = 0; i < 4; ++i) {
        pictures[i].name = PictureEntry(engine.archive, engine.task.pictureNames[i]);
        pictures[i].image = pictureImage[i];
    }
    engine.archive.LoadJpegs(pictures);
    for (const RESDATFILE::JpegLoad& picture : pictures) {
        // A damaged picture must not stop the screen.
        if (picture.loaded == 0)
            WriteLog(TivornNames::kLog,
                     AnsiString::FromUtf8("Błąd obrazka ") + picture.name + ": " + picture.error);
        // The previous screen's picture beside the new words would make a task no one
        // can solve: a picture that did not load leaves its panel empty.
        if (picture.loaded != 1) picture.image->Picture()->SetGraphic(nullptr);
        picture.image->Show();
    }
}

// Blanks captions, frames and verdict marks and drops the selection. Only with hideTiles are the
// panels, the big frame and the bar's answer buttons hidden as well.
void TTivornMainForm::ResetTiles(bool hideTiles) {
    // The time-out phase moves this clock onto the window itself; here it returns to its column.
    windowClock->SetParent(RightPanel);
    currentPanel = nullptr;
    currentLabel = nullptr;
    currentFrame = nullptr;
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r) {
            if (hideTiles) tilePanel[g][r]->Hide();
            tileLabel[g][r]->SetCaption(AnsiString());
            tileLabel[g][r]->Show();
            // The frames are created and freed apart from the tiles, so a slot may be null.
            if (TShape* frame = tileFrame[g][r]) {
                frame->Hide();
                frame->Pen()->SetColor(kSelected);
                frame->Pen()->SetWidth(8);
            }
        }
    if (hideTiles) SDuzaRamka->Hide();
    SDuzaRamka->Pen()->SetColor(kSelected);
    gotoweIndicator->Hide();
    nieIndicator->Hide();
    takIndicator->Hide();
    if (controlPanel != nullptr && hideTiles) {
        controlPanel->SetButtonVisible(false, "PTak");
        controlPanel->SetButtonVisible(false, "PNie");
        controlPanel->SetButtonVisible(false, "PGotowe");
    }
    LDobrzeZle->Hide();
    LSecDobrzeZle->Hide();
}

// Shows the task's current word in the first tile of group 3 and counts it, up to four a screen.
// After the fourth it only brings the current panel back.
void TTivornMainForm::PresentNextName() {
    CCwiczenie& task = engine.task;
    if (task.namesPresented > 3) {
        if (currentPanel != nullptr) currentPanel->Show();
    } else {
        // The old frame is hidden before the pointers move, as it could not be reached through
        // currentFrame afterwards.
        if (currentFrame != nullptr) currentFrame->Hide();
        currentLabel = tileLabel[3][0];
        currentPanel = tilePanel[3][0];
        currentFrame = tileFrame[3][0];
        tileLabel[3][0]->SetCaption(task.currentWord);
        tilePanel[3][0]->Show();
        if (currentFrame != nullptr) currentFrame->Show();
        task.selection = {3, 0};
        ++task.namesPresented;
    }
    FitTileTexts();
}

// Shows descriptions one at a time in the first tile of group 0. The count doubles as the index:
// with 2 presented, entry 2 is shown and the count becomes 3. After four, only the buttons are
// refreshed.
void TTivornMainForm::PresentNextDescription() {
    CCwiczenie& task = engine.task;
    if (task.descriptionsPresented < 4) {
        if (currentFrame != nullptr) currentFrame->Hide();
        currentLabel = tileLabel[0][0];
        currentPanel = tilePanel[0][0];
        currentFrame = tileFrame[0][0];
        tileLabel[0][0]->SetCaption(
            task.shuffledDescriptions[static_cast<std::size_t>(task.descriptionsPresented)]);
        ++task.descriptionsPresented;
        tilePanel[0][0]->Show();
        if (currentFrame != nullptr) currentFrame->Show();
        task.selection = {0, 0};
        FitTileTexts();
    }
    RefreshButtons();
}
