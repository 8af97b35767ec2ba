// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/TTivornMainForm.h"

#include "controls/ControlPanel.h"
#include "controls/TGotowe.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"

// Moves words between four groups of four tiles and answers the mouse. Groups 0 and 3 are pools on
// the outer panels, groups 1 and 2 the slots left and right of the pictures; words travel between
// 0 and 1 or between 3 and 2. A tile counts as filled while its panel is visible, whatever caption
// its label still has. Click handlers store clickTarget and call HandleTileClick, which acts on
// the selection. That selection lives both in engine.task.selection and in currentFrame,
// currentLabel and currentPanel, so these must change together.
bool TTivornMainForm::HoldsWord(int g, int r) const {
    return tilePanel[g][r]->Visible();
}

int TTivornMainForm::FirstEmptyRow(int g) const {
    for (int r = 0; r < 4; ++r)
        if (!HoldsWord(g, r)) return r;
    return -1;
}

bool TTivornMainForm::MouseOn() const {
    return engine.settings.Mysz || engine.settings.Ekran;
}

TileRef TTivornMainForm::TileOf(const TObject* sender) const {
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r)
            if (sender == tileLabel[g][r] || sender == tilePanel[g][r]) return {g, r};
    return {0, 0};
}

void TTivornMainForm::SelectTileAt(int g, int r) {
    if (currentFrame != nullptr) currentFrame->Hide();
    currentFrame = tileFrame[g][r];
    currentLabel = tileLabel[g][r];
    currentPanel = tilePanel[g][r];
    if (currentFrame != nullptr) currentFrame->Show();
    currentPanel->Show();
    engine.task.selection = {g, r};
}

// Carries the current word to tile {g, r} and selects it there. The source tile is emptied just by
// hiding its panel; closing the gap in a pool is left to the caller.
void TTivornMainForm::MoveCurrentWord(int g, int r) {
    if (currentFrame != nullptr) currentFrame->Hide();
    if (currentPanel != nullptr) currentPanel->Hide();
    // The caption is read before currentLabel is pointed at the target; read later, it would be
    // the target's own old text.
    const AnsiString word = currentLabel != nullptr ? currentLabel->Caption() : AnsiString();
    currentFrame = tileFrame[g][r];
    currentLabel = tileLabel[g][r];
    currentPanel = tilePanel[g][r];
    if (currentFrame != nullptr) currentFrame->Show();
    currentPanel->Show();
    currentLabel->Show();
    currentLabel->SetCaption(word);
    engine.task.selection = {g, r};
}

// Unlike SelectTileAt, this does not show the tile's panel, so callers check HoldsWord first.
void TTivornMainForm::JumpToTile(int g, int r) {
    if (currentFrame != nullptr) currentFrame->Hide();
    currentLabel = tileLabel[g][r];
    currentPanel = tilePanel[g][r];
    engine.task.selection = {g, r};
    currentFrame = tileFrame[g][r];
    if (currentFrame != nullptr) currentFrame->Show();
    RefreshButtons();
}

// Shifts the words below an emptied pool row up by one, keeping their order. With words in rows 0,
// 2 and 3 and row = 1, row 2 goes to row 1 and row 3 to row 2, leaving row 3 empty. The given row
// must already be empty, as its caption is overwritten.
void TTivornMainForm::ClosePoolGap(int g, int row) {
    for (int j = row + 1; j < 4; ++j) {
        if (!HoldsWord(g, j)) continue;
        tileLabel[g][j - 1]->SetCaption(tileLabel[g][j]->Caption());
        tilePanel[g][j - 1]->Show();
        tilePanel[g][j]->Hide();
        RefreshButtons();
    }
}

void TTivornMainForm::CountPlaced() {
    CCwiczenie& task = engine.task;
    task.namesPlaced = 0;
    task.descriptionsPlaced = 0;
    for (int r = 0; r < 4; ++r) {
        if (HoldsWord(2, r)) ++task.namesPlaced;
        if (HoldsWord(1, r)) ++task.descriptionsPlaced;
    }
    // Without PojedynczeNazwy nothing is left to present one by one; at 4 the "<= 3" tests in
    // AdvancePresentation fail.
    if (!engine.settings.PojedynczeNazwy) {
        task.namesPresented = 4;
        task.descriptionsPresented = 4;
    }
    // Descriptions that need no placing count as placed, so the test for fewer than 4 in
    // JudgeScreen depends on the names alone.
    if (!engine.settings.Skojarzenia || engine.settings.Ulozone) task.descriptionsPlaced = 4;
}

void TTivornMainForm::HandleTileClick() {
    const CCwiczenie& task = engine.task;
    if (!MouseOn() || task.exerciseState > StateRunning) return;
    // These are copies, so b still holds the old pool row after MoveCurrentWord has changed
    // task.selection.
    const auto [a, b] = task.selection;
    const auto [c, r] = task.clickTarget;
    if (c >= 0 && c <= 3 && r >= 0 && r <= 3) {
        if (HoldsWord(c, r)) {
            // Arranged descriptions are a hint beside their pictures, not a task.
            if (c < 2 && engine.settings.Skojarzenia && engine.settings.Ulozone) return;
            if (TileRef{c, r} != task.selection) SelectTileAt(c, r);
        } else if (c == 1 && a < 2) {
            // An empty slot takes a word from its own side: groups 0 and 1 feed group 1, groups 2
            // and 3 feed group 2. A move from slot to slot leaves its gap open, because the row
            // ties a word to a picture.
            MoveCurrentWord(1, r);
            if (a == 0 && b < 3) ClosePoolGap(0, b);
        } else if (c == 2 && a > 1) {
            MoveCurrentWord(2, r);
            if (a == 3 && b < 3) ClosePoolGap(3, b);
        }
    }
    FitTileTexts();
}

