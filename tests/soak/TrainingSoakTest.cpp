// SPDX-License-Identifier: GPL-3.0-or-later
// A day of training through the module's exports, on a virtual clock: a seeded
// stream of keys, clicks, pauses and waits drives the exercise window for
// TIVORN_SOAK_HOURS virtual hours (1 unless set; the full run takes 23). After
// every screen: nothing was shown as an exception, the live controls are back
// to their figure and every record holds its invariants. At the end every
// record received agrees with the day's log.

#include "SoakLog.h"

#include "common/HostObjects.h"
#include "common/TrainingSandbox.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "host/module/ModuleLibrary.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TPanel.h"
#include "screen/TTivornMainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kMsPerDay = 86400.0 * 1000.0;

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct Delivery {
    TRN_RESULTS record;
    std::string props;
};

std::vector<Delivery>& Deliveries() {
    static std::vector<Delivery> deliveries;
    return deliveries;
}

void Collect(TRN_RESULTS& results) {
    // The texts are the module's and valid only during the call.
    Deliveries().push_back({results, results.Props ? results.Props : ""});
    Deliveries().back().record.Props = nullptr;
    Deliveries().back().record.Script = nullptr;
}

/// The invariants every result record keeps; empty when they hold.
std::string RecordProblem(const TRN_RESULTS& r, bool training) {
    std::ostringstream out;
    if (r.Total != r.Correct + r.Incorrect)
        out << "Total " << r.Total << " != Correct " << r.Correct << " + Incorrect " << r.Incorrect
            << "; ";
    if (r.Correct < 0 || r.Correct > r.Total)
        out << "Correct " << r.Correct << " outside 0..Total; ";
    const bool noTimedTask = r.TimeExp == r.Total;
    if (!(r.MinTime <= r.MaxTime || (training && r.MinTime == 1.0f) ||
          (noTimedTask && r.MinTime == 60.0f && r.MaxTime == 0.0f)))
        out << "MinTime " << r.MinTime << " > MaxTime " << r.MaxTime << "; ";
    if (r.Total > 0 || !training) {
        if (r.LevelStart < 1 || r.LevelStart > 22) out << "LevelStart " << r.LevelStart << "; ";
        if (r.LevelStop < 1 || r.LevelStop > 22) out << "LevelStop " << r.LevelStop << "; ";
    }
    return out.str();
}

/// What the log writer makes of a text: "; " becomes ";", the module name part goes.
std::string AsLogged(const std::string& text) {
    return AnsiString(text).Replaced("; ", ";").Replaced("Tivorn", "", true).Bytes();
}

/// Drives one shown exercise window from inside its modal loop, one step per
/// zero timer: a key, a click, a pause or a wait on the virtual clock.
class SoakDriver {
public:
    SoakDriver(VirtualClock& clock, std::mt19937& random, ScopedDialogAnswerer& dialogs,
               RecordingSoundSink& sink, TTivornMainForm* form, TDateTime stopAt)
        : clock_(clock), random_(random), dialogs_(dialogs), sink_(sink), form_(form),
          stopAt_(stopAt) {}

    void Step() {
        if (!form_->isVisible()) return;
        if (clock_.Now().Val >= stopAt_.Val) {
            // Past the day: end it as a user would, then let the close run.
            if (!escapeSent_) {
                escapeSent_ = true;
                QTest::keyClick(form_, Qt::Key_Escape);
            }
            Advance(1000);
            return;
        }
        // Pauses are rare: their time is added to the training's.
        const unsigned roll = Roll(1000);
        if (roll < 550)
            Advance(100 + static_cast<int>(Roll(900)));
        else if (roll < 800)
            PressKey();
        else if (roll < 997)
            ClickSomewhere();
        else
            TakePause();
    }

    const std::vector<std::string>& Problems() const { return problems_; }
    int Screens() const { return screens_; }
    int Steps() const { return steps_; }

private:
    unsigned Roll(unsigned n) { return static_cast<unsigned>(random_() % n); }

