// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise state machine, one virtual second at a time.

#include "TrainingFixture.h"

#include "controls/CClock.h"
#include "controls/InfoPanel.h"
#include "engine/TimeLimits.h"
#include "platform/ui/TTimer.h"

namespace training {
namespace {

// Plays the training window second by second and checks the state, the marks on the tiles, the
// messages, the sounds and the recorded results. Most tests follow one path: StartTraining brings
// up a running screen with chosen settings, tiles are placed, ConfirmScreen starts the judging,
// and Tick or TicksUntil moves the virtual time on. The expected tick counts depend on the pace in
// Szybkosc, so a test that counts ticks sets the pace first. Tests with several cases drop the
// window with form_.reset() before each, so no state carries over from one window to the next.
constexpr double kSecond = 1.0 / 86400.0;
// TColor keeps red in the lowest byte and blue in the highest of the three, the reverse of the
// usual RRGGBB order.
constexpr TColor kYellow = 0x03E9FC;
constexpr TColor kGreen = 0x2FB359;
constexpr TColor kRed = 0x0000FF;

using StateMachine = TrainingTest;

// After "GOTOWE", the state after each tick until the next screen runs.
TEST_F(StateMachine, DelaysShrinkWithThePace) {
    // One entry for each tick. Pace 1 needs eight ticks to the next screen, pace 2 five and pace 3
    // four. At pace 1 the first tick still finds the screen confirmed but not judged; at the
    // faster paces it already brings the verdict.
    const struct {
        int pace;
        std::vector<int> states;
    } cases[] = {
        {1,
         {StateConfirmed, StateJudgedDetection, StateJudgedDetection, StateJudgedDetection,
          StateJudgedDetection, StateJudgedDetection, StateBetweenScreens, StateRunning}},
        {2,
         {StateJudgedDetection, StateJudgedDetection, StateJudgedDetection, StateBetweenScreens,
          StateRunning}},
        {3, {StateJudgedDetection, StateJudgedDetection, StateBetweenScreens, StateRunning}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pace);
        form_.reset();
        StartTraining([&](CProperties& s) {
            s.Szybkosc = c.pace;
            s.InformacjaSluchowa = true;
        });
        AnswerCorrectly();
        // A copy, because the engine's task holds the next screen's pairs by the end of the loop
        // and the two are compared then.
        const std::vector<CPara> before(form_->engine.task.screenPairs.begin(),
                                        form_->engine.task.screenPairs.end());
        form_->ConfirmScreen();
        std::vector<int> states;
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            Tick();
            states.push_back(State());
            if (State() == StateJudgedDetection) {
                EXPECT_EQ(Feedback(), "DOBRZE");
                EXPECT_EQ(form_->SDuzaRamka->Pen()->Color(), kGreen);
            }
            if (State() == StateBetweenScreens) {
                EXPECT_FALSE(ColumnsShown());
            }
        }
        EXPECT_EQ(states, c.states);
        // The verdict stands for up to five ticks, yet its sound is played once.
        EXPECT_EQ(Sounds(), std::vector<std::string>{"_ping_dobrze.wav"});
        // The screen went into the block as correct, and a new one is up.
        EXPECT_EQ(form_->engine.TaskResults().size(), 1u);
        // The failed size check above does not stop the test, so an empty list has to be kept from
        // being indexed.
        if (form_->engine.TaskResults().empty()) continue;
        EXPECT_TRUE(form_->engine.TaskResults()[0].correct);
        EXPECT_EQ(form_->engine.TaskResults()[0].corrections, 0);
        EXPECT_TRUE(ColumnsShown());
        EXPECT_NE(form_->engine.task.screenPairs[0].first, before[0].first);
    }
}

TEST_F(StateMachine, WrongScreenWithoutCorrectionsShowsTheArrangement) {
    StartTraining([](CProperties& s) {
        s.Szybkosc = 1;
        // With no corrections allowed, the first wrong verdict leads straight to the right
        // arrangement.
        s.LiczbaPoprawek = 0;
        s.InformacjaSluchowa = true;
    });
    AnswerShifted();
    // Taken before the screen is confirmed, since a new screen with other words is up after the
    // last tick.
    std::vector<std::string> rightWords;
    for (const CPara& pair : form_->engine.task.screenPairs)
        rightWords.push_back(pair.first.ToUtf8());
    form_->ConfirmScreen();
    std::vector<std::string> shown;
    std::vector<std::string> slotWords;
    for (int i = 0; i < 25; ++i) {
        Tick();
        shown.push_back(Feedback());
        // Index 10 lies well inside the span in which the arrangement is shown, which runs from
        // index 7 to 22.
        if (i == 10) {
            // The right words stand in the name slots, the pools are empty.
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(Holds(2, k));
                slotWords.push_back(Caption(2, k));
                EXPECT_FALSE(Holds(3, k));
            }
            EXPECT_EQ(State(), StateCorrectShown);
            EXPECT_TRUE(form_->SDuzaRamka->Visible());
            EXPECT_EQ(form_->SDuzaRamka->Pen()->Color(), kGreen);
        }
    }
    // Index i is what stands after tick i + 1. The first tick shows nothing yet, the next 6 the
    // verdict, then 16 the arrangement, one the gap between screens, and the 25th tick starts the
    // new screen.
    std::vector<std::string> wanted(25, "");
    for (int i = 1; i <= 6; ++i)
        wanted[i] = "ŹLE";
    for (int i = 7; i <= 22; ++i)
        wanted[i] = "PRAWIDŁOWE WYKONANIE";
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(State(), StateRunning);
    // Compared in order, so each word must stand in its own row and not merely be present.
    EXPECT_EQ(slotWords, rightWords);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"_ping_zle.wav", "prawidłowe wykonanie.wav"}));
    ASSERT_EQ(form_->engine.TaskResults().size(), 1u);
    EXPECT_FALSE(form_->engine.TaskResults()[0].correct);
}

