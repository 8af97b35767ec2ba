// SPDX-License-Identifier: GPL-3.0-or-later
// Showing the window with the real settings panel, and closing it.

#include "TrainingFixture.h"

#include "controls/CClock.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TScreen.h"
#include "platform/ui/TTimer.h"
#include "settings/TTivornPanelForm.h"

#include <QPointer>

namespace training {
namespace {

// Checks the window together with a real settings panel: what showing it takes over from the
// controls, what the bar displays, and what closing it leaves behind. The fixture creates the
// panel and publishes it through the global TivornPanelForm; a test then sets controls by name,
// creates the window and shows it. The controls must be set before Show, because that is when they
// are read. Closing stops the second timer and hands one record to the host, which the tests find
// in Received().
template <class T> int CountChildren(QWidget& parent) {
    int count = 0;
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (dynamic_cast<T*>(child) != nullptr) ++count;
    return count;
}

class StartEnd : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        panelForm_ = std::make_unique<TTivornPanelForm>(nullptr);
        TivornPanelForm = panelForm_.get();
    }
    // The base is torn down while the panel still exists. The global is cleared before the panel
    // is destroyed, so it does not point at a deleted form in between.
    void TearDown() override {
        TrainingTest::TearDown();
        TivornPanelForm = nullptr;
        panelForm_.reset();
    }

