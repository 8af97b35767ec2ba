// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CTivorn.h"

#include "engine/LevelIndex.h"
#include "engine/Log.h"
#include "engine/TimeLimits.h"
#include "engine/TivornNames.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TRadioButton.h"
#include "settings/TTivornPanelForm.h"

namespace {

// A decimal integer, surrounding blanks allowed; false for anything else,
// a number beyond 32 bits included.
bool ReadInt(const TEdit* field, int& out) {
    // A null field counts as a failed read, just like text that is no integer, so a panel without
    // one of the required fields also stops the reading.
    return field && field->Text().TryToInt(out);
}

// Callers choose what a missing box means: most pass the current setting, which then stays as it
// is, while the limit switches pass true so that the number just read stays in force.
bool Checked(const TCheckBox* box, bool fallback) {
    return box ? box->Checked() : fallback;
}

void ReportReadError() {
    ShowMessage(AnsiString::FromUtf8("Błąd w qel_Tivorn::SetPropertiesFormForm()."));
}

AnsiString Flag(bool on) {
    return on ? "1" : "0";
}

} // namespace

// Works on `settings` through a reference, so each assignment takes effect at once and an early
// return leaves a mix of new and old values. Without a panel nothing changes and no message
// appears.
void CTivorn::SetPropertiesFormForm() {
    const TTivornPanelForm* panel = TivornPanelForm;
    if (!panel) return;
    CProperties& p = settings;

    // Numbers first, in this order; the first field without an integer stops the
    // reading, and what was read so far stays.
    int level = 0;
    // Read into a local because the panel counts levels from 1 and Poziom from 0: an entry of 5 is
    // stored as 4, and a failed read leaves Poziom alone.
    if (!ReadInt(panel->EPoziom, level)) return ReportReadError();
    p.Poziom = level - 1;
    if (!ReadInt(panel->ECzasTreningu, p.CzasTreningu)) return ReportReadError();
    if (!ReadInt(panel->ECzasReakcji, p.CzasReakcji)) return ReportReadError();
    if (!ReadInt(panel->ELiczbaPoprawek, p.LiczbaPoprawek)) return ReportReadError();
    // The one optional number: without the field the old value stays, but a field that holds no
    // integer still stops the reading.
    if (panel->EMinLiczbaZadan && !ReadInt(panel->EMinLiczbaZadan, p.MinLiczbaZadan))
        return ReportReadError();
    if (!ReadInt(panel->EPoziomWyzszy, p.PoziomWyzszy)) return ReportReadError();
    if (!ReadInt(panel->EPoziomNizszy, p.PoziomNizszy)) return ReportReadError();

    // The switches override numbers read above, so they must come after them. A field whose switch
    // is off must still hold an integer.
    if (!Checked(panel->CkCzasTreningu, true)) p.CzasTreningu = TimeLimits::kNoLimitMinutes;
    if (!Checked(panel->CkCzasReakcji, true)) p.CzasReakcji = TimeLimits::kNoLimitMinutes;
    if (!Checked(panel->CkLiczbaPoprawek, true)) p.LiczbaPoprawek = 0;

    p.PojedynczeNazwy = Checked(panel->CkPojedynczeNazwy, p.PojedynczeNazwy);
    p.Skojarzenia = Checked(panel->CkSkojarzenia, p.Skojarzenia);
    p.Ulozone = Checked(panel->CkUlozone, p.Ulozone);
    p.Zestawy = Checked(panel->CkZestawy, p.Zestawy);
    // Without the combo box the index is -1, which makes Kategoria 0; the first entry gives 1.
    const int category = panel->CBKategoria ? panel->CBKategoria->ItemIndex() : -1;
    p.Kategoria = category + 1;
    // With thematic sets the level follows from the category and replaces the one typed in, so
    // Kategoria has to be set first.
    if (p.Zestawy) p.Poziom = LevelIndex::OfSet(p.Kategoria);

    if (panel->RBAnaliza) p.Analiza = panel->RBAnaliza->Checked();
    p.Detekcja = !p.Analiza;

    p.Klawiatura = Checked(panel->CkKlawiatura, p.Klawiatura);
    p.Mysz = Checked(panel->CkMysz, p.Mysz);
    p.Ekran = Checked(panel->CkEkran, p.Ekran);
    // Ekran forces Mysz on even when its own box is clear, so this must follow both reads.
    if (p.Ekran) p.Mysz = true;

    p.InformacjaWzrokowa = Checked(panel->CkInformacjaWzrokowa, p.InformacjaWzrokowa);
    p.InformacjaSluchowa = Checked(panel->CkInformacjaSluchowa, p.InformacjaSluchowa);
    p.InformacjaZmianyPoziomu =
        Checked(panel->CkInformacjaZmianyPoziomu, p.InformacjaZmianyPoziomu);

    if (panel->CBInfoPanel) p.InfoPanelMode = panel->CBInfoPanel->ItemIndex();
    if (panel->CBSzybkosc) p.Szybkosc = panel->CBSzybkosc->ItemIndex() + 1;

    // Logged after the overrides, so the line shows the values in force; Poziom is turned back to
    // counting from 1.
    WriteLog(TivornNames::kLog,
             AnsiString::FromUtf8("Właściwości: ") + "Poziom=" + AnsiString::FromInt(p.Poziom + 1) +
                 ";" + "CzasTreningu=" + AnsiString::FromInt(p.CzasTreningu) + ";" + "MaterialCw=" +
                 Flag(p.Zestawy) + ";" + "Kategoria=" + AnsiString::FromInt(p.Kategoria) + ";" +
                 "Analiza=" + Flag(p.Analiza) + ";" + "PojNazwy=" + Flag(p.PojedynczeNazwy) + ";" +
                 "Skojarzenia=" + Flag(p.Skojarzenia) + ";" + "Ulozone=" + Flag(p.Ulozone) + ";");
}
