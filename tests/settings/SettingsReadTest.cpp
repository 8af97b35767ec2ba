// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CTivorn.h"
#include "engine/LogFolderFixture.h"
#include "platform/ui/Dialogs.h"
#include "settings/PanelFixture.h"
#include "settings/PanelParams.h"

#include <functional>
#include <string>

namespace {

// Checks the traffic between the settings form and the engine's CProperties record.
// SetPropertiesFormForm reads the form installed in TivornPanelForm into the record and logs a
// line of pairs; a value it cannot read brings up an error box instead. The tests set controls,
// run the read and compare the record, the log and the number of dialogs. The later ones go the
// other way: LevelUp and LevelDown write the new level to the panel, where the next read picks it
// up.
const char kLogPrefix[] = "Właściwości: ";

/// An engine without content (none is needed to read settings) and the settings form
/// installed as the module's own.
class SettingsRead : public LogFolderFixture {
protected:
    void SetUp() override {
        LogFolderFixture::SetUp();
        form_ = new TTivornPanelForm(&owner_);
        TivornPanelForm = form_;
    }
    void TearDown() override {
        // The global is cleared before the form is deleted, so it never points at a form that is
        // gone.
        TivornPanelForm = nullptr;
        delete form_;
    }

    TComponent owner_{nullptr};
    TTivornPanelForm* form_ = nullptr;
    ScopedDialogAnswerer answerer_;
};

TEST_F(SettingsRead, InitialPanel) {
    CTivorn engine;
    engine.SetPropertiesFormForm();
    const CProperties& p = engine.settings;
    // The record counts levels from 0, while the level field and the log count from 1: "1" in the
    // field is stored as 0 and logged as Poziom=1.
    EXPECT_EQ(p.Poziom, 0);
    EXPECT_EQ(p.CzasTreningu, 30);
    EXPECT_EQ(p.CzasReakcji, 1380) << "the reaction-time switch starts cleared";
    EXPECT_EQ(p.LiczbaPoprawek, 2);
    EXPECT_EQ(p.MinLiczbaZadan, 3) << "this panel has no minimum-tasks row";
    EXPECT_EQ(p.PoziomWyzszy, 80);
    EXPECT_EQ(p.PoziomNizszy, 60);
    EXPECT_TRUE(p.Klawiatura);
    EXPECT_TRUE(p.Mysz);
    EXPECT_FALSE(p.Ekran);
    EXPECT_FALSE(p.PojedynczeNazwy);
    EXPECT_FALSE(p.Analiza);
    EXPECT_TRUE(p.Detekcja);
    EXPECT_TRUE(p.InformacjaWzrokowa);
    EXPECT_FALSE(p.InformacjaSluchowa);
    EXPECT_FALSE(p.InformacjaZmianyPoziomu);
    EXPECT_TRUE(p.Skojarzenia) << "the panel starts with associations on";
    EXPECT_FALSE(p.Ulozone);
    // The lists are stored in different ways. InfoPanelMode is the item index itself, while
    // Szybkosc and Kategoria are the index plus one.
    EXPECT_EQ(p.InfoPanelMode, 1);
    EXPECT_EQ(p.Szybkosc, 2);
    EXPECT_FALSE(p.Zestawy);
    EXPECT_EQ(p.Kategoria, 1);
    EXPECT_EQ(LogBytes(), Record(std::string(kLogPrefix) +
                                 "Poziom=1;CzasTreningu=30;MaterialCw=0;Kategoria=1;Analiza=0;"
                                 "PojNazwy=0;Skojarzenia=1;Ulozone=0;"));
    EXPECT_EQ(answerer_.Count(), 0);
}

// One state of the panel: change prepares a fresh form, check looks at the record after the read,
// and a null logged skips the comparison with the log.
struct ReadCase {
    const char* name;
    std::function<void(TTivornPanelForm&)> change;
    std::function<void(const CProperties&)> check;
    const char* logged; ///< the pairs after the prefix
};

const ReadCase kReadCases[] = {
    {"Level5", [](TTivornPanelForm& f) { f.EPoziom->SetText("5"); },
     [](const CProperties& p) { EXPECT_EQ(p.Poziom, 4); },
     "Poziom=5;CzasTreningu=30;MaterialCw=0;Kategoria=1;Analiza=0;PojNazwy=0;Skojarzenia=1;"
     "Ulozone=0;"},
    {"SetDom",
     [](TTivornPanelForm& f) {
         // This entry has no effect once CkZestawy is checked, because the level then comes from
         // the category: item 3 gives Kategoria 4, Poziom is 4 + 11 = 15, and the log shows 16.
         f.EPoziom->SetText("7");
         f.CkZestawy->SetChecked(true);
         f.CBKategoria->SetItemIndex(3);
     },
     [](const CProperties& p) {
         EXPECT_TRUE(p.Zestawy);
         EXPECT_EQ(p.Kategoria, 4);
         EXPECT_EQ(p.Poziom, 15);
     },
     "Poziom=16;CzasTreningu=30;MaterialCw=1;Kategoria=4;Analiza=0;PojNazwy=0;Skojarzenia=1;"
     "Ulozone=0;"},
    {"SetWithoutSelection",
     [](TTivornPanelForm& f) {
         f.CkZestawy->SetChecked(true);
         // No selection is index -1, so Kategoria becomes 0 and Poziom 0 + 11 = 11, one below the
         // first level that belongs to a category.
         f.CBKategoria->SetItemIndex(-1);
     },
     [](const CProperties& p) {
         EXPECT_EQ(p.Kategoria, 0);
         EXPECT_EQ(p.Poziom, 11);
     },
     "Poziom=12;CzasTreningu=30;MaterialCw=1;Kategoria=0;Analiza=0;PojNazwy=0;Skojarzenia=1;"
     "Ulozone=0;"},
    {"SwitchesOnAndOff",
     [](TTivornPanelForm& f) {
         f.CkCzasReakcji->SetChecked(true);
         f.ECzasReakcji->SetText("4");
         f.CkCzasTreningu->SetChecked(false);
         // A cleared corrections switch reads as 0, unlike the two time switches, which read as
         // 1380 when cleared.
         f.CkLiczbaPoprawek->SetChecked(false);
     },
     [](const CProperties& p) {
         EXPECT_EQ(p.CzasReakcji, 4);
         EXPECT_EQ(p.CzasTreningu, 1380);
         EXPECT_EQ(p.LiczbaPoprawek, 0);
     },
     "Poziom=1;CzasTreningu=1380;MaterialCw=0;Kategoria=1;Analiza=0;PojNazwy=0;"
     "Skojarzenia=1;Ulozone=0;"},
    {"ClearedReactionTimeIgnoresItsField",
     [](TTivornPanelForm& f) { f.ECzasReakcji->SetText("3"); },
     [](const CProperties& p) { EXPECT_EQ(p.CzasReakcji, 1380); }, nullptr},
    {"TouchScreenImpliesMouse",
     [](TTivornPanelForm& f) {
         f.CkEkran->SetChecked(true);
         f.CkMysz->SetChecked(false);
     },
     [](const CProperties& p) {
         EXPECT_TRUE(p.Ekran);
         EXPECT_TRUE(p.Mysz);
     },
     nullptr},
    {"OtherBoxesAndLists",
     [](TTivornPanelForm& f) {
         f.RBAnaliza->SetChecked(true);
         f.CkSkojarzenia->SetChecked(true);
         f.CkUlozone->SetChecked(true);
         f.CkPojedynczeNazwy->SetChecked(true);
         // The mouse box is still checked, so the rule that keeps one device checked does not tick
         // the keyboard again.
         f.CkKlawiatura->SetChecked(false);
         f.CkInformacjaSluchowa->SetChecked(true);
         f.CkInformacjaZmianyPoziomu->SetChecked(true);
         f.CkInformacjaWzrokowa->SetChecked(false);
         f.CBInfoPanel->SetItemIndex(2);
         f.CBSzybkosc->SetItemIndex(2);
         f.EPoziomWyzszy->SetText("90");
         f.EPoziomNizszy->SetText("30");
     },
     [](const CProperties& p) {
         EXPECT_TRUE(p.Analiza);
         EXPECT_FALSE(p.Detekcja);
         EXPECT_TRUE(p.Ulozone);
         EXPECT_TRUE(p.PojedynczeNazwy);
         EXPECT_FALSE(p.Klawiatura);
         EXPECT_TRUE(p.InformacjaSluchowa);
         EXPECT_TRUE(p.InformacjaZmianyPoziomu);
         EXPECT_FALSE(p.InformacjaWzrokowa);
         EXPECT_EQ(p.InfoPanelMode, 2);
         EXPECT_EQ(p.Szybkosc, 3);
         EXPECT_EQ(p.PoziomWyzszy, 90);
         EXPECT_EQ(p.PoziomNizszy, 30);
     },
     "Poziom=1;CzasTreningu=30;MaterialCw=0;Kategoria=1;Analiza=1;PojNazwy=1;Skojarzenia=1;"
     "Ulozone=1;"},
};

TEST_F(SettingsRead, PanelStates) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the form is rebuilt by hand for each. Otherwise the
        // changes of one case would carry over into the next.
        TearDown();
        // The log goes too, because LogBytes is compared with a single record. The result of
        // remove is ignored, as there may be no log yet.
        std::remove(LogFilePath(TivornNames::kLog).c_str());
        SetUp();
        c.change(*form_);
        CTivorn engine;
        engine.SetPropertiesFormForm();
        c.check(engine.settings);
        if (c.logged) {
            EXPECT_EQ(LogBytes(), Record(std::string(kLogPrefix) + c.logged));
        }
        // The answerer lives through all the cases and is not reset, so one unexpected dialog also
        // fails the cases after it.
        EXPECT_EQ(answerer_.Count(), 0);
    }
}

