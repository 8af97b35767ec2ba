// SPDX-License-Identifier: GPL-3.0-or-later
// A settings panel read and restored from outside, by control names, on a panel
// of real controls built like the module's: nested group panels, an edit with its
// arrows, boxes whose handlers keep a rule between them, a list and radio buttons.

#include "host/window/PanelSettings.h"

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TUpDown.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A test panel of real controls is driven through PanelSettings, whose Capture writes the
// controls' state as one line of name=value pairs and whose Restore applies such a line and
// returns a warning for each pair it could not use. Each test builds its own Panel, changes it
// through the controls, and compares captured text or control state. The two check boxes set each
// other through their handlers, so a restored pair can change controls that other pairs name as
// well. The constructor creates all the controls before it checks anything.
struct Panel {
    std::unique_ptr<TPanel> panel = std::make_unique<TPanel>(nullptr);
    TEdit* level;
    TUpDown* levelArrows;
    TEdit* minutes;
    TCheckBox* byLevel;
    TCheckBox* bySet;
    TComboBox* category;
    TRadioButton* slow;
    TRadioButton* fast;
    TLabel* caption;

    // The outer panel is passed as the owner of every control, while parent only decides where the
    // control nests. The pointers kept in the struct are therefore borrowed and must not be
    // deleted one by one.
    template <typename T> T* Add(TWinControl* parent, const char* name) {
        auto* c = new T(panel.get());
        c->SetParent(parent);
        c->SetName(name);
        return c;
    }

    Panel() {
        panel->SetName("Panel_Test");
        auto* group = Add<TPanel>(panel.get(), "TivornGroup");
        auto* inner = Add<TPanel>(group, "TivornInner");
        level = Add<TEdit>(group, "TivornEPoziom");
        levelArrows = Add<TUpDown>(group, "TivornUDPoziom");
        levelArrows->SetMin(1);
        levelArrows->SetMax(12);
        // The level edit is never given a text of its own. The 1 that Capture reports for it comes
        // from the arrows' position, and a level typed into the edit is held to the arrows' range
        // of 1 to 12.
        levelArrows->SetAssociate(level);
        levelArrows->SetPosition(1);
        minutes = Add<TEdit>(inner, "TivornECzas");
        minutes->SetText("10");
        byLevel = Add<TCheckBox>(panel.get(), "TivornCkPoziom");
        bySet = Add<TCheckBox>(panel.get(), "TivornCkZestawy");
        // Exactly one of the two is checked, whichever is set: the kind of rule the
        // restore must leave to the panel's own handlers.
        byLevel->OnClick = [this](TObject*) { bySet->SetChecked(!byLevel->Checked()); };
        // The two handlers call each other, so the chain ends only because setting a box to the
        // state it already has does not raise OnClick again. This handler also uses category,
        // which is created further down, so neither box may be changed before that.
        bySet->OnClick = [this](TObject*) {
            byLevel->SetChecked(!bySet->Checked());
            category->SetEnabled(bySet->Checked());
        };
        category = Add<TComboBox>(inner, "TivornCBKategoria");
        category->SetStyle(csDropDownList);
        for (const char* item : {"Ludzie", "Rośliny i zwierzęta", "Dom"})
            category->Items()->Add(AnsiString::FromUtf8(item));
        category->SetItemIndex(0);
        slow = Add<TRadioButton>(group, "TivornRBWolne");
        fast = Add<TRadioButton>(group, "TivornRBSzybkie");
        caption = Add<TLabel>(panel.get(), "TivornLTytul");
        caption->SetCaption("Tytuł");
        // Checked last, once every control a handler can reach exists.
        byLevel->SetChecked(true);
        slow->SetChecked(true);
    }
};

TEST(PanelSettings, CaptureWritesEverySettingSortedByName) {
    Panel p;
    // The level shows up twice, as the edit's text and as the arrows' position. Panels and the
    // label give no pair, and each radio button has its own 0 or 1. The last pair ends with a
    // separator too.
    EXPECT_EQ(PanelSettings::Capture(p.panel.get()).toStdString(),
              "TivornCBKategoria=Ludzie; TivornCkPoziom=1; TivornCkZestawy=0; "
              "TivornECzas=10; TivornEPoziom=1; TivornRBSzybkie=0; TivornRBWolne=1; "
              "TivornUDPoziom=1; ");
}