    void Advance(int ms) {
        ++steps_;
        while (ms > 0 && form_->isVisible()) {
            const int step = std::min(ms, 1000);
            clock_.Advance(step);
            ms -= step;
            Observe();
        }
    }

    void PressKey() {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const Key keys[] = {
            {Qt::Key_Backspace, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_Return, {}},
            {Qt::Key_G, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_Space, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Insert, {}},
            {Qt::Key_Insert, {}},
            {Qt::Key_0, Qt::KeypadModifier},
            {Qt::Key_A, {}},
            {Qt::Key_Tab, {}},
            {Qt::Key_N, {}},
            {Qt::Key_T, {}},
            {Qt::Key_Asterisk, Qt::KeypadModifier},
            {Qt::Key_Plus, Qt::KeypadModifier},
            {Qt::Key_X, {}},
        };
        const Key& k = keys[Roll(sizeof keys / sizeof keys[0])];
        QTest::keyClick(form_, k.key, k.modifiers);
        Observe();
        // The repeat guard lets a command through every 200 ms.
        Advance(200 + static_cast<int>(Roll(300)));
    }

    void ClickSomewhere() {
        std::vector<QWidget*> shown;
        for (QWidget* w : form_->findChildren<QWidget*>())
            if (w->isVisible() && w->width() > 0 && w->height() > 0) shown.push_back(w);
        if (shown.empty()) return;
        QWidget* target = shown[Roll(static_cast<unsigned>(shown.size()))];
        const QPoint at(static_cast<int>(Roll(static_cast<unsigned>(target->width()))),
                        static_cast<int>(Roll(static_cast<unsigned>(target->height()))));
        QTest::mouseClick(target, Roll(8) == 0 ? Qt::RightButton : Qt::LeftButton, {}, at);
        Observe();
        Advance(200 + static_cast<int>(Roll(300)));
    }

    /// Pause takes effect only while a screen runs; a pause is always ended.
    void TakePause() {
        if (form_->engine.task.exerciseState != StateRunning) return;
        QTest::keyClick(form_, Qt::Key_Pause);
        Observe();
        Advance(1000 * (1 + static_cast<int>(Roll(60))));
        if (form_->isVisible() && form_->engine.task.exerciseState == StatePaused)
            QTest::keyClick(form_, Qt::Key_Pause);
        Observe();
    }

    int Finished() const {
        int finished = static_cast<int>(form_->engine.TaskResults().size());
        for (const TRN_RESULTS& block : form_->engine.BlockResults())
            finished += block.Total;
        return finished;
    }

    void Problem(const std::string& what) {
        if (problems_.size() < 20)
            problems_.push_back("at " + TimeToStr(clock_.Now()).ToUtf8() + " after " +
                                std::to_string(screens_) + " screens: " + what);
        // One fault is enough to look at: end the training.
        if (!escapeSent_) {
            escapeSent_ = true;
            stopAt_ = clock_.Now();
        }
    }

    void Observe() {
        if (!form_->isVisible()) return;
        for (const DialogRequest& request : dialogs_.Requests())
            if (request.kind != DialogRequest::OwnForm) Problem("shown: " + request.text.ToUtf8());
        dialogs_.Clear();

        const int finished = Finished();
        if (finished != finished_) {
            finished_ = finished;
            ++screens_;
            screenEnded_ = true;
            CheckRecords();
            sink_.ClearCalls();
        }
        if (form_->engine.task.exerciseState == StateRunning && screenEnded_) {
            screenEnded_ = false;
            CheckControls();
        }
    }

    void CheckRecords() {
        const CTivorn& engine = form_->engine;
        for (const TRN_RESULTS& block : engine.BlockResults())
            if (const std::string p = RecordProblem(block, false); !p.empty())
                Problem("block record: " + p);
        if (const std::string p = RecordProblem(engine.Results(), true); !p.empty())
            Problem("training record: " + p);
        for (const CWyniki& task : engine.TaskResults())
            if (task.level < 1 || task.level > 22)
                Problem("screen record at level " + std::to_string(task.level));
    }