TEST_F(SettingsRead, LettersStopTheReading) {
    CTivorn engine;
    CProperties& p = engine.settings;
    // These starting values differ from what the panel would give (30, 1380, 80 and checked), so a
    // member that was not read can be told from one that was.
    p.CzasTreningu = 11;
    p.CzasReakcji = 12;
    p.PoziomWyzszy = 13;
    p.Skojarzenia = false;
    form_->EPoziom->SetText("7");
    // Text set from code does not go through the check made when a field loses the focus, so the
    // letters reach the reading itself.
    form_->ECzasTreningu->SetText("3x");
    engine.SetPropertiesFormForm();
    ASSERT_EQ(answerer_.Count(), 1);
    EXPECT_EQ(answerer_.Texts()[0],
              AnsiString::FromUtf8("Błąd w qel_Tivorn::SetPropertiesFormForm()."));
    EXPECT_EQ(p.Poziom, 6) << "read before the failure";
    EXPECT_EQ(p.CzasTreningu, 11);
    EXPECT_EQ(p.CzasReakcji, 12);
    EXPECT_EQ(p.PoziomWyzszy, 13);
    EXPECT_FALSE(p.Skojarzenia) << "nothing after the failure is read";
    EXPECT_EQ(LogBytes(), "") << "and nothing is logged";
}

