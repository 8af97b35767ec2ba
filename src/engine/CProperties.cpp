// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CProperties.h"

#include "engine/LevelIndex.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TUpDown.h"
#include "settings/TTivornPanelForm.h"

// Moves the training one level up or down within the bounds of its kind, thematic sets or plain
// levels, and mirrors the new level in the settings panel. For sets, Poziom and Kategoria move
// together, so the distance between them stays the same. A false result means that nothing was
// changed or written.
bool CProperties::LevelUp() {
    if (Zestawy) {
        if (Poziom >= LevelIndex::kLast) return false;
        ++Poziom;
        ++Kategoria;
    } else {
        if (Poziom >= LevelIndex::kLastDifficulty) return false;
        ++Poziom;
    }
    WriteLevelToPanel();
    return true;
}

bool CProperties::LevelDown() {
    if (Zestawy) {
        if (Poziom <= LevelIndex::kFirstSet) return false;
        --Poziom;
        --Kategoria;
    } else {
        // Index 0 is the lowest level, so index 1 can still go down.
        if (Poziom < 1) return false;
        --Poziom;
    }
    WriteLevelToPanel();
    return true;
}

void CProperties::WriteLevelToPanel() const {
    TTivornPanelForm* panel = TivornPanelForm;
    if (!panel) return;
    if (Zestawy) {
        if (panel->CBKategoria) panel->CBKategoria->SetItemIndex(Kategoria - 1);
    } else {
        // The level field counts from 1 and the lists from 0: index 4 is written as 5, while set 3
        // selects list item 2.
        if (panel->EPoziom) panel->EPoziom->SetText(AnsiString::FromInt(Poziom + 1));
        if (panel->UDPoziom) panel->UDPoziom->SetPosition(Poziom + 1);
    }
    if (panel->CBSzybkosc) panel->CBSzybkosc->SetItemIndex(Szybkosc - 1);
}