    // Looks the control up by its Qt object name, at any depth below the panel. A missing name and
    // a control of another type both give null and a recorded failure; the callers test for null,
    // so the test goes on without a crash.
    template <class T> T* Control(const char* name) {
        auto* panel = static_cast<QWidget*>(panelForm_->Panel_Tivorn);
        auto* widget = dynamic_cast<T*>(panel->findChild<QWidget*>(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Check(const char* name, bool checked) {
        if (auto* box = Control<TCheckBox>(name)) box->SetChecked(checked);
    }
    void Choose(const char* name, int index) {
        if (auto* list = Control<TComboBox>(name)) list->SetItemIndex(index);
    }

    // Owns the panel; the global TivornPanelForm merely borrows it.
    std::unique_ptr<TTivornPanelForm> panelForm_;
};

TEST_F(StartEnd, ShowingReadsTheSettingsAndShowsTheInstruction) {
    // The list position counts from 0 and the pace from 1, so position 2 is pace 3, whose
    // instruction lasts two ticks.
    const struct {
        int tempo; // position in "Tempo zadania"
        bool sound;
        bool reaction;
        int instructionTicks;
    } cases[] = {
        {0, false, false, 6},
        {1, true, true, 3},
        {2, true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tempo);
        // Each case needs a new window, and the sounds of the case before must not count towards
        // this one.
        form_.reset();
        sink_.ClearCalls();
        Choose("TivornCBSzybkosc", c.tempo);
        Check("TivornCkInformacjaSluchowa", c.sound);
        Check("TivornCkCzasReakcji", c.reaction);
        TTivornMainForm& form = Form();
        form.Show();
        EXPECT_EQ(form.pace, c.tempo + 1);
        EXPECT_EQ(form.engine.settings.Szybkosc, c.tempo + 1);
        EXPECT_EQ(State(), StateInstruction);
        EXPECT_FALSE(ColumnsShown());
        EXPECT_EQ(form.LInfo->Caption().ToUtf8(), "Proszę ustawić wyrazy");
        EXPECT_EQ(form.LSecInfo->Caption().ToUtf8(), "przy właściwych obrazkach.");
        EXPECT_EQ(form.LInfo->Top(), form.Height() / 3 - 40);
        std::vector<std::string> spoken;
        if (c.sound) spoken = {"Proszę ustawić wyrazy przy właściwych obrazkach.wav"};
        EXPECT_EQ(Sounds(), spoken);

        // Layout 10, with the clock only when the reaction time is limited.
        ControlPanel* bar = form.controlPanel;
        EXPECT_NE(bar, nullptr);
        // An ASSERT would leave the whole test here; this gives up the current case and goes on
        // with the next.
        if (bar == nullptr) continue;
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(bar->Height(), form.ClientHeight() / 8);
        for (int slot : {SlotTak, SlotNie, SlotGotowe})
            EXPECT_NE(bar->Button(slot), nullptr);
        EXPECT_EQ(bar->GetClock() != nullptr, c.reaction);
        EXPECT_EQ(bar->RightPercent(), c.reaction ? 40 : 30);
        EXPECT_TRUE(bar->BoldCaptions());
        EXPECT_EQ(bar->InfoValueLabel(InfoModule)->Caption().ToUtf8(), "Zembra");

        // Checks both sides of the change: at position 1 the instruction still stands after two
        // ticks and the third starts the screen.
        Tick(c.instructionTicks - 1);
        EXPECT_EQ(State(), StateInstruction);
        Tick();
        EXPECT_EQ(State(), StateRunning);
        EXPECT_TRUE(ColumnsShown());
        EXPECT_EQ(form.LSecInfo->Caption().ToUtf8(), "");
        form.Close();
    }
    // The three cases write to the same day's log, one settings entry for each showing.
    EXPECT_EQ(TodaysLog().count(AnsiString::FromUtf8("Właściwości: ").c_str()), 3);
}

TEST_F(StartEnd, EverySecondTheBarShowsTimesLevelAndCounts) {
    Choose("TivornCBInfoPanel", 2);
    Choose("TivornCBSzybkosc", 2);
    TTivornMainForm& form = Form();
    form.Show();
    // The instruction takes 2 ticks at pace 3, the feedback after a right answer 4, and the new
    // screen runs for 10: 16 in all.
    Tick(2);
    ASSERT_EQ(State(), StateRunning);
    AnswerCorrectly();
    form.ConfirmScreen();
    ASSERT_EQ(TicksUntil(StateRunning), 4);
    Tick(10);
    ControlPanel* bar = form.controlPanel;
    // 16 seconds since showing; the screen now running spent none in feedback.
    EXPECT_EQ(bar->InfoValueLabel(InfoTimeExpired)->Caption().ToUtf8(), "00:00:16");
    // Thirty minutes of training less the 16 seconds.
    EXPECT_EQ(bar->InfoValueLabel(InfoTimeLeft)->Caption().ToUtf8(), "00:29:44");
    EXPECT_EQ(bar->InfoValueLabel(InfoLevel)->Caption().ToUtf8(), "1");
    EXPECT_EQ(bar->InfoValueLabel(InfoCorrect)->Caption().ToUtf8(), "1");
    EXPECT_EQ(bar->InfoValueLabel(InfoFailed)->Caption().ToUtf8(), "0");
}

TEST_F(StartEnd, ASecondShowingBuildsAFreshBarAndLeavesNothingOfTheFirst) {
    TTivornMainForm& form = Form();
    form.Show();
    // QPointer turns null by itself when the widget is destroyed, so the old bar can be checked
    // after the second showing without touching freed memory.
    QPointer<QWidget> first = static_cast<QWidget*>(form.controlPanel);
    // The count of the first showing is the measure for the second: frames left over from the
    // first would make it larger.
    const int frames = CountChildren<TShape>(form);
    form.Close();
    EXPECT_FALSE(form.TimerSec->Enabled());
    ASSERT_EQ(Received().size(), 1u);

    form.Show();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(CountChildren<ControlPanel>(form), 1);
    EXPECT_EQ(CountChildren<TShape>(form), frames);
    Tick(6);
    EXPECT_EQ(State(), StateRunning);
    form.Close();
    EXPECT_EQ(Received().size(), 2u);
}

// The archive holds levels 1 and 2 only. A training set to a level or a set it
// lacks says so and ends after the instruction, as when nothing is left to draw.
TEST_F(StartEnd, ALevelTheArchiveLacksEndsTheTrainingSayingWhy) {
    // The set is a list position counted from 0, while the note counts from 1: position 2 is
    // reported as set 3.
    const struct {
        const char* level;
        int set; // position in "Kategoria", -1 for a difficulty level
        const char* note;
    } cases[] = {
        {"5", -1, "Poziom 5 nie ma wyrazów w archiwum."},
        {"1", 2, "Zestaw 3 nie ma wyrazów w archiwum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        form_.reset();
        Received().clear();
        panelForm_->EPoziom->SetText(c.level);
        // The panel outlives the cases, so the box is set either way and not just ticked when a
        // set is wanted.
        Check("TivornCkZestawy", c.set >= 0);
        if (c.set >= 0) Choose("TivornCBKategoria", c.set);
        TTivornMainForm& form = Form();
        form.Show();
        ASSERT_EQ(State(), StateInstruction);
        EXPECT_EQ(TicksUntil(StateTrainingEnd, 10), 3);
        EXPECT_FALSE(ColumnsShown());
        EXPECT_EQ(form.LInfo->Caption().ToUtf8(), "KONIEC TRENINGU");
        EXPECT_EQ(form.LSecInfo->Caption().ToUtf8(), c.note);
        EXPECT_TRUE(form.LSecInfo->Visible());
        EXPECT_EQ(Feedback(), "");
        // The end's countdown runs, then the window closes and the host gets
        // a record without screens.
        EXPECT_EQ(TicksUntil(StateRunning, 20), 8);
        // The state reads StateRunning again after the countdown, but no screen has started: the
        // window is hidden.
        EXPECT_FALSE(form.isVisible());
        ASSERT_EQ(Received().size(), 1u);
        EXPECT_EQ(Received()[0].Total, 0);
        EXPECT_NE(TodaysLog().indexOf(AnsiString::FromUtf8(std::string(" > ") + c.note).c_str()),
                  -1);
    }
}

TEST_F(StartEnd, ATouchScreenHidesThePointerWhileTheWindowIsShown) {
    TScreen screen(nullptr);
    TScreen* previous = Screen;
    // The global points at a local object from here on, so it has to be put back before the test
    // returns.
    Screen = &screen;
    Check("TivornCkEkran", true);
    TTivornMainForm& form = Form();
    form.Show();
    EXPECT_EQ(screen.Cursor(), crNone);
    EXPECT_TRUE(form.engine.settings.Mysz);
    form.Close();
    EXPECT_EQ(screen.Cursor(), crDefault);
    Screen = previous;
}

} // namespace
} // namespace training
