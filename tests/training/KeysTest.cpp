// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and the bar's buttons through real Qt input events.

#include "TrainingFixture.h"

#include "controls/ControlButton.h"
#include "platform/ui/TTimer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace training {
namespace {

// Sends key presses and button clicks to the training window and checks what they do to the
// selection, the tiles and the exercise state. A TileRef is a column and a row: words start in the
// pool, column 3, and are placed in the name slots of column 2. Time moves only when a test
// advances the virtual clock or ticks, so a test that wants a second move must first let the
// repeat guard run out. Tests that loop over settings or keys drop the old form before starting
// the next training.
class Keys : public TrainingTest {
protected:
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form_.get(), key, modifiers);
    }
    /// A key held down: the system repeats its press.
    void Repeat(Qt::Key key) {
        // The last argument marks the press as an auto-repeat, which a plain keyClick does not do.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form_.get(), &press);
    }
    TileRef Selection() const { return form_->engine.task.selection; }
    /// Lets the 200 ms repeat guard run out.
    void WaitOutGuard() { clock_.Advance(200); }
    void Click(const char* buttonName) {
        auto* button = static_cast<QWidget*>(form_->controlPanel)->findChild<QWidget*>(buttonName);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(button, nullptr) << buttonName;
        ASSERT_TRUE(button->isVisible()) << buttonName;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(Keys, AHeldArrowMovesOnceEvery200Milliseconds) {
    StartTraining([](CProperties& s) { s.Klawiatura = true; });
    ASSERT_EQ(Selection(), (TileRef{3, 0}));
    Press(Qt::Key_Down);
    EXPECT_EQ(Selection(), (TileRef{3, 1}));
    // The clock has not moved since the first press, so all five repeats fall inside its guard.
    for (int i = 0; i < 5; ++i)
        Repeat(Qt::Key_Down);
    EXPECT_EQ(Selection(), (TileRef{3, 1}));
    // The guard counts from the last accepted press. The repeat refused at 199 ms does not restart
    // it, so the one at 200 ms moves the selection.
    clock_.Advance(199);
    Repeat(Qt::Key_Down);
    EXPECT_EQ(Selection(), (TileRef{3, 1}));
    clock_.Advance(1);
    Repeat(Qt::Key_Down);
    EXPECT_EQ(Selection(), (TileRef{3, 2}));
    EXPECT_EQ(form_->currentPanel, form_->tilePanel[3][2]);
    EXPECT_TRUE(Frame(3, 2)->Visible());
    EXPECT_FALSE(Frame(3, 1)->Visible());
}

TEST_F(Keys, ArrowsMoveAWordBetweenSlotsAndBackspaceTakesItBack) {
    StartTraining([](CProperties& s) { s.Mysz = true; });
    const AnsiString word = form_->tileLabel[3][0]->Caption();
    Press(Qt::Key_Insert); // the selected word into the first empty name slot
    ASSERT_TRUE(Holds(2, 0));
    EXPECT_EQ(Caption(2, 0), word.ToUtf8());
    EXPECT_EQ(Selection(), (TileRef{2, 0}));
    WaitOutGuard();
    Press(Qt::Key_Down);
    EXPECT_FALSE(Holds(2, 0));
    EXPECT_TRUE(Holds(2, 1));
    EXPECT_EQ(Caption(2, 1), word.ToUtf8());
    WaitOutGuard();
    Press(Qt::Key_Up);
    Press(Qt::Key_Up); // guarded: the second press within 200 ms does nothing
    EXPECT_TRUE(Holds(2, 0));
    WaitOutGuard();
    Press(Qt::Key_Backspace);
    EXPECT_FALSE(Holds(2, 0));
    // All four words must be back in the pool; which row each one takes is not checked.
    int inPool = 0;
    for (int r = 0; r < 4; ++r)
        inPool += Holds(3, r) ? 1 : 0;
    EXPECT_EQ(inPool, 4);
}

TEST_F(Keys, SpaceWalksOverEveryWordAndWraps) {
    StartTraining();
    std::vector<TileRef> walk;
    for (int i = 0; i < 5; ++i) {
        Press(Qt::Key_Space);
        walk.push_back(Selection());
        WaitOutGuard();
    }
    // The walk starts from row 0, so the first press gives row 1, the fourth wraps to row 0 and
    // the fifth begins the second round.
    EXPECT_EQ(walk, (std::vector<TileRef>{{3, 1}, {3, 2}, {3, 3}, {3, 0}, {3, 1}}));
}

TEST_F(Keys, EnterAndGConfirmButOnlyWhileTheScreenRuns) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_G}) {
        form_.reset();
        StartTraining();
        Press(key);
        EXPECT_EQ(State(), StateConfirmed);
        // During feedback the keys do nothing.
        const TileRef before = Selection();
        Press(Qt::Key_Space);
        // On a running screen keypad plus would start a new one, so a state that stays confirmed
        // shows that it was ignored.
        Press(Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(Selection(), before);
        EXPECT_EQ(State(), StateConfirmed);
    }
}