    /// Every widget of the process and every object of the window, at the start
    /// of a screen.
    void CheckControls() {
        const int widgets = static_cast<int>(QApplication::allWidgets().size());
        const int objects = static_cast<int>(form_->findChildren<QObject*>().size());
        if (widgets_ < 0) {
            widgets_ = widgets;
            objects_ = objects;
            return;
        }
        if (widgets != widgets_ || objects != objects_)
            Problem("live controls " + std::to_string(widgets) + " widgets, " +
                    std::to_string(objects) + " objects; at the first screen " +
                    std::to_string(widgets_) + ", " + std::to_string(objects_));
    }

    VirtualClock& clock_;
    std::mt19937& random_;
    ScopedDialogAnswerer& dialogs_;
    RecordingSoundSink& sink_;
    TTivornMainForm* form_;
    TDateTime stopAt_;
    bool escapeSent_ = false;
    bool screenEnded_ = true;
    int finished_ = 0;
    int screens_ = 0;
    int steps_ = 0;
    int widgets_ = -1;
    int objects_ = -1;
    std::vector<std::string> problems_;
};

class TrainingSoak : public testing::Test, protected TrainingSandbox {
protected:
    TrainingSoak() : TrainingSandbox(EncodeDate(2026, 3, 10) + EncodeTime(9, 0, 0, 0)) {}

    void SetUp() override {
        Deliveries().clear();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QFile::copy(TIVORN_DEMO_ARCHIVE, folder_.filePath("qel_Tivorn.dat")));
        // The pace dialog is the one dialog a training may open: answer a pace.
        dialogs_.SetResponder([this](const DialogRequest& request) {
            return request.kind == DialogRequest::OwnForm ? 1 + static_cast<int>(random_() % 3)
                                                          : mrOk;
        });
        QString error;
        ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    }
    void TearDown() override {
        if (module_.IsLoaded()) module_.Exports().finalizeScriptForms();
        module_.Unload();
    }

    /// The panel as a user would set it before a training.
    void Configure(int hours) {
        TPanel* panel = module_.Exports().getPanelAddress();
        ASSERT_NE(panel, nullptr);
        auto* widget = static_cast<QWidget*>(panel);
        auto* limit = widget->findChild<QCheckBox*>("TivornCkCzasTreningu");
        auto* minutes = widget->findChild<QLineEdit*>("TivornECzasTreningu");
        auto* lower = widget->findChild<QLineEdit*>("TivornEPoziomNizszy");
        auto* reaction = widget->findChild<QLineEdit*>("TivornECzasReakcji");
        auto* reactionLimit = widget->findChild<QCheckBox*>("TivornCkCzasReakcji");
        ASSERT_TRUE(limit && minutes && lower && reaction && reactionLimit);
        // One hour is the longest limit; without a limit a training lasts 23 hours.
        limit->setChecked(hours < 23);
        minutes->setText("60");
        // Random answers are rarely right: without a lower threshold the level
        // never falls off the bottom, so the training runs its whole time.
        lower->setText("0");
        // A screen left alone ends when its minute is up.
        reactionLimit->setChecked(true);
        reaction->setText("1");
    }

    std::mt19937 random_{static_cast<unsigned>(EnvInt("TIVORN_SOAK_SEED", 20261223))};
    HostObjects host_;
    ModuleLibrary module_{TIVORN_MODULE_PATH};
};

