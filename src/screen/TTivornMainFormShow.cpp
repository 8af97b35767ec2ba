// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own life: what showing it does before the first screen, and what
// closing it does after the last.

#include "screen/TTivornMainForm.h"

#include "controls/CClock.h"
#include "controls/ControlPanel.h"
#include "controls/InfoPanel.h"
#include "engine/TimeLimits.h"
#include "engine/TivornNames.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TScreen.h"
#include "platform/ui/TTimer.h"
#include "platform/ui/TUpDown.h"
#include "settings/TTivornPanelForm.h"

#include <QWidget>

#include <algorithm>

namespace {

// A control of the settings panel by its component name, or null.
template <class T> T* PanelControl(const char* name) {
    // Null stands for three cases alike: no settings form or panel, no child of that name, or a
    // child of another type, which the cast turns down. Callers then fall back on the stored
    // settings.
    if (TivornPanelForm == nullptr || TivornPanelForm->Panel_Tivorn == nullptr) return nullptr;
    auto* panel = static_cast<QWidget*>(TivornPanelForm->Panel_Tivorn);
    return dynamic_cast<T*>(panel->findChild<QWidget*>(QString::fromLatin1(name)));
}

} // namespace

// Prepares a training: a new bar, the tile frames, the layout, the engine's reset, the bar's
// contents and the instruction text. It does not open the first screen itself. It leaves
// StateInstruction with a running countdown, and the one-second tick calls StartScreen when that
// ends.
void TTivornMainForm::FormShow() {
    if (loadFailed) {
        Close();
        return;
    }

    // A new bar for every training; the one of an earlier showing goes.
    if (barAlive_) delete controlPanel;
    controlPanel = new ControlPanel(
        Owner(), AnsiString::FromUtf8(ProgramFolder() + "/" + TivornNames::kArchive));
    barAlive_ = controlPanel;
    controlPanel->SetParent(this);
    controlPanel->Hide();

    if (!CreateTileFrames()) {
        ShowMessage(AnsiString::FromUtf8("Błąd alokacji pamięci."));
        Close();
        return;
    }
    if (WindowState() == wsMaximized) {
        FormResize();
    } else {
        // Maximizing lays the window out through its resize; a window that already
        // has the screen's size gets none, and is laid out here.
        const int width = Width();
        const int height = Height();
        SetWindowState(wsMaximized);
        if (Width() == width && Height() == height) FormResize();
    }

    trainingStartTime = Time();
    // The settings must be in place before the training is reset and before the layout and texts
    // below read them.
    engine.SetPropertiesFormForm();
    engine.ResetTraining();
    const CProperties& settings = engine.settings;

    // The bar takes the bottom eighth and the columns end where it begins: a client height of 800
    // gives a bar of 100 starting at 700.
    const int barHeight = ClientHeight() / 8;
    LeftPanel->SetHeight(ClientHeight() - barHeight);
    CenterPanel->SetHeight(ClientHeight() - barHeight);
    RightPanel->SetHeight(ClientHeight() - barHeight);
    controlPanel->SetBounds(0, ClientHeight() - barHeight, ClientWidth(), barHeight);

    // The switch on the settings panel decides; without it, a reaction time other than
    // kNoLimitMinutes counts as switched on.
    const auto* reactionSwitch = PanelControl<TCheckBox>("TivornCkCzasReakcji");
    const bool reactionOn = reactionSwitch != nullptr
                                ? reactionSwitch->Checked()
                                : settings.CzasReakcji != TimeLimits::kNoLimitMinutes;
    controlPanel->SetInfoMode(settings.InfoPanelMode);
    controlPanel->BuildLayout(10, false, reactionOn, reactionOn ? 40 : 30, true, true);
    controlPanel->SetCursorAll(Cursor());
    controlPanel->SetInfoText(InfoModule, "Zembra");

    // The flag keeps a repeated showing from saving the hidden cursor as the one to restore.
    if (settings.Ekran && Screen != nullptr && !cursorHidden_) {
        savedCursor_ = Screen->Cursor();
        Screen->SetCursor(crNone);
        cursorHidden_ = true;
    }

    controlPanel->SetCaptionColors(0x0000FF);
    controlPanel->SetButtonColor(0xFFFFFF);
    controlPanel->SetFrameWidth(3);
    controlPanel->SetButtonHandler(SlotTak, [this](TObject* sender) { PTakClick(sender); });
    controlPanel->SetButtonHandler(SlotNie, [this](TObject* sender) { PNieClick(sender); });
    controlPanel->SetButtonHandler(SlotGotowe, [this](TObject* sender) { sbKoniecClick(sender); });
    controlPanel->ShowFeedback(FeedbackEmpty);
    controlPanel->Show();

    trainingOver = false;
    userBreak = false;
    auto* levelArrows = PanelControl<TUpDown>("TivornUDPoziom");
    // The arrows count levels from 1 and the stored setting from 0, so a stored 0 starts at level
    // 1.
    engine.SetStartLevel(levelArrows != nullptr ? levelArrows->Position() : settings.Poziom + 1);
    // Must be set before the Delay call below, which divides by it.
    pace = std::clamp(settings.Szybkosc, 1, 3);

    ResetTiles();
    ShowColumns(false);

    for (TLabel* label : {LInfo, LSecInfo}) {
        label->SetHeight(60);
        label->SetAutoSize(false);
        label->SetWidth(ClientWidth());
    }
    LayoutMessageLabels(Height() / 3 - 40);
    LInfo->SetCaption(AnsiString::FromUtf8("Proszę ustawić wyrazy"));
    LSecInfo->SetCaption(AnsiString::FromUtf8("przy właściwych obrazkach."));
    if (settings.InformacjaSluchowa) PlaySound(TivornNames::kSoundInstruction);

    engine.task.countdown = Delay(5);
    engine.task.exerciseState = StateInstruction;
    TimerSec->SetEnabled(true);
}

// Sends the results first, then stops the timers and undoes what the showing set up: the clock
// goes back to its column, the tile frames are freed and the cursor is restored.
void TTivornMainForm::FormClose() {
    FinishTraining();
    TimerSec->SetEnabled(false);
    TimerOpoznienie->SetEnabled(false);
    // The time-out animation may have left the interval at 20; the repeat guard runs on 200.
    TimerOpoznienie->SetInterval(200);
    if (infoPanel != nullptr) infoPanel->Hide();
    // A closed window clock may still sit on the window after a time-out.
    windowClock->SetParent(RightPanel);
    windowClock->Hide();
    FreeTileFrames();
    // The host gets its pointer back.
    if (cursorHidden_ && Screen != nullptr) Screen->SetCursor(savedCursor_);
    // Cleared in every case, so that the next showing can hide the cursor again.
    cursorHidden_ = false;
}