TEST_F(Keys, WithTheKeyboardOffOnlyEscapeAndPauseWork) {
    StartTraining([](CProperties& s) { s.Klawiatura = false; });
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_G, Qt::Key_Space, Qt::Key_Down, Qt::Key_Insert}) {
        Press(key);
        // Without this wait the repeat guard, and not the setting, could be what stops the later
        // keys.
        WaitOutGuard();
    }
    EXPECT_EQ(State(), StateRunning);
    EXPECT_EQ(Selection(), (TileRef{3, 0}));
    Press(Qt::Key_Pause);
    EXPECT_EQ(State(), StatePaused);
    // No time has passed since the first Pause, so the repeat guard does not hold this key back.
    Press(Qt::Key_Pause);
    EXPECT_EQ(State(), StateRunning);
    Press(Qt::Key_Escape);
    EXPECT_EQ(State(), StateTrainingEnd);
}

// "N", "T" and the Insert key's second action are mouse commands; Enter is not.
TEST_F(Keys, TheMouseSettingGatesTheBarCommands) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse);
        form_.reset();
        StartTraining([&](CProperties& s) {
            s.Mysz = mouse;
            s.Ekran = false;
        });
        Press(Qt::Key_Insert);
        ASSERT_TRUE(Holds(2, 0));
        WaitOutGuard();
        Press(Qt::Key_Insert); // "TAK" on a slot: back to the top of the pool
        // With the mouse off the second Insert does nothing and the selection stays on the filled
        // slot.
        EXPECT_EQ(Selection(), mouse ? (TileRef{3, 0}) : (TileRef{2, 0}));
        form_->SelectTileAt(2, 0);
        Press(Qt::Key_N); // "NIE": the word back into the pool
        EXPECT_EQ(Holds(2, 0), !mouse);
        form_->SelectTileAt(3, 0);
        Press(Qt::Key_T); // "TAK" on a pool word: into a slot
        WaitOutGuard();
        // True in both passes for different reasons: with the mouse on T places a word again, with
        // it off N never took the word out.
        EXPECT_EQ(Holds(2, 0), true);
        Press(Qt::Key_Return);
        EXPECT_EQ(State(), StateConfirmed);
    }
}

TEST_F(Keys, AAndTabSwitchSidesOnlyOnceDescriptionsAreThere) {
    StartTraining([](CProperties& s) {
        s.Skojarzenia = true;
        s.PojedynczeNazwy = true;
    });
    // With single names no description has been shown yet, so there is no other side to switch to
    // and A leaves the selection in the pool.
    ASSERT_EQ(form_->engine.task.descriptionsPresented, 0);
    Press(Qt::Key_A);
    EXPECT_EQ(Selection(), (TileRef{3, 0}));

    form_.reset();
    StartTraining([](CProperties& s) { s.Skojarzenia = true; });
    Press(Qt::Key_A);
    EXPECT_EQ(Selection(), (TileRef{0, 0}));
    WaitOutGuard();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Selection(), (TileRef{3, 0}));
}

TEST_F(Keys, EscapeDuringTheEndMessageClosesAtOnce) {
    StartTraining();
    Press(Qt::Key_Escape);
    ASSERT_EQ(State(), StateTrainingEnd);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->LInfo->Caption().ToUtf8(), "KONIEC TRENINGU");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(form_->isVisible());
    // Two Escapes still deliver a single record, marked as a user break.
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].UsrBreak, 1);
}

TEST_F(Keys, KeypadPlusStartsANewScreenWithoutARecord) {
    StartTraining();
    const AnsiString before = form_->engine.task.screenPairs[0].first;
    Press(Qt::Key_Plus); // not the keypad's: nothing
    EXPECT_EQ(form_->engine.task.screenPairs[0].first, before);
    Press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NE(form_->engine.task.screenPairs[0].first, before);
    EXPECT_EQ(State(), StateRunning);
    // The abandoned screen leaves no result and does not count towards the block.
    EXPECT_TRUE(form_->engine.TaskResults().empty());
    EXPECT_EQ(form_->engine.ScreensInBlock(), 0);
}