TEST(PanelSettings, AStoredTextRoundTripsIntoThePanel) {
    Panel source;
    // Every setting is moved off its starting value, so a Restore that did nothing could not pass.
    source.bySet->SetChecked(true);
    source.category->SetItemIndex(1);
    source.levelArrows->SetPosition(7);
    source.minutes->SetText("25");
    source.fast->SetChecked(true);
    const QString text = PanelSettings::Capture(source.panel.get());
    // The list is stored by the text of its chosen item, not by index 1, and the Polish letters
    // have to survive.
    EXPECT_TRUE(text.contains(QStringLiteral("TivornCBKategoria=Rośliny i zwierzęta; ")));

    Panel target;
    // The text holds both TivornCkPoziom=0 and TivornCkZestawy=1, and restoring either one runs a
    // handler that sets the other. The result must still match the source.
    EXPECT_TRUE(PanelSettings::Restore(target.panel.get(), text).isEmpty());
    EXPECT_EQ(PanelSettings::Capture(target.panel.get()), text);
    EXPECT_TRUE(target.bySet->Checked());
    EXPECT_FALSE(target.byLevel->Checked());
    EXPECT_TRUE(target.category->Enabled()) << "the box's handler ran";
    EXPECT_EQ(target.levelArrows->Position(), 7);
    EXPECT_EQ(target.level->Text(), AnsiString("7"));
    EXPECT_TRUE(target.fast->Checked());
    EXPECT_FALSE(target.slow->Checked());
}

TEST(PanelSettings, ADamagedTextRestoresWhatItCan) {
    const struct {
        const char* pair;
        const char* warning; // part of the warning that names the pair
    } bad[] = {
        {"TivornENieMa=3", "TivornENieMa=3: nie ma takiego pola"},
        {"TivornUDPoziom=13", "TivornUDPoziom=13: poza zakresem 1–12"},
        {"TivornEPoziom=0", "TivornEPoziom=0: poza zakresem 1–12"},
        {"TivornEPoziom=dwa", "TivornEPoziom=dwa: to nie jest liczba"},
        {"TivornECzas=", "TivornECzas=: to nie jest liczba"},
        {"TivornUDPoziom=99999999999", "to nie jest liczba"},
        {"TivornCkPoziom=tak", "TivornCkPoziom=tak: oczekiwano 0 lub 1"},
        {"TivornCBKategoria=Kosmos", "TivornCBKategoria=Kosmos: nie ma takiej pozycji"},
        {"TivornLTytul=X", "TivornLTytul=X: to pole nie jest ustawieniem"},
        {"bez znaku równości", "„bez znaku równości”: nie jest parą"},
        {"=1", "„=1”: nie jest parą"},
    };
    // The bad pairs go in first, so each of them has to be skipped without ending the restore
    // before the good ones are reached.
    QString text;
    for (const auto& b : bad)
        text += QString::fromUtf8(b.pair) + QStringLiteral("; ");
    // Good pairs among the bad ones are restored.
    text += QStringLiteral("TivornCkZestawy=1; TivornECzas=45; TivornUDPoziom=4; "
                           "TivornCBKategoria=Dom; TivornRBSzybkie=1");

    Panel p;
    const QStringList warnings = PanelSettings::Restore(p.panel.get(), text);
    // One warning for each bad pair and none for the good ones. This has to be an ASSERT, because
    // the loop below indexes warnings by the position in bad.
    ASSERT_EQ(warnings.size(), static_cast<int>(std::size(bad)))
        << warnings.join('\n').toStdString();
    for (std::size_t i = 0; i < std::size(bad); ++i)
        EXPECT_TRUE(warnings[static_cast<int>(i)].contains(QString::fromUtf8(bad[i].warning)))
            << warnings[static_cast<int>(i)].toStdString();
    // Three values here have no good pair of their own: TivornEPoziom=4 follows the arrows set to
    // 4, TivornCkPoziom=0 comes from the other box's handler, and TivornRBWolne=0 from the choice
    // of the other radio button.
    EXPECT_EQ(PanelSettings::Capture(p.panel.get()).toStdString(),
              "TivornCBKategoria=Dom; TivornCkPoziom=0; TivornCkZestawy=1; "
              "TivornECzas=45; TivornEPoziom=4; TivornRBSzybkie=1; TivornRBWolne=0; "
              "TivornUDPoziom=4; ");
    EXPECT_EQ(p.caption->Caption(), AnsiString("Tytuł"));

    // Nothing at all to restore: nothing changes, nothing is said.
    EXPECT_TRUE(PanelSettings::Restore(p.panel.get(), QString()).isEmpty());
    // A null panel yields no warnings, even for a text full of bad pairs.
    EXPECT_TRUE(PanelSettings::Restore(nullptr, text).isEmpty());
}

} // namespace