// The marks each mode leaves on the screen while the verdict shows.
TEST_F(StateMachine, DetectionJudgesTheScreenAnalysisEverySlot) {
    enum Answer { AllRight, FirstTwoSwapped, LastSlotEmpty, DescriptionMissing };
    // The same wrong answers run through both modes where they can. Detection marks the whole
    // screen with the large frame and leaves the slots bare; analysis frames the slots. In the
    // description case every name is right, so the missing description alone makes the screen
    // wrong.
    const struct {
        const char* name;
        bool analysis;
        bool associations;
        Answer answer;
        bool correct;
        std::vector<TColor> slotFrames; // per name slot: 0 hidden, else the colour shown
        const char* lastSlot;
    } cases[] = {
        {"detection, right", false, false, AllRight, true, {0, 0, 0, 0}, nullptr},
        {"detection, swapped", false, false, FirstTwoSwapped, false, {0, 0, 0, 0}, nullptr},
        {"detection, empty slot", false, false, LastSlotEmpty, false, {0, 0, 0, 0}, nullptr},
        {"detection, description missing",
         false,
         true,
         DescriptionMissing,
         false,
         {0, 0, 0, 0},
         nullptr},
        {"analysis, right", true, false, AllRight, true, {kGreen, kGreen, kGreen, kGreen}, nullptr},
        {"analysis, swapped", true, false, FirstTwoSwapped, false, {kRed, kRed, 0, 0}, nullptr},
        {"analysis, empty slot", true, false, LastSlotEmpty, false, {0, 0, 0, kRed}, "???"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_.reset();
        StartTraining([&](CProperties& s) {
            s.Szybkosc = 3;
            s.Analiza = c.analysis;
            s.Detekcja = !c.analysis;
            s.Skojarzenia = c.associations;
        });
        // A reference to the engine's own task, so screenCorrect below is read after the judging.
        const CCwiczenie& task = form_->engine.task;
        for (int k = 0; k < 4; ++k) {
            if (c.answer == LastSlotEmpty && k == 3) continue;
            // For the swapped answer 1 - k sends word 0 to row 1 and word 1 to row 0; rows 2 and 3
            // stay right.
            const int row = c.answer == FirstTwoSwapped && k < 2 ? 1 - k : k;
            Place(3, task.screenPairs[k].first, 2, row);
            if (c.associations && !(c.answer == DescriptionMissing && k == 3))
                Place(0, task.screenPairs[k].second, 1, k);
        }
        form_->ConfirmScreen();
        // Pace 3 gives the verdict on the first tick, so one tick is enough.
        Tick();
        EXPECT_EQ(State(), c.analysis ? StateJudgedAnalysis : StateJudgedDetection);
        EXPECT_EQ(task.screenCorrect, c.correct);
        EXPECT_EQ(Feedback(), c.correct ? "DOBRZE" : "ŹLE");
        if (!c.analysis) {
            EXPECT_TRUE(form_->SDuzaRamka->Visible());
            EXPECT_EQ(form_->SDuzaRamka->Pen()->Color(), c.correct ? kGreen : kRed);
        }
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            TShape* frame = Frame(2, k);
            // None of the colours used is 0, so 0 can stand for a hidden frame.
            EXPECT_EQ(frame->Visible(), c.slotFrames[k] != 0);
            if (c.slotFrames[k] != 0) {
                EXPECT_EQ(frame->Pen()->Color(), c.slotFrames[k]);
            }
        }
        if (c.lastSlot != nullptr) {
            EXPECT_TRUE(Holds(2, 3));
            EXPECT_EQ(Caption(2, 3), c.lastSlot);
        }
    }
}

