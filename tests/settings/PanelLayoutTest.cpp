// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "settings/PanelFixture.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the settings form as it stands after building: control names, value ranges, group
// positions, row layout, hints and its behaviour as a dialog. The expected values are written out
// as pixel coordinates and Polish captions, so a deliberate change to the layout has to be
// repeated here. The tests get a freshly built form from PanelFixture and mostly read it without
// showing it; the dialog and picture tests show it. The picture test also saves two images to the
// screenshot folder.
class PanelLayout : public PanelFixture {};

// Walks the tree depth first and puts a control ahead of its own children. The container passed in
// is not added itself, and out is appended to without being cleared.
void CollectControls(const TWinControl* container, std::vector<const TControl*>& out) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        const TControl* child = container->Controls(i);
        out.push_back(child);
        if (const auto* win = dynamic_cast<const TWinControl*>(child)) CollectControls(win, out);
    }
}

TEST_F(PanelLayout, EveryControlUnderThePanelCarriesThePrefix) {
    std::vector<const TControl*> controls;
    CollectControls(form_->Panel_Tivorn, controls);
    ASSERT_GT(controls.size(), 33u);
    std::set<std::string> names;
    for (const TControl* c : controls) {
        const std::string name = c->Name().Bytes();
        // rfind with start position 0 can match only at index 0, so this is a prefix test and not
        // a search through the whole name.
        EXPECT_EQ(name.rfind("Tivorn", 0), 0u) << name << " (" << c->ClassName().Bytes() << ")";
        EXPECT_GT(name.size(), 6u) << "a name beyond the prefix";
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    }
    EXPECT_EQ(form_->CkPoziom->Name(), "TivornCkPoziom");
    EXPECT_EQ(form_->thresholdGroup.panel->Name(), "TivornPRegulacjaPoziomuTrudnosci");
    EXPECT_EQ(form_->basicGroup.panel->Name(), "Tivorn0") << "unnamed controls are numbered";
    EXPECT_EQ(form_->Panel_Tivorn->Name(), "Panel_Tivorn") << "the panel itself keeps its name";
    // The host's application object owns them, so it can find them by name.
    EXPECT_EQ(owner_.FindComponent("TivornCBKategoria"), form_->CBKategoria.data());
}

TEST_F(PanelLayout, RangesAfterBuilding) {
    // The two threshold ranges lie 15 apart at both ends (15 and 0, 100 and 85), so a gap of 15
    // between the fields fits wherever either one stands: an upper value of 15 still allows 0
    // below it, and a lower value of 85 still allows 100 above it.
    const std::pair<TUpDown*, std::pair<int, int>> ranges[] = {
        {form_->UDPoziom, {1, 12}},         {form_->UDCzasTreningu, {5, 60}},
        {form_->UDCzasReakcji, {1, 5}},     {form_->UDLiczbaPoprawek, {0, 3}},
        {form_->UDPoziomWyzszy, {15, 100}}, {form_->UDPoziomNizszy, {0, 85}},
    };
    for (const auto& [arrows, range] : ranges) {
        SCOPED_TRACE(arrows->Name().Bytes());
        EXPECT_EQ(arrows->Min(), range.first);
        EXPECT_EQ(arrows->Max(), range.second);
        EXPECT_EQ(arrows->Associate() != nullptr, true);
    }
}

