// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: Escape and Pause in any state, the main key table while a
// screen runs, and the keyboard's ways of moving between tiles.

#include "screen/TTivornMainForm.h"

#include "controls/ChoosePace.h"
#include "controls/ControlPanel.h"
#include "controls/InfoPanel.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTimer.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <vector>

namespace {

// Turns key presses into steps on the same selection and tiles that the mouse works on.
// FormKeyDown handles Escape first, then Pause, then a key table that is closed above StateRunning
// or without Klawiatura; a key it uses is set to 0. Several actions share TimerOpoznienie as a
// guard against repeats: RepeatGuarded refuses while the timer runs and otherwise starts it. An
// action should therefore pass that guard once, as a second pass would be refused.
constexpr Word kKeyA = 65;
constexpr Word kKeyG = 71;
constexpr Word kKeyN = 78;
constexpr Word kKeyT = 84;

} // namespace

void TTivornMainForm::FormKeyDown(Word& key) {
    const Word pressed = key;
    if (pressed == VK_ESCAPE) {
        key = 0;
        EscapePressed();
        return;
    }
    if (trainingOver) return;
    CCwiczenie& task = engine.task;
    if (pressed == VK_PAUSE) {
        key = 0;
        if (task.exerciseState == StatePaused)
            ResumeTraining();
        else if (task.exerciseState == StateRunning && infoPanel != nullptr)
            PauseTraining();
        return;
    }
    if (task.exerciseState > StateRunning || !engine.settings.Klawiatura) return;

    switch (pressed) {
    case VK_BACK:
    case VK_DELETE:
        TakeBackByKey();
        FitTileTexts();
        break;
    case VK_RETURN:
    case kKeyG:
        ConfirmScreen();
        break;
    case VK_SPACE:
        NextTile();
        FitTileTexts();
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        MoveByArrow(pressed);
        FitTileTexts();
        break;
    case VK_INSERT:
    case VK_NUMPAD0:
        // One switch, two actions in turn: place the word, then ask for the next.
        if (!insertToggle) {
            PlaceSelected();
            FitTileTexts();
            insertToggle = true;
        } else {
            PTakClick(this);
            insertToggle = false;
        }
        break;
    case kKeyA:
        SwitchSide();
        break;
    case kKeyN:
        PNieClick(this);
        break;
    case kKeyT:
        PTakClick(this);
        break;
    case VK_MULTIPLY: {
        const int chosen = ChoosePace(this, pace);
        // No marked choice keeps the pace: every delay divides by it.
        if (chosen >= 1 && chosen <= 3) {
            pace = chosen;
            engine.settings.Szybkosc = chosen;
        }
        break;
    }
    case VK_ADD:
        StartScreen();
        break;
    default:
        return;
    }
    key = 0;
}

void TTivornMainForm::FormKeyUp(Word& key) {
    if (key != VK_TAB) return;
    // FormKeyDown zeroes the key it is given, so it gets a local variable holding A, and the
    // released Tab is cleared separately.
    Word a = kKeyA;
    FormKeyDown(a);
    key = 0;
}

// The first Escape shows the closing message and starts a countdown; another one during
// StateTrainingEnd goes straight to EndWindow.
void TTivornMainForm::EscapePressed() {
    userBreak = true;
    // Without content there is no summary (and no training to end).
    if (infoPanel != nullptr) infoPanel->Hide();
    CCwiczenie& task = engine.task;
    if (task.exerciseState == StateTrainingEnd || trainingOver) {
        EndWindow();
        return;
    }
    LayoutMessageLabels(Height() / 3);
    LInfo->SetCaption("KONIEC TRENINGU");
    LSecInfo->SetCaption("");
    ShowColumns(false);
    ShowBarFeedback(FeedbackEmpty);
    task.exerciseState = StateTrainingEnd;
    task.countdown = Delay(7);
}

bool TTivornMainForm::RepeatGuarded() {
    if (TimerOpoznienie->Enabled()) return true;
    TimerOpoznienie->SetEnabled(true);
    return false;
}

void TTivornMainForm::TakeBackByKey() {
    if (RepeatGuarded()) return;
    const TileRef at = engine.task.selection;
    if (at.group != 1 && at.group != 2) return;
    const int pool = at.group == 1 ? 0 : 3;
    const int row = FirstEmptyRow(pool);
    if (row >= 0) MoveCurrentWord(pool, row);
}

// A start row of 4 skips the loop and returns false, so NextTile can pass at.row + 1 without
// testing it.
bool TTivornMainForm::JumpToWordFrom(int g, int fromRow) {
    for (int r = std::max(fromRow, 0); r < 4; ++r) {
        if (!HoldsWord(g, r)) continue;
        JumpToTile(g, r);
        return true;
    }
    return false;
}