TEST_F(StateMachine, AnalysisReturnsOnlyTheWrongWordsForCorrection) {
    StartTraining([](CProperties& s) {
        s.Szybkosc = 3;
        s.Analiza = true;
        s.Detekcja = false;
        s.InformacjaSluchowa = true;
    });
    const CCwiczenie& task = form_->engine.task;
    // Slot 0 right, 1 and 2 swapped, 3 left empty.
    Place(3, task.screenPairs[0].first, 2, 0);
    Place(3, task.screenPairs[1].first, 2, 2);
    Place(3, task.screenPairs[2].first, 2, 1);
    form_->ConfirmScreen();
    // At pace 3 the verdict stands for two ticks and the third brings the prompt, which lasts two
    // more.
    EXPECT_EQ(TicksUntil(StateCorrectionPrompt), 3);
    EXPECT_EQ(Feedback(), "PROSZĘ POPRAWIĆ");
    EXPECT_EQ(Frame(2, 1)->Pen()->Color(), kRed);
    EXPECT_TRUE(Frame(2, 3)->Visible());
    EXPECT_EQ(Caption(2, 3), "???");
    EXPECT_EQ(TicksUntil(StateRunning), 2);
    EXPECT_EQ(Feedback(), "");
    // The right word stays; the wrong ones are back in the pool, the "???" is gone.
    EXPECT_TRUE(Holds(2, 0));
    EXPECT_EQ(Caption(2, 0), task.screenPairs[0].first.ToUtf8());
    EXPECT_FALSE(Holds(2, 1));
    EXPECT_FALSE(Holds(2, 2));
    EXPECT_FALSE(Holds(2, 3));
    int inPool = 0;
    for (int r = 0; r < 4; ++r)
        inPool += Holds(3, r) ? 1 : 0;
    EXPECT_EQ(inPool, 3);
    // One yellow frame: the current tile's.
    int framesShown = 0;
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r)
            if (Frame(g, r)->Visible()) {
                ++framesShown;
                EXPECT_EQ(Frame(g, r)->Pen()->Color(), kYellow);
            }
    EXPECT_EQ(framesShown, 1);
    // After the correction prompt the selection starts again at the first tile of the name pool.
    EXPECT_EQ(form_->currentPanel, form_->tilePanel[3][0]);
    EXPECT_TRUE(form_->currentFrame->Visible());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"_ping_zle.wav", "proszę poprawić.wav"}));

    // Corrected now: right.
    Place(3, task.screenPairs[1].first, 2, 1);
    Place(3, task.screenPairs[2].first, 2, 2);
    Place(3, task.screenPairs[3].first, 2, 3);
    form_->ConfirmScreen();
    Tick();
    EXPECT_TRUE(task.screenCorrect);
}