TEST_F(TrainingSoak, VirtualDayOfTrainingKeepsEveryInvariant) {
    const int hours = EnvInt("TIVORN_SOAK_HOURS", 1);
    const ModuleExports& exports = module_.Exports();
    ASSERT_EQ(exports.initializeScriptForms(&host_.application, &host_.screen), 0);
    exports.setCallbackFunction(&Collect);

    const TDateTime start = clock_.Now();
    const TDateTime end = start.Val + hours / 24.0;
    int trainings = 0, screens = 0, steps = 0;
    // A training that ends early (the level cannot move) is followed by the next.
    while (clock_.Now().Val < end.Val && trainings < 50) {
        Configure(hours);
        TTivornMainForm* form = exports.getExerFormAddress();
        ASSERT_NE(form, nullptr);
        // Keys, clicks and pauses: the training's own time plus its pauses, and
        // a margin, before the driver ends it.
        SoakDriver driver(clock_, random_, dialogs_, sink_, form,
                          clock_.Now().Val + (hours + 6) / 24.0);
        QTimer pump;
        QObject::connect(&pump, &QTimer::timeout, [&driver] { driver.Step(); });
        pump.start(0);
        const std::size_t before = Deliveries().size();
        EXPECT_EQ(exports.showExerForm(7, 8), 0);
        pump.stop();
        ++trainings;
        screens += driver.Screens();
        steps += driver.Steps();
        for (const std::string& problem : driver.Problems())
            ADD_FAILURE() << "training " << trainings << " " << problem;
        ASSERT_TRUE(driver.Problems().empty());
        ASSERT_EQ(Deliveries().size(), before + 1) << "one record per training";
        const TRN_RESULTS& record = Deliveries().back().record;
        EXPECT_EQ(RecordProblem(record, true), "") << "training " << trainings;
        EXPECT_EQ(record.HostParam1, 7);
        EXPECT_EQ(record.HostParam2, 8);
        EXPECT_TRUE(form->engine.BlockResults().empty() && form->engine.TaskResults().empty());
    }
    std::printf("soak: %d virtual hours, %d trainings, %d screens, %d steps, ended %s\n", hours,
                trainings, screens, steps,
                (DateToStr(clock_.Now()) + " " + TimeToStr(clock_.Now())).ToUtf8().c_str());
    EXPECT_GE(clock_.Now().Val, end.Val);

    // The records received and the daily logs tell the same story.
    const SoakLog log = SoakLog::Read(LogFolder(TivornNames::kLog));
    EXPECT_TRUE(log.strayLines.empty()) << log.strayLines.front();
    EXPECT_TRUE(log.pending.empty()) << "blocks logged after the last closing record";
    ASSERT_EQ(log.closings.size(), Deliveries().size());
    for (std::size_t i = 0; i < log.closings.size(); ++i) {
        const SoakLog::Closing& c = log.closings[i];
        const TRN_RESULTS& r = Deliveries()[i].record;
        SCOPED_TRACE("training " + std::to_string(i + 1));
        EXPECT_EQ(c.screens, r.Total);
        EXPECT_EQ(c.workTime, TimeToStr(r.WorkTime).ToUtf8());
        EXPECT_EQ(c.percent, r.Percent == 99.0 ? "99" : "0");
        EXPECT_EQ(c.userBreak, r.UsrBreak ? "1" : "0");
        EXPECT_EQ(c.props, AsLogged(Deliveries()[i].props));
        int total = 0, correct = 0, incorrect = 0, timeExp = 0, levelStart = 100;
        for (const SoakLog::Block& b : c.blocks) {
            total += b.total;
            correct += b.correct;
            incorrect += b.incorrect;
            timeExp += b.timeExp;
            levelStart = std::min(levelStart, b.levelStart);
        }
        EXPECT_EQ(total, r.Total);
        EXPECT_EQ(correct, r.Correct);
        EXPECT_EQ(incorrect, r.Incorrect);
        EXPECT_EQ(timeExp, r.TimeExp);
        if (!c.blocks.empty()) {
            EXPECT_EQ(levelStart, r.LevelStart);
            EXPECT_EQ(c.blocks.back().levelStop, r.LevelStop);
        } else {
            // No block: still the reset value, or the start level a pause's summary put there.
            EXPECT_TRUE(r.LevelStart == 100 || (r.LevelStart >= 1 && r.LevelStart <= 22))
                << r.LevelStart;
        }
    }
}

} // namespace