// Goes to the next word below in the same group, then to the first word found in the following
// groups, and last to the top of its own group. From {3, 1}, with no word below and groups 0 and 1
// empty, it lands on the topmost word of group 2.
void TTivornMainForm::NextTile() {
    if (RepeatGuarded()) return;
    const TileRef at = engine.task.selection;
    if (at.group < 0 || at.group > 3) return;
    if (JumpToWordFrom(at.group, at.row + 1)) return;
    const bool associations = AssociationsToPlace();
    std::vector<int> order;
    switch (at.group) {
    case 2:
        order = associations ? std::vector<int>{3, 0, 1} : std::vector<int>{3};
        break;
    case 3:
        order = associations ? std::vector<int>{0, 1, 2} : std::vector<int>{2};
        break;
    case 0:
        order = {1, 2, 3};
        break;
    default:
        order = {2, 3};
        break;
    }
    for (int g : order)
        if (JumpToWordFrom(g, 0)) return;
    JumpToWordFrom(at.group, 0);
}

void TTivornMainForm::SwitchSide() {
    if (!AssociationsToPlace() || engine.task.descriptionsPresented <= 0) return;
    // A guarded Space would leave the selection on the other side without its frame.
    if (TimerOpoznienie->Enabled()) return;
    TileRef& at = engine.task.selection;
    at.group = at.group <= 1 ? 2 : 0;
    // Row -1 makes NextTile begin at row 0, so the first word of the new group is not passed over.
    // From {3, 2} the search starts at {0, 0}.
    at.row = -1;
    NextTile();
    FitTileTexts();
}

// In a slot, up and down carry the word itself to an empty slot; in a pool they just move the
// selection, without wrapping. Left and right select the topmost word of the next permitted group
// that has one.
void TTivornMainForm::MoveByArrow(Word key) {
    if (RepeatGuarded()) return;
    const TileRef at = engine.task.selection;
    const int a = at.group;
    const int b = at.row;
    const bool slot = a == 1 || a == 2;
    if (slot && (key == VK_DOWN || key == VK_UP)) {
        std::vector<int> rows;
        if (key == VK_DOWN) {
            // Rows after b come first, then the whole column from the top. For b = 1 the order is
            // 2, 3, 0, 1, 2, 3; with row 2 filled and row 3 empty, the word goes to row 3. The
            // repeated rows do no harm, since the first empty one ends the search.
            for (int r = b + 1; b < 3 && r <= 3; ++r)
                rows.push_back(r);
            for (int r = 0; r <= 3; ++r)
                rows.push_back(r);
        } else {
            for (int r = b - 1; b > 0 && r >= 0; --r)
                rows.push_back(r);
            for (int r = 3; r >= 0; --r)
                rows.push_back(r);
        }
        for (int r : rows) {
            if (r == b || HoldsWord(a, r)) continue;
            MoveCurrentWord(a, r);
            FitTileTexts();
            return;
        }
        // No empty slot: the selection moves on to the neighbouring word.
        const int next = key == VK_DOWN ? (b + 1) % 4 : (b + 3) % 4;
        if (HoldsWord(a, next)) SelectTileAt(a, next);
        return;
    }
    if (key == VK_LEFT || key == VK_RIGHT) {
        const CProperties& settings = engine.settings;
        int g = a;
        for (int step = 0; step < 4; ++step) {
            // Adding 3 modulo 4 is a step back that stays non-negative: from group 0, left leads
            // to 3. The fourth step returns to the starting group, so its own topmost word is the
            // last resort.
            g = key == VK_LEFT ? (g + 3) % 4 : (g + 1) % 4;
            const bool allowed = (g == 0 && settings.Skojarzenia) ||
                                 (g == 1 && AssociationsToPlace()) || g == 2 || g == 3;
            if (!allowed) continue;
            for (int r = 0; r < 4; ++r) {
                if (!HoldsWord(g, r)) continue;
                SelectTileAt(g, r);
                return;
            }
        }
        return;
    }
    if (key == VK_DOWN) {
        for (int r = b + 1; r <= 3; ++r) {
            if (!HoldsWord(a, r)) continue;
            SelectTileAt(a, r);
            return;
        }
    } else if (key == VK_UP) {
        for (int r = std::min(b, 4) - 1; r >= 0; --r) {
            if (!HoldsWord(a, r)) continue;
            SelectTileAt(a, r);
            return;
        }
    }
}