// The correction prompt of analysis mode keeps the verdict's slot marks and
// selects no tile of its own.
TEST_F(StateMachine, AnalysisMarksStayThroughTheCorrectionPrompt) {
    // The two cases put the mistake in different columns: a missing name marks row 3 of group 2,
    // swapped descriptions mark rows 0 and 1 of group 1.
    const struct {
        const char* name;
        bool associations;
    } cases[] = {{"names only", false}, {"with associations", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_.reset();
        StartTraining([&](CProperties& s) {
            s.Szybkosc = 3;
            s.Analiza = true;
            s.Detekcja = false;
            s.Skojarzenia = c.associations;
        });
        const CCwiczenie& task = form_->engine.task;
        // Every name right; with associations, the first two descriptions swapped,
        // else the last name left out.
        for (int k = 0; k < 4; ++k) {
            if (!c.associations && k == 3) continue;
            Place(3, task.screenPairs[k].first, 2, k);
            if (c.associations) Place(0, task.screenPairs[k].second, 1, k < 2 ? 1 - k : k);
        }
        form_->ConfirmScreen();
        ASSERT_EQ(TicksUntil(StateCorrectionPrompt), 3);
        ASSERT_EQ(Feedback(), "PROSZĘ POPRAWIĆ");
        const int wrongGroup = c.associations ? 1 : 2;
        // All 16 tiles are checked, not just the wrong ones, so a selection frame shown too early
        // would be noticed as well.
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 4; ++r) {
                SCOPED_TRACE(testing::Message() << "tile " << g << ", " << r);
                const bool wrong = g == wrongGroup && (c.associations ? r < 2 : r == 3);
                EXPECT_EQ(Frame(g, r)->Visible(), wrong);
                if (wrong) EXPECT_EQ(Frame(g, r)->Pen()->Color(), kRed);
            }
    }
}

// Each wrong verdict uses a correction; once they are gone the right arrangement
// follows, and the record counts no more corrections than were allowed.
TEST_F(StateMachine, CorrectionsRunOutIntoTheArrangement) {
    StartTraining([](CProperties& s) {
        s.Szybkosc = 2;
        s.LiczbaPoprawek = 2;
    });
    std::vector<int> path;
    // Nothing is placed, so each confirmed screen is empty and therefore wrong. Two attempts end
    // in a new try and the third in the arrangement.
    for (int attempt = 0; attempt < 3; ++attempt) {
        form_->ConfirmScreen();
        // ConfirmScreen has already left StateRunning, so the loop does not end at once. The 40
        // keeps a stuck state from looping forever.
        for (int i = 0; i < 40 && State() != StateRunning && State() != StateCorrectShown; ++i) {
            Tick();
            // Repeated states are folded into one, so the path shows the order of the states and
            // not how long each lasts.
            if (path.empty() || path.back() != State()) path.push_back(State());
        }
        if (State() == StateCorrectShown) break;
    }
    EXPECT_EQ(path,
              (std::vector<int>{StateJudgedDetection, StateCorrectionPrompt, StateRunning,
                                StateJudgedDetection, StateCorrectionPrompt, StateRunning,
                                StateJudgedDetection, StateCorrectRequested, StateCorrectShown}));
    // The running count includes the third wrong verdict, for which no correction was left; the
    // result below records the two that were allowed.
    EXPECT_EQ(form_->engine.task.corrections, 3);
    EXPECT_EQ(TicksUntil(StateRunning), 9);
    ASSERT_EQ(form_->engine.TaskResults().size(), 1u);
    EXPECT_EQ(form_->engine.TaskResults()[0].corrections, 2);
}