TEST_F(PanelLayout, GroupsStandInThreeColumns) {
    // The group is held by reference, so a Place is usable only while the form exists.
    struct Place {
        const CBasePanelCont::GroupFrame& group;
        const char* title;
        int left, top, width, height;
    };
    // The columns start at 15, 225 and 420, and the lowest group of each ends at the same line:
    // 211 + 86 and 177 + 120 are both 297. Changing one height means moving its neighbours to keep
    // that edge.
    const Place places[] = {
        {form_->basicGroup, "Ustawienia podstawowe", 15, 15, 200, 177},
        {form_->materialGroup, "Materiał ćwiczeniowy", 15, 211, 200, 86},
        {form_->hintsGroup, "Podpowiedzi", 225, 15, 185, 70},
        {form_->optionsGroup, "Opcje zadania", 225, 95, 185, 70},
        {form_->thresholdGroup, "Progi poziomu trudności", 225, 177, 185, 120},
        {form_->feedbackGroup, "Inf. zwrotna o wykonaniu", 420, 15, 175, 86},
        {form_->errorInfoGroup, "Informacja o błędzie", 420, 108, 175, 62},
        {form_->devicesGroup, "Urządzenia peryferyjne", 420, 177, 175, 120},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.title);
        // Rect takes the right and bottom edges, not a size, so the table's width and height are
        // added to the position: the hints group becomes Rect(225, 15, 410, 85).
        EXPECT_EQ(p.group.panel->BoundsRect(),
                  Rect(p.left, p.top, p.left + p.width, p.top + p.height));
        EXPECT_EQ(p.group.title->Caption(), AnsiString::FromUtf8(p.title));
        EXPECT_EQ(p.group.title->Top(), 2);
        // Integer division drops the half pixel when the space left over is odd, so the form has
        // to round the same way.
        EXPECT_EQ(p.group.title->Left(), (p.width - p.group.title->Width()) / 2);
        EXPECT_TRUE(p.group.title->Font()->Style().Contains(fsUnderline));
        EXPECT_EQ(p.group.background->Brush()->Color(), 0xF0CAA6u);
    }
    EXPECT_EQ(form_->Panel_Tivorn->BoundsRect(), Rect(0, 0, 608, 312));
    EXPECT_EQ(form_->Panel_Tivorn->Color(), 0xD9A98Cu);
    EXPECT_EQ(form_->Panel_Tivorn->Font()->Name(), "Arial");
    EXPECT_EQ(form_->Panel_Tivorn->Font()->Size(), 10);
}

TEST_F(PanelLayout, BasicRowsAsThisExerciseConfiguresThem) {
    // Level and reaction time show switches; training time and corrections plain labels.
    EXPECT_TRUE(form_->CkPoziom->Visible());
    EXPECT_FALSE(form_->LPoziom->Visible());
    EXPECT_TRUE(form_->CkCzasReakcji->Visible());
    EXPECT_FALSE(form_->CkCzasTreningu->Visible());
    EXPECT_TRUE(form_->LCzasTreningu->Visible());
    EXPECT_FALSE(form_->CkLiczbaPoprawek->Visible());
    EXPECT_TRUE(form_->LLiczbaPoprawek->Visible());
    EXPECT_TRUE(form_->CkLiczbaPoprawek->Checked()) << "the hidden switch still counts";
    // Rows this panel does not have leave their pointers null. That differs from a hidden control
    // such as CkLiczbaPoprawek, which exists and can still be read, so code shared between panels
    // has to test these pointers first.
    EXPECT_EQ(form_->CkLiczbaPowtPrez, nullptr);
    EXPECT_EQ(form_->EMinLiczbaZadan, nullptr);
    // Rows at k * 24 + 5; fields and arrows centred on their row.
    const int tops[] = {29, 53, 77, 101};
    const TCheckBox* boxes[] = {form_->CkPoziom, form_->CkCzasTreningu, form_->CkCzasReakcji,
                                form_->CkLiczbaPoprawek};
    const TEdit* fields[] = {form_->EPoziom, form_->ECzasTreningu, form_->ECzasReakcji,
                             form_->ELiczbaPoprawek};
    const TUpDown* arrows[] = {form_->UDPoziom, form_->UDCzasTreningu, form_->UDCzasReakcji,
                               form_->UDLiczbaPoprawek};
    // Arrows are 24 high, the same as the row step, and start 3 above their check box, so
    // neighbouring pairs touch without overlapping: row one ends at 29 + 21 = 50 and row two
    // starts at 53 - 3 = 50.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i]->BoundsRect(), Rect(16, tops[i], 16 + 133, tops[i] + 17));
        EXPECT_EQ(fields[i]->Left(), 153);
        EXPECT_EQ(fields[i]->Width(), 25);
        EXPECT_EQ(fields[i]->Top(), tops[i] + (17 - fields[i]->Height()) / 2);
        EXPECT_EQ(arrows[i]->BoundsRect(), Rect(178, tops[i] - 3, 178 + 17, tops[i] + 21));
    }
    EXPECT_EQ(form_->LSzybkosc->Top(), 150);
    EXPECT_EQ(form_->CBSzybkosc->BoundsRect(), Rect(116, 148, 196, 172));
    EXPECT_EQ(form_->CBInfoPanel->Left(), 116);
    EXPECT_EQ(form_->CBInfoPanel->Text(), "poziom");
    EXPECT_EQ(form_->CBSzybkosc->Text(), "normalne");
    EXPECT_EQ(form_->CBKategoria->Items()->Count(), 10);
    EXPECT_EQ(form_->CBKategoria->Items()->Strings(9), AnsiString::FromUtf8("Określenia"));
}