void TTivornMainForm::PlaceSelected() {
    if (TimerOpoznienie->Enabled()) return;
    TimerOpoznienie->SetEnabled(true);
    const auto [a, b] = engine.task.selection;
    if (a != 3 && a != 0) return;
    const int target = a == 3 ? 2 : 1;
    const int row = FirstEmptyRow(target);
    if (row < 0) return;
    MoveCurrentWord(target, row);
    ClosePoolGap(a, b);
}

void TTivornMainForm::TakeBack() {
    const int a = engine.task.selection.group;
    if (a == 0 || a == 3) return;
    if (a == 1 && engine.settings.Skojarzenia && engine.settings.Ulozone) return;
    const int pool = a == 1 ? 0 : 3;
    const int row = FirstEmptyRow(pool);
    if (row >= 0) MoveCurrentWord(pool, row);
    FitTileTexts();
}

// Picks the next step once a word stands in a slot; CountPlaced runs first because the cases read
// its counters. With two names placed and another in row 0 of group 3, the selection jumps to {3,
// 0}; with that pool empty and namesPresented at 2, the next name is presented. A selection in a
// pool changes nothing.
void TTivornMainForm::AdvancePresentation() {
    CountPlaced();
    CCwiczenie& task = engine.task;
    const bool descriptionsToPlace = engine.settings.Skojarzenia && !engine.settings.Ulozone;
    switch (task.selection.group) {
    case 2:
        if (task.namesPlaced == 4) {
            if (!descriptionsToPlace) return;
            if (HoldsWord(0, 0))
                JumpToTile(0, 0);
            else
                PresentNextDescription();
            return;
        }
        if (HoldsWord(3, 0)) {
            JumpToTile(3, 0);
            return;
        }
        if (task.namesPresented <= 3) {
            task.SelectTile(task.namesPresented);
            PresentNextName();
        }
        return;
    case 1:
        if (task.descriptionsPlaced == 4 && HoldsWord(3, 0)) JumpToTile(3, 0);
        if (HoldsWord(0, 0)) {
            JumpToTile(0, 0);
            return;
        }
        if (task.descriptionsPresented <= 3) PresentNextDescription();
        return;
    default:
        return;
    }
}

// The bar comes back with its controls shown, so a caller that wants them hidden must hide them
// after this call.
void TTivornMainForm::RefreshButtons() {
    nieIndicator->Hide();
    takIndicator->Hide();
    gotoweIndicator->Hide();
    // Every control of the bar, the three answer buttons among them, shown at once.
    if (controlPanel != nullptr) controlPanel->RestoreControls(true);
}

void TTivornMainForm::Label9MouseDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
    if (!MouseOn() || engine.task.exerciseState > StateRunning) return;
    const TileRef tile = TileOf(sender);
    engine.task.clickTarget = tile;
    if (button != mbRight) {
        HandleTileClick();
        RefreshButtons();
        return;
    }
    const auto [g, r] = tile;
    if (g != 1 && g != 2) return;
    if (g == 1 && engine.settings.Skojarzenia && engine.settings.Ulozone) return;
    // MoveCurrentWord carries whatever is current, so the clicked tile has to become current
    // first.
    engine.task.selection = tile;
    if (currentFrame != nullptr) currentFrame->Hide();
    currentFrame = tileFrame[g][r];
    currentLabel = tileLabel[g][r];
    currentPanel = tilePanel[g][r];
    const int pool = g == 1 ? 0 : 3;
    const int row = FirstEmptyRow(pool);
    if (row >= 0) MoveCurrentWord(pool, row);
    FitTileTexts();
}

void TTivornMainForm::PRzecz7Click(TObject* sender) {
    if (!MouseOn() || engine.task.exerciseState > StateRunning) return;
    engine.task.clickTarget = TileOf(sender);
    HandleTileClick();
}

void TTivornMainForm::Panel13Click(TObject* sender) {
    if (!MouseOn()) return;
    engine.task.clickTarget = TileOf(sender);
    HandleTileClick();
}

// A click on a picture stands for the slot beside it, on the side being worked on. With selection
// {3, 1}, the third picture gives clickTarget {2, 2}, and the current word moves there if that
// slot is empty.
void TTivornMainForm::RysunekOnClick(TObject* sender) {
    if (!MouseOn()) return;
    int picture = 0;
    for (int i = 0; i < 4; ++i)
        if (sender == pictureImage[i]) picture = i;
    const int group = engine.task.selection.group <= 1 ? 1 : 2;
    engine.task.clickTarget = {group, picture};
    HandleTileClick();
}

void TTivornMainForm::Shape101MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    RysunekOnClick(Image1);
}

void TTivornMainForm::Shape102MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    RysunekOnClick(Image2);
}

void TTivornMainForm::Shape103MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    RysunekOnClick(Image3);
}

void TTivornMainForm::Shape104MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    RysunekOnClick(Image4);
}

void TTivornMainForm::CofnijElement(TObject*, TMouseButton, TShiftState, int, int) {
    if (!MouseOn()) return;
    PNieClick(nullptr);
}

// One button serves two steps: from a pool it places the current word, which leaves the selection
// in a slot, so the next press moves on to another word.
void TTivornMainForm::PTakClick(TObject*) {
    if (!MouseOn()) return;
    const int group = engine.task.selection.group;
    if (group == 1 || group == 2) {
        AdvancePresentation();
        return;
    }
    PlaceSelected();
    FitTileTexts();
}

void TTivornMainForm::PNieClick(TObject*) {
    if (!MouseOn()) return;
    TakeBack();
}