TEST_F(StateMachine, OnlyAReactionLimitFeedsTheClocksEachSecond) {
    // Without the limit there is no clock to show it: the ticks leave both alone.
    for (const int minutes : {TimeLimits::kNoLimitMinutes, 3}) {
        SCOPED_TRACE(minutes);
        form_.reset();
        // Read when the window is shown, as the panel's switch would be.
        Form().engine.settings.CzasReakcji = minutes;
        StartTraining();
        Tick(30);
        ASSERT_EQ(State(), 0);
        // With a limit of 3 minutes, 30 of 180 seconds are gone and the clock must be below full.
        // Without a limit it must not have moved.
        EXPECT_EQ(form_->windowClock->Fraction() < 1.0f, minutes != TimeLimits::kNoLimitMinutes);
    }
}

TEST_F(StateMachine, ReactionTimeOverAnimatesTheClockAndEndsWithTheArrangement) {
    StartTraining([](CProperties& s) {
        s.Szybkosc = 1;
        s.CzasReakcji = 1;
        s.InformacjaSluchowa = true;
    });
    ControlPanel* bar = form_->controlPanel;
    // An ASSERT, because the clock is dereferenced further down.
    ASSERT_NE(bar->GetClock(), nullptr);
    Tick(30);
    EXPECT_EQ(State(), StateRunning);
    // 30 of 60 seconds are gone, so half the clock is left; the tolerance allows for about one
    // second.
    EXPECT_NEAR(bar->GetClock()->Fraction(), 0.5, 0.02);
    Tick(29);
    EXPECT_EQ(State(), StateRunning);
    // 60 or 61 seconds into the screen, as the clock's rounding falls.
    EXPECT_LE(TicksUntil(StateReactionTimeOver, 5), 2);
    ASSERT_EQ(State(), StateReactionTimeOver);
    EXPECT_EQ(Feedback(), "MINĄŁ CZAS");
    EXPECT_EQ(form_->engine.task.timeExpired, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"minął czas.wav"});
    // The clock runs from full to empty in one second, 20 ms a step.
    EXPECT_TRUE(form_->TimerOpoznienie->Enabled());
    EXPECT_EQ(form_->TimerOpoznienie->Interval(), 20u);
    // Half of the one-second run: 25 steps of 20 ms.
    clock_.Advance(500);
    EXPECT_NEAR(bar->GetClock()->Fraction(), 0.5, 0.03);
    // 1020 ms in all, one step past the full second, so that the last step has surely been made
    // and the timer has stopped itself.
    clock_.Advance(520);
    EXPECT_FLOAT_EQ(bar->GetClock()->Fraction(), 0.0f);
    EXPECT_FALSE(form_->TimerOpoznienie->Enabled());
    // Three ticks of "MINĄŁ CZAS" at pace 1, then the arrangement.
    EXPECT_EQ(TicksUntil(StateCorrectShown), 3);
    EXPECT_EQ(Feedback(), "PRAWIDŁOWE WYKONANIE");
    // The same timer now serves the arrangement with a slower step.
    EXPECT_EQ(form_->TimerOpoznienie->Interval(), 200u);
    // Sixteen ticks of the arrangement at pace 1 and one between the screens.
    EXPECT_EQ(TicksUntil(StateRunning), 17);
    ASSERT_EQ(form_->engine.TaskResults().size(), 1u);
    EXPECT_EQ(form_->engine.TaskResults()[0].timeExpired, 1);
    EXPECT_FALSE(form_->engine.TaskResults()[0].correct);
}