TEST_F(SettingsRead, NumbersBeyond32BitsAreNoIntegers) {
    CTivorn engine;
    // The value is far above 2147483647, the largest 32-bit signed integer, so the conversion
    // fails and the member is not set to a cut-off number.
    form_->EPoziomNizszy->SetText("99999999999");
    engine.SetPropertiesFormForm();
    EXPECT_EQ(answerer_.Count(), 1);
    EXPECT_EQ(engine.settings.PoziomNizszy, 60) << "constructor value kept";
    EXPECT_EQ(engine.settings.PoziomWyzszy, 80);
}

TEST_F(SettingsRead, NoPanelLeavesTheRecord) {
    TivornPanelForm = nullptr;
    CTivorn engine;
    engine.SetPropertiesFormForm();
    // This is the record's own starting value. Reading an untouched panel would have given 0.
    EXPECT_EQ(engine.settings.Poziom, 1);
    EXPECT_EQ(LogBytes(), "");
}

// Level moves with the real panel: the record moves and the panel shows where the next
// training starts.
struct MoveCase {
    const char* name;
    bool sets;
    int poziom;
    bool up;
    bool result;
    int poziomAfter;
    const char* ePoziom; ///< the level field afterwards
    int kategoriaIndex;  ///< CBKategoria afterwards
};

