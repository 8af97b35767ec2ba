// SPDX-License-Identifier: GPL-3.0-or-later
// What a person sees, saved as PNG files under the build tree's screenshots/
// folder: the window in each state of a training, on the real demo content.

#include "TrainingFixture.h"

#include "common/EngineProbe.h"
#include "controls/InfoPanel.h"

#include <QPixmap>

namespace training {
namespace {

// Drives the training window through its states with virtual one-second ticks and grabs a picture
// at each stop. The tests place tiles, confirm, and count ticks until the wanted state, so each
// picture belongs to a known moment. One window runs through a whole test, so a failed ASSERT ends
// it and the later pictures are not written.
class Screenshots : public TrainingTest {
protected:
    void SetUp() override {
        Received().clear();
        // The skip returns from SetUp and keeps the test body from running, so a build without the
        // archive does not count as a failure.
        if (!QFile::exists(TIVORN_DEMO_ARCHIVE)) GTEST_SKIP() << "no demo archive built";
        ASSERT_TRUE(QFile::copy(TIVORN_DEMO_ARCHIVE, folder_.filePath("qel_Tivorn.dat")));
        ASSERT_TRUE(QDir().mkpath(TIVORN_SCREENSHOT_DIR));
    }
    void Save(const char* name) {
        const QString path = QString(TIVORN_SCREENSHOT_DIR) + "/" + name + ".png";
        const QPixmap shot = form_->grab();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }
};

TEST_F(Screenshots, DetectionTraining) {
    TTivornMainForm& form = Form();
    form.Show();
    Save("01-instruction");
    // The window is already shown, so the pace and the setting it matches are both set by hand. At
    // pace 1 the instruction lasts six ticks.
    form.pace = 1;
    form.engine.settings.Szybkosc = 1;
    form.engine.settings.CzasReakcji = 1;
    form.engine.settings.InformacjaZmianyPoziomu = true;
    Tick(6);
    ASSERT_EQ(State(), StateRunning);
    const CCwiczenie& task = form.engine.task;
    // Word 0 goes to its own row and word 2 to row 1: one right slot, one wrong, two empty.
    Place(3, task.screenPairs[0].first, 2, 0);
    Place(3, task.screenPairs[2].first, 2, 1);
    Tick(10);
    Save("02-running-screen");

    form.ConfirmScreen();
    ASSERT_EQ(TicksUntil(StateJudgedDetection), 2);
    Save("03-verdict-detection-wrong");
    ASSERT_EQ(TicksUntil(StateCorrectionPrompt), 5);
    Save("04-correction-prompt");
    ASSERT_EQ(TicksUntil(StateRunning), 4);

    const auto pressPause = [&form] {
        Word key = VK_PAUSE;
        form.FormKeyDown(key);
    };
    pressPause();
    Save("05-pause-summary");
    pressPause();
    ASSERT_EQ(State(), StateRunning);

    AnswerCorrectly();
    form.ConfirmScreen();
    ASSERT_EQ(TicksUntil(StateJudgedDetection), 2);
    Save("06-verdict-detection-right");
    ASSERT_EQ(TicksUntil(StateRunning), 6);

    // Nothing placed for a minute: the reaction time runs out.
    ASSERT_GT(TicksUntil(StateReactionTimeOver, 70), 0);
    clock_.Advance(400);
    Save("07-reaction-time-over");
    ASSERT_GT(TicksUntil(StateCorrectShown), 0);
    Save("08-correct-arrangement");
    ASSERT_GT(TicksUntil(StateRunning), 0);

    // Plants the decision for harder tasks directly instead of playing until a level is judged.
    // The message follows the next finished screen.
    EngineProbe(form.engine).SetLevelChange('N');
    AnswerCorrectly();
    form.ConfirmScreen();
    ASSERT_GT(TicksUntil(StateLevelMessage), 0);
    Save("09-level-message");
    ASSERT_GT(TicksUntil(StateRunning), 0);

    Word escape = VK_ESCAPE;
    form.FormKeyDown(escape);
    Save("10-end-of-training");
}

TEST_F(Screenshots, AnalysisWithAssociations) {
    StartTraining([](CProperties& s) {
        s.Szybkosc = 1;
        s.Analiza = true;
        s.Detekcja = false;
        s.Skojarzenia = true;
        s.CzasTreningu = 1;
    });
    const CCwiczenie& task = form_->engine.task;
    // Names and descriptions each get one right tile, one wrong tile and two empty slots, so the
    // verdict picture has all three cases in both columns.
    Place(3, task.screenPairs[0].first, 2, 0);
    Place(3, task.screenPairs[1].first, 2, 2);
    Place(0, task.screenPairs[0].second, 1, 0);
    Place(0, task.screenPairs[3].second, 1, 1);
    Save("11-analysis-running");
    form_->ConfirmScreen();
    ASSERT_EQ(TicksUntil(StateJudgedAnalysis), 2);
    Save("12-verdict-analysis");
    ASSERT_EQ(TicksUntil(StateCorrectionPrompt), 5);
    ASSERT_EQ(TicksUntil(StateRunning), 4);
    Save("13-analysis-after-correction");
    // Passes the one-minute training time, which takes effect once this screen is finished.
    Tick(60);
    AnswerCorrectly();
    form_->ConfirmScreen();
    ASSERT_GT(TicksUntil(StateTrainingTimeOver), 0);
    Save("14-training-time-over");
}

} // namespace
} // namespace training