TEST_F(StateMachine, TheCorrectionPromptRestartsTheReactionTime) {
    StartTraining([](CProperties& s) {
        s.Szybkosc = 3;
        s.CzasReakcji = 1;
    });
    // 50 ticks here, 3 to the prompt and 2 of prompt make 55 seconds, just short of the one-minute
    // limit.
    Tick(50);
    form_->ConfirmScreen();
    EXPECT_EQ(TicksUntil(StateCorrectionPrompt), 3);
    EXPECT_EQ(TicksUntil(StateRunning), 2);
    // 113 seconds since the screen began, 58 since the prompt ended: the limit
    // counts from the prompt (and not the time the prompt was shown).
    Tick(58);
    // Fails if the limit still counts from the start of the screen, which would have run out long
    // before.
    EXPECT_EQ(State(), StateRunning);
    const int toTimeOut = TicksUntil(StateReactionTimeOver, 10);
    // 58 and 2 or 3 more put the time-out at 60 or 61 seconds after the prompt.
    EXPECT_GE(toTimeOut, 2);
    EXPECT_LE(toTimeOut, 3);
    // Corrections were left, yet the time-out ends with the arrangement.
    EXPECT_EQ(TicksUntil(StateCorrectShown), 6);
}

TEST_F(StateMachine, ReactionTimeSwitchedOffNeverRunsOut) {
    StartTraining([](CProperties& s) { s.CzasReakcji = TimeLimits::kNoLimitMinutes; });
    // Three hours at one tick a second. The training time cannot end the state in between, because
    // it takes effect after a screen is finished, and this one is not confirmed.
    Tick(3 * 3600);
    EXPECT_EQ(State(), StateRunning);
}

// The screen in progress when the training time runs out still finishes; then
// "MINĄŁ CZAS TRENINGU" shows and the window closes. That screen is not recorded.
TEST_F(StateMachine, TrainingTimeRunningOutMidScreen) {
    // The same run closes the window in two ways: by waiting the message out and by pressing
    // Escape.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        form_.reset();
        // Each case expects exactly one record, so the one from the case before has to go.
        Received().clear();
        StartTraining([](CProperties& s) {
            s.Szybkosc = 3;
            s.CzasTreningu = 1;
            s.CzasReakcji = TimeLimits::kNoLimitMinutes;
        });
        // Ten seconds past the one minute of training, and the screen is still open.
        Tick(70);
        EXPECT_EQ(State(), StateRunning);
        // Confirmed empty, so it is wrong: the correction is still granted although the time is
        // over.
        form_->ConfirmScreen();
        EXPECT_EQ(TicksUntil(StateCorrectionPrompt), 3);
        EXPECT_EQ(TicksUntil(StateRunning), 2);
        AnswerCorrectly();
        form_->ConfirmScreen();
        // On the fourth tick, when the next screen would otherwise start at pace 3, the closing
        // message takes its place.
        EXPECT_EQ(TicksUntil(StateTrainingTimeOver), 4);
        EXPECT_TRUE(form_->trainingOver);
        EXPECT_EQ(form_->LInfo->Caption().ToUtf8(), "MINĄŁ CZAS TRENINGU");
        EXPECT_FALSE(ColumnsShown());
        // Keys do nothing now, except Escape, which closes at once.
        for (Word pressed : {VK_PAUSE, VK_RETURN, VK_ADD}) {
            Word key = pressed;
            form_->FormKeyDown(key);
        }
        EXPECT_EQ(State(), StateTrainingTimeOver);
        if (escape) {
            Word key = VK_ESCAPE;
            form_->FormKeyDown(key);
        } else {
            // The message holds for two ticks and the third closes the window.
            Tick(2);
            EXPECT_TRUE(form_->isVisible());
            Tick();
        }
        EXPECT_FALSE(form_->isVisible());
        ASSERT_EQ(Received().size(), 1u);
        EXPECT_EQ(Received()[0].Total, 0);
        // The record tells the two ways apart: a training that simply ran out is not counted as
        // broken off by the user.
        EXPECT_EQ(Received()[0].UsrBreak, escape ? 1 : 0);
    }
}

