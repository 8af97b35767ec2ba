// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TTivornPanelForm.h"

#include "platform/ui/TPanel.h"

// Builds the settings form in its constructor: the window first, then the panel, then the setting
// controls on that panel. This pointer starts null, and the constructor leaves it to other code to
// set.
TTivornPanelForm* TivornPanelForm = nullptr;

namespace {

constexpr int kClientWidth = 608;
constexpr int kClientHeight = 312;
constexpr TColor kPanelColor = 0xD9A98C;
constexpr TColor kGroupColor = 0xF0CAA6;

} // namespace

TTivornPanelForm::TTivornPanelForm(TComponent* owner) : CThisPanelCont(owner) {
    SetName("TivornPanelForm");
    SetAutoSize(true);
    SetBorderStyle(bsNone);
    SetCaption(AnsiString::FromUtf8("Zembra: Ustawienia"));
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    SetPosition(poDefaultPosOnly);

    // Owned by the form, while the controls built on it below belong to the form's owner.
    Panel_Tivorn = new TPanel(this);
    Panel_Tivorn->SetParent(this);
    Panel_Tivorn->SetName("Panel_Tivorn");
    Panel_Tivorn->SetCaption("");
    Panel_Tivorn->SetBounds(0, 0, kClientWidth, kClientHeight);
    Panel_Tivorn->SetBevelInner(bvLowered);
    Panel_Tivorn->SetBevelOuter(bvLowered);
    Panel_Tivorn->SetColor(kPanelColor);
    Panel_Tivorn->Font()->SetName("MS Sans Serif");
    Panel_Tivorn->Font()->SetSize(8);

    // Runs last because it fills the finished panel; `false` lets the exercise's colour replace
    // kPanelColor.
    BuildPanel(Panel_Tivorn, Owner(), this, false, kGroupColor);
}

TTivornPanelForm::~TTivornPanelForm() = default;