TEST_F(Keys, KeypadStarChoosesThePace) {
    StartTraining([](CProperties& s) { s.Szybkosc = 1; });
    // The answer has to be set before the key, because the choice is asked for and applied while
    // the press is handled.
    dialogs_.SetAnswer(3);
    Press(Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(form_->pace, 3);
    EXPECT_EQ(form_->engine.settings.Szybkosc, 3);
    // The next delay uses it: judging after one tick, not two.
    Press(Qt::Key_Return);
    Tick();
    EXPECT_EQ(State(), StateJudgedDetection);
    // An answer without a choice keeps the pace.
    dialogs_.SetAnswer(0);
    // Set back to running by hand, so that an unchanged pace comes from the empty answer and not
    // from keys being ignored after a verdict.
    form_->engine.task.exerciseState = StateRunning;
    Press(Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(form_->pace, 3);
}

TEST_F(Keys, TheBarsButtonsNeedTheMouse) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse);
        form_.reset();
        StartTraining([&](CProperties& s) { s.Mysz = mouse; });
        // Click requires a visible button, so with the mouse off PTak is still shown but has no
        // effect.
        Click("PTak");
        EXPECT_EQ(Holds(2, 0), mouse);
        if (mouse) {
            WaitOutGuard();
            form_->SelectTileAt(2, 0);
            Click("PNie");
            EXPECT_FALSE(Holds(2, 0));
        }
        Click("PGotowe");
        EXPECT_EQ(State(), mouse ? StateConfirmed : StateRunning);
        // With the mouse off the screen is still running, so there is no verdict to hide the
        // button.
        if (!mouse) continue;
        // Hidden while the verdict shows.
        auto* gotowe = static_cast<QWidget*>(form_->controlPanel)->findChild<QWidget*>("PGotowe");
        EXPECT_FALSE(gotowe->isVisible());
    }
}

// One switch that sends Insert or keypad 0: place the word, ask for the next, and so on.
TEST_F(Keys, OneSwitchRunsAScreenOfSingleNames) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } switches[] = {
        {"Insert", Qt::Key_Insert, Qt::NoModifier},
        {"keypad 0", Qt::Key_0, Qt::KeypadModifier},
    };
    for (const auto& c : switches) {
        SCOPED_TRACE(c.name);
        form_.reset();
        StartTraining([](CProperties& s) {
            s.PojedynczeNazwy = true;
            s.Mysz = true;
        });
        // This reference points into the current form, so it is taken anew in each pass, after the
        // old form has gone.
        const CCwiczenie& task = form_->engine.task;
        EXPECT_EQ(task.namesPresented, 1);
        // Odd presses place the shown word and even ones ask for the next. Four placements and
        // three requests make seven presses; the eighth finds no further name to show, and
        // namesPresented stays at 4.
        for (int press = 0; press < 8; ++press) {
            Press(c.key, c.modifiers);
            WaitOutGuard();
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(Holds(2, k));
            // Words are shown in shuffled order and each takes the first empty slot, so slot k
            // holds shuffled word k.
            EXPECT_EQ(Caption(2, k), task.shuffledWords[k].ToUtf8());
            EXPECT_FALSE(Holds(3, k));
        }
        EXPECT_EQ(task.namesPresented, 4);
        Press(c.key, c.modifiers); // places nothing: every slot is full
        Press(Qt::Key_Return);
        EXPECT_EQ(State(), StateConfirmed);
    }
}

// Content that failed to load leaves no summary panel; the keys must cope.
TEST_F(Keys, PauseAndEscapeWithoutContentHarmNothing) {
    WriteArchive("kot\r\nPOZIOM 1\r\n");
    TTivornMainForm& form = Form();
    ASSERT_TRUE(form.loadFailed);
    ASSERT_EQ(form.infoPanel, nullptr);
    // The handler is called directly with infoPanel null, so getting through both keys without a
    // crash is the main check. Pause must not enter the paused state either.
    for (Word key : {VK_PAUSE, VK_ESCAPE}) {
        Word pressed = key;
        form.FormKeyDown(pressed);
    }
    EXPECT_NE(State(), StatePaused);
}

} // namespace
} // namespace training