// 8 words a level, all answers right: the level is judged when its pool runs dry
// while a screen is drawn, and the decision is announced after that screen.
TEST_F(StateMachine, LevelMessagesFollowTheSetting) {
    for (bool inform : {true, false}) {
        SCOPED_TRACE(inform);
        form_.reset();
        // Written while no window exists and before StartTraining, so the new window works on this
        // small archive.
        WriteArchive(Descriptor(2, 8));
        StartTraining([&](CProperties& s) {
            s.Szybkosc = 2;
            s.Poziom = 0;
            s.InformacjaZmianyPoziomu = inform;
        });
        int messageAfter = 0;
        int decidedAt = 0;
        for (int screen = 1; screen <= 7 && messageAfter == 0; ++screen) {
            // Read before the answer is given, so a change seen here was made while the current
            // screen was being drawn.
            if (decidedAt == 0 && form_->engine.settings.Poziom == 1) decidedAt = screen;
            AnswerCorrectly();
            form_->ConfirmScreen();
            for (int i = 0; i < 20 && State() != StateRunning; ++i) {
                Tick();
                if (State() == StateLevelMessage && messageAfter == 0) {
                    messageAfter = screen;
                    EXPECT_EQ(form_->LInfo->Caption().ToUtf8(),
                              "Następne zadania będą trudniejsze.");
                    EXPECT_FALSE(ColumnsShown());
                    // Showing the message uses the decision up; a decision that stayed would
                    // announce itself again.
                    EXPECT_EQ(form_->engine.LevelChange(), 0);
                    // Leaves the state at StateRunning, which also ends the loop around it.
                    EXPECT_EQ(TicksUntil(StateRunning), 4);
                }
            }
            // The screen after whose drawing the level changed has been played to its end. With
            // messages off this is what stops the loop, since messageAfter stays 0.
            if (decidedAt != 0) break;
        }
        // The draw decides when the level pool runs dry: the fourth or fifth screen.
        EXPECT_GE(decidedAt, 4);
        EXPECT_LE(decidedAt, 5);
        EXPECT_EQ(messageAfter, inform ? decidedAt : 0);
        EXPECT_EQ(form_->engine.settings.Poziom, 1);
        if (!inform) {
            // With messages off nothing picks the decision up, so it is still there although the
            // level has already changed.
            EXPECT_EQ(form_->engine.LevelChange(), 'N');
        }
    }
}

// 'C' stays with similar tasks, 'N' announces harder ones and 'P' easier ones. Another letter
// gives an empty text.
TEST_F(StateMachine, LevelMessageTexts) {
    EXPECT_EQ(TTivornMainForm::LevelMessage('C').ToUtf8(), "Proszę poćwiczyć podobne zadania.");
    EXPECT_EQ(TTivornMainForm::LevelMessage('N').ToUtf8(), "Następne zadania będą trudniejsze.");
    EXPECT_EQ(TTivornMainForm::LevelMessage('P').ToUtf8(), "Następne zadania będą łatwiejsze.");
    EXPECT_TRUE(TTivornMainForm::LevelMessage('X').IsEmpty());
}