TEST_F(PanelLayout, HintsSayWhatTheSettingsMean) {
    EXPECT_EQ(form_->EPoziom->Hint(), AnsiString::FromUtf8("Początkowy poziom trudności."));
    EXPECT_EQ(form_->UDCzasReakcji->Hint(),
              AnsiString::FromUtf8(
                  "Maksymalna ilość czasu przeznaczona\nna rozwiązanie pojedyńczego zadania."));
    EXPECT_EQ(form_->CBSzybkosc->Hint(),
              AnsiString::FromUtf8("Opóźnienia pomiędzy zdarzeniami podczas zadania."));
    EXPECT_TRUE(form_->LPoziom->Hint().IsEmpty());
    // The hint is also looked up on the Qt widget, since that is where Qt takes the tooltip from.
    EXPECT_EQ(form_->CkPoziom->Widget()->toolTip(), QString("Początkowy poziom trudności."));
}

TEST_F(PanelLayout, TheFormIsAlsoADialog) {
    ASSERT_NE(form_->zastosujButton, nullptr);
    ASSERT_NE(form_->anulujButton, nullptr);
    EXPECT_EQ(form_->zastosujButton->Caption(), "&Zastosuj");
    EXPECT_EQ(form_->zastosujButton->BoundsRect().Right, 608);
    // The panel ends at 312, which leaves 8 pixels between it and the buttons.
    EXPECT_EQ(form_->zastosujButton->Top(), 320);
    EXPECT_EQ(form_->anulujButton->BoundsRect().Right, 608 - 80 - 8);
    EXPECT_TRUE(form_->zastosujButton->Default());
    EXPECT_TRUE(form_->anulujButton->Cancel());
    EXPECT_EQ(form_->zastosujButton->ModalResult(), mrOk);
    EXPECT_EQ(form_->anulujButton->ModalResult(), mrCancel);
    EXPECT_EQ(form_->Panel_Tivorn->BevelInner(), bvLowered);
    EXPECT_EQ(form_->Panel_Tivorn->BevelOuter(), bvNone);
    EXPECT_EQ(form_->Width(), 630);
    EXPECT_EQ(form_->Height(), 390);

    // Shown as a dialog, Escape answers Cancel and leaves the settings as they are.
    form_->CkZestawy->SetChecked(true);
    // ShowModal does not return until the dialog closes, so the key press is queued beforehand and
    // delivered by the dialog's own event loop. Sent directly, it would arrive before the dialog
    // is running, and ShowModal would then wait without an answer.
    QMetaObject::invokeMethod(
        form_, [this] { QTest::keyClick(form_->CBSzybkosc->Widget(), Qt::Key_Escape); },
        Qt::QueuedConnection);
    EXPECT_EQ(form_->ShowModal(), mrCancel);
    EXPECT_TRUE(form_->CkZestawy->Checked());
    // Enter in a field applies.
    QMetaObject::invokeMethod(
        form_, [this] { QTest::keyClick(form_->ECzasTreningu->Widget(), Qt::Key_Return); },
        Qt::QueuedConnection);
    EXPECT_EQ(form_->ShowModal(), mrOk);
}

TEST_F(PanelLayout, PictureOfThePanel) {
    form_->Show();
    const QPixmap picture = form_->Panel_Tivorn->grab();
    // grab measures its pixmap in device pixels, so this size holds at a device pixel ratio of 1.
    ASSERT_EQ(picture.size(), QSize(608, 312));
    // QPixmap::save does not create folders, so the folder has to exist first. mkpath also
    // succeeds when it is already there.
    QDir().mkpath(TIVORN_SCREENSHOT_DIR);
    EXPECT_TRUE(picture.save(QStringLiteral(TIVORN_SCREENSHOT_DIR "/settings-panel.png")));
    const QPixmap dialog = form_->grab();
    EXPECT_TRUE(dialog.save(QStringLiteral(TIVORN_SCREENSHOT_DIR "/settings-form.png")));
}

} // namespace
