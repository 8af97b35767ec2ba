// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/CThisPanelCont.h"

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TUpDown.h"

namespace {

AnsiString U(const char* utf8) {
    return AnsiString::FromUtf8(utf8);
}

constexpr TColor kPanelColor = 0xD9A98C;

} // namespace

// Level and reaction time get a check box, training time and corrections a plain label, and both
// optional rows are left out.
CThisPanelCont::CThisPanelCont(TComponent* owner)
    : CBasePanelCont(owner, false, false, true, false, true, false, true) {}

CThisPanelCont::~CThisPanelCont() = default;

// Without a panel nothing is built. The basic group has to come first: the range settings below
// use its arrows, and the material group sets its level row.
void CThisPanelCont::BuildPanel(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour,
                                TColor groupColor) {
    if (!panel) return;
    if (!keepPanelColour) panel->SetColor(kPanelColor);
    panel->SetBevelOuter(bvNone);
    panel->Font()->SetName("Arial");
    panel->Font()->SetSize(10);

    BuildBasicGroup(panel, owner, groupColor, -1, -1);
    UpdateLevelRow();
    CkPoziom->OnClick = [this](TObject* sender) { LevelClick(sender); };
    // These limits are also what CheckFieldText enforces on typed text, so a level of 13 is
    // refused.
    UDPoziom->SetMax(12);
    UDCzasReakcji->SetMin(1);
    UDCzasReakcji->SetMax(5);
    UDCzasReakcji->SetIncrement(1);

    BuildHintsGroup(panel, owner, groupColor);
    BuildOptionsGroup(panel, owner, groupColor);
    BuildMaterialGroup(panel, owner, groupColor);

    BuildThresholdGroup(panel, owner, groupColor);
    BuildFeedbackGroup(panel, owner, groupColor);
    BuildErrorInfoGroup(panel, owner, groupColor);
    BuildDevicesGroup(panel, owner, groupColor);

    // Runs once all groups exist, because only controls already under the panel are renamed:
    // CkZestawy becomes TivornCkZestawy. The dialog buttons are created afterwards and are not
    // touched by this call.
    PrefixControlNames(panel, "Tivorn");
    UDLiczbaPoprawek->SetMin(0);
    BuildDialogButtons(panel, form);
    // The form is optional; when given, its size is set after the dialog layout, so these values
    // are the last ones applied.
    if (form) {
        form->SetWidth(630);
        form->SetHeight(390);
    }
}

void CThisPanelCont::BuildHintsGroup(TPanel* panel, TComponent* owner, TColor groupColor) {
    const int w = 185;
    const int h = 70;
    hintsGroup = BuildGroupFrame(panel, owner, groupColor, "Podpowiedzi", 225, 15, w, h);
    // Positions are fractions of the group in integer arithmetic, here left 23, top 24 and width
    // 148. Multiplying first matters, since 7 / 20 alone would be 0.
    CkSkojarzenia = NewCheckBox(owner, hintsGroup.panel, "CkSkojarzenia", U("skojarzenia"), true,
                                w / 8, h * 7 / 20, w * 4 / 5, groupColor);
    CkUlozone = NewCheckBox(owner, hintsGroup.panel, "CkUlozone", U("ułożone skojarzenia"), false,
                            w / 8, h * 13 / 20, w * 4 / 5, groupColor);
    CkSkojarzenia->OnClick = [this](TObject* sender) { SkojarzeniaClick(sender); };
}

void CThisPanelCont::BuildOptionsGroup(TPanel* panel, TComponent* owner, TColor groupColor) {
    const int w = 185;
    const int h = 70;
    optionsGroup = BuildGroupFrame(panel, owner, groupColor, "Opcje zadania", 225, 95, w, h);
    CkPojedynczeNazwy =
        NewCheckBox(owner, optionsGroup.panel, "CkPojedynczeNazwy", U("pojedyncze nazwy"), false,
                    w / 8, h * 8 / 20, w * 4 / 5, groupColor);
}

void CThisPanelCont::BuildMaterialGroup(TPanel* panel, TComponent* owner, TColor groupColor) {
    const int w = 200;
    const int h = 86;
    // Placed from the bottom edge: 101 is the height of 86 plus a margin of 15, so a panel 400
    // high puts the top at 299. The panel needs its height before this runs.
    materialGroup = BuildGroupFrame(panel, owner, groupColor, U("Materiał ćwiczeniowy"), 15,
                                    panel->Height() - 101, w, h);
    CkZestawy = NewCheckBox(owner, materialGroup.panel, "CkZestawy", U("Zestawy"), false, 12, 26,
                            w * 4 / 5, groupColor);

    CBKategoria =
        NewList(owner, materialGroup.panel, "CBKategoria",
                {"Ludzie", "Owoce i warzywa", "Jedzenie", "Dom", "Klimat", "Rośliny i zwierzęta",
                 "Ubrania", "Transport", "Przedmioty różne", "Określenia"},
                0);
    CBKategoria->SetBounds(30, 50, 158, CBKategoria->Height());

    CkZestawy->OnClick = [this](TObject* sender) { ZestawyClick(sender); };
    // Called by hand to set the starting state: with the box unchecked, the category list is
    // disabled and the level row is on.
    ZestawyClick(CkZestawy);
}

void CThisPanelCont::LevelClick(TObject*) {
    UpdateLevelRow();
    ContentRule();
}

void CThisPanelCont::SkojarzeniaClick(TObject*) {
    ContentRule();
}

// Sets and levels exclude each other. Here CkZestawy leads and CkPoziom follows as its opposite;
// ContentRule applies the same rule from the other side, so the two must be changed together.
void CThisPanelCont::ZestawyClick(TObject*) {
    if (!CkZestawy) return;
    const bool sets = CkZestawy->Checked();
    if (CBKategoria) CBKategoria->SetEnabled(sets);
    if (UDPoziom) UDPoziom->SetEnabled(!sets);
    if (EPoziom) EPoziom->SetEnabled(!sets);
    if (CkPoziom) CkPoziom->SetChecked(!sets);
}

// Takes its state from the boxes rather than from the click, so running it again changes nothing
// and both click handlers can share it.
void CThisPanelCont::ContentRule() {
    if (CkPoziom) {
        const bool levels = CkPoziom->Checked();
        if (CBKategoria) CBKategoria->SetEnabled(!levels);
        if (CkZestawy) CkZestawy->SetChecked(!levels);
    }
    if (CkSkojarzenia && CkUlozone) {
        // Cleared as well as disabled, so the dependent option cannot stay checked while out of
        // reach. Checking CkSkojarzenia again enables it but does not bring the old tick back.
        if (!CkSkojarzenia->Checked()) CkUlozone->SetChecked(false);
        CkUlozone->SetEnabled(CkSkojarzenia->Checked());
    }
}