TEST_F(StateMachine, PauseStopsTheClocksAndShowsTheSummary) {
    StartTraining([](CProperties& s) {
        s.Szybkosc = 3;
        s.CzasReakcji = 1;
        s.Poziom = 0;
    });
    // One finished screen first, so the summary has something to show.
    AnswerCorrectly();
    form_->ConfirmScreen();
    ASSERT_EQ(TicksUntil(StateRunning), 4);
    // 20 of the 60 seconds of reaction time are used before the pause.
    Tick(20);
    const auto pressPause = [this] {
        Word key = VK_PAUSE;
        form_->FormKeyDown(key);
    };
    pressPause();
    ASSERT_EQ(State(), StatePaused);
    EXPECT_EQ(form_->LInfo->Caption().ToUtf8(), "PAUZA");
    EXPECT_FALSE(ColumnsShown());
    ASSERT_TRUE(form_->infoPanel->Visible());
    EXPECT_EQ(form_->infoPanel->ValueLabel(InfoPanel::CorrectValue)->Caption().ToUtf8(), "1");
    // Poziom counts from 0 and the summary from 1, so level 0 is shown as 1.
    EXPECT_EQ(form_->infoPanel->ValueLabel(InfoPanel::LevelStopValue)->Caption().ToUtf8(), "1");
    // Paused far longer than the reaction time: it does not run out.
    Tick(300);
    EXPECT_EQ(State(), StatePaused);
    pressPause();
    EXPECT_EQ(State(), StateRunning);
    EXPECT_TRUE(ColumnsShown());
    EXPECT_FALSE(form_->infoPanel->Visible());
    // Times are kept in days, so the 300 paused ticks come to 300 / 86400.
    EXPECT_NEAR(form_->engine.TrainingPauseTime(), 300 * kSecond, 1e-9);
    // 20 seconds before the pause and 30 after it make 50, inside the limit. If the pause counted,
    // it would be 350 and the time would have run out.
    Tick(30);
    EXPECT_EQ(State(), StateRunning);
    AnswerCorrectly();
    form_->ConfirmScreen();
    ASSERT_EQ(TicksUntil(StateRunning), 4);
    ASSERT_EQ(form_->engine.TaskResults().size(), 2u);
    EXPECT_EQ(form_->engine.TaskResults()[1].pauseCount, 1);
    // 300 seconds of pause and the 4 ticks of feedback after this screen are both left out of its
    // working time.
    EXPECT_NEAR(form_->engine.TaskResults()[1].excludedTime, 304 * kSecond, 1e-9);

    // Pause acts only on a running screen.
    form_->ConfirmScreen();
    pressPause();
    EXPECT_EQ(State(), StateConfirmed);
}

TEST_F(StateMachine, FeedbackCanBeSwitchedOff) {
    const struct {
        bool visual;
        bool sound;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        // The trace shows the two switches as digits: "10" is visual on and sound off.
        SCOPED_TRACE(std::to_string(c.visual) + std::to_string(c.sound));
        form_.reset();
        StartTraining([&](CProperties& s) {
            s.Szybkosc = 3;
            s.InformacjaWzrokowa = c.visual;
            s.InformacjaSluchowa = c.sound;
        });
        // Nothing was placed, so the screen is wrong and both the verdict and the correction
        // prompt come up.
        form_->ConfirmScreen();
        Tick();
        EXPECT_EQ(Feedback(), c.visual ? "ŹLE" : "");
        // One tick of the three that lead to the prompt at pace 3 is already spent.
        EXPECT_EQ(TicksUntil(StateCorrectionPrompt), 2);
        // The correction prompt is shown in any case; it is heard only with sound on.
        EXPECT_EQ(Feedback(), "PROSZĘ POPRAWIĆ");
        std::vector<std::string> sounds;
        if (c.sound) sounds = {"_ping_zle.wav", "proszę poprawić.wav"};
        EXPECT_EQ(Sounds(), sounds);
    }
}

TEST_F(StateMachine, EscapeEndsTheTrainingAfterTheMessage) {
    StartTraining([](CProperties& s) { s.Szybkosc = 2; });
    Word escape = VK_ESCAPE;
    form_->FormKeyDown(escape);
    EXPECT_EQ(State(), StateTrainingEnd);
    EXPECT_EQ(form_->LInfo->Caption().ToUtf8(), "KONIEC TRENINGU");
    EXPECT_FALSE(ColumnsShown());
    // At pace 2 the closing message stands through three ticks and the fourth closes the window.
    Tick(3);
    EXPECT_TRUE(form_->isVisible());
    Tick();
    EXPECT_FALSE(form_->isVisible());
    ASSERT_EQ(Received().size(), 1u);
    // Escape marks the record as ended by the user, and the log line carries the same mark.
    EXPECT_EQ(Received()[0].UsrBreak, 1);
    EXPECT_TRUE(TodaysLog().contains("UsrBreak=1;"));
}

} // namespace
} // namespace training