// Without sets the levels run from 0 to 11 and a move writes level + 1 to the field: 3 goes up to
// 4 and shows "5". With sets they run from 12 to 21 and a move selects item level - 12 instead: 14
// goes up to 15 and selects item 3, while the field keeps its "1". A move refused at either end
// leaves the field at "1" and the list at item 0, as on a fresh panel.
const MoveCase kMoveCases[] = {
    {"UpFrom3", false, 3, true, true, 4, "5", 0},
    {"UpToTop", false, 10, true, true, 11, "12", 0},
    {"UpAtTop", false, 11, true, false, 11, "1", 0},
    {"DownFrom5", false, 5, false, true, 4, "5", 0},
    {"DownAtBottom", false, 0, false, false, 0, "1", 0},
    {"SetUp", true, 14, true, true, 15, "1", 3},
    {"SetUpToLast", true, 20, true, true, 21, "1", 9},
    {"SetUpAtLast", true, 21, true, false, 21, "1", 0},
    {"SetDown", true, 15, false, true, 14, "1", 2},
    {"SetDownAtFirst", true, 12, false, false, 12, "1", 0},
};

TEST_F(SettingsRead, LevelMovesWriteThePanel) {
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CProperties p;
        p.Zestawy = c.sets;
        p.Poziom = c.poziom;
        // Keeps the record consistent before the move: levels 12 to 21 stand for categories 1 to
        // 10, so level 14 needs category 3.
        p.Kategoria = c.sets ? c.poziom - 11 : 0;
        // Tempo 3 is item 2, while a fresh panel has item 1 selected, so it can be seen whether
        // the move wrote the tempo.
        p.Szybkosc = 3;
        const bool moved = c.up ? p.LevelUp() : p.LevelDown();
        EXPECT_EQ(moved, c.result);
        EXPECT_EQ(p.Poziom, c.poziomAfter);
        if (c.sets) {
            EXPECT_EQ(p.Kategoria + 11, p.Poziom) << "both level expressions agree";
        }
        EXPECT_EQ(form_->EPoziom->Text(), c.ePoziom);
        // The arrows hold a position of their own, so it is compared apart from the text.
        EXPECT_EQ(form_->UDPoziom->Position(), AnsiString(c.ePoziom).ToIntDef(0));
        EXPECT_EQ(form_->CBKategoria->ItemIndex(), c.kategoriaIndex);
        // A move also selects the tempo of the training again; a refused one touches nothing.
        EXPECT_EQ(form_->CBSzybkosc->ItemIndex(), c.result ? 2 : 1);
    }
}

TEST_F(SettingsRead, TheNextTrainingStartsWhereTheLastEnded) {
    CTivorn engine;
    form_->EPoziom->SetText("3");
    engine.SetPropertiesFormForm();
    ASSERT_TRUE(engine.settings.LevelUp());
    EXPECT_NE(PanelParamsText().Bytes().find("TivornEPoziom=4; "), std::string::npos);
    // A second engine shares nothing with the first but the panel. The field's "3" was read as 2,
    // LevelUp made it 3 and wrote "4", and this engine reads that back as 3.
    CTivorn next;
    next.SetPropertiesFormForm();
    EXPECT_EQ(next.settings.Poziom, 3);
}

} // namespace
