// SPDX-License-Identifier: GPL-3.0-or-later
// Whole trainings as a host runs them: the built module loaded with dlopen and
// driven through its exports, keys sent to its window, and time moved on the
// host's virtual clock, which the module follows.

#include "common/ArchiveWriter.h"
#include "common/HostObjects.h"
#include "common/TestMedia.h"
#include "common/TrainingSandbox.h"
#include "host/module/ModuleLibrary.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPanel.h"
#include "screen/TTivornMainForm.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kSecond = 1.0 / 86400.0;

std::vector<TRN_RESULTS> received;
std::vector<std::string> receivedProps;

void Collect(TRN_RESULTS& results) {
    received.push_back(results);
    receivedProps.emplace_back(results.Props != nullptr ? results.Props : "");
}

std::string Descriptor(int count) {
    std::string text = "POZIOM 1\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string word = "w" + std::to_string(i);
        text += "A o_" + word + " " + word + "\r\n";
    }
    return text;
}

class EndToEnd : public testing::Test, protected TrainingSandbox {
protected:
    EndToEnd() : TrainingSandbox(start_) {}

    void SetUp() override {
        received.clear();
        receivedProps.clear();
        QString error;
        ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    }
    void TearDown() override {
        if (module_.IsLoaded()) exports().finalizeScriptForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module_.Unload();
    }

    const ModuleExports& exports() const { return module_.Exports(); }

    void Initialise(int items) {
        ASSERT_TRUE(ArchiveWriter()
                        .Add("qel_Tivorn.txt", Descriptor(items))
                        .Add("_ping_zle.wav", MakeWave(100))
                        .WriteTo(Path("qel_Tivorn.dat")));
        ASSERT_EQ(exports().initializeScriptForms(&host_.application, &host_.screen), 0);
        ASSERT_EQ(exports().setCallbackFunction(&Collect), 0);
    }

    /// A settings control of the embedded panel, found as a host finds it.
    QWidget* PanelControl(const char* name) {
        auto* panel = static_cast<QWidget*>(exports().getPanelAddress());
        return panel != nullptr ? panel->findChild<QWidget*>(name) : nullptr;
    }
    void SetEdit(const char* name, const char* text) {
        QWidget* widget = PanelControl(name);
        ASSERT_NE(widget, nullptr) << name;
        auto* edit = static_cast<TEdit*>(static_cast<QLineEdit*>(widget));
        ASSERT_EQ(edit->ClassName(), "TEdit");
        edit->SetText(text);
    }

    /// Runs one training: every second of virtual time it presses `key` (while
    /// `keyUntil` seconds have not passed), then `finalKey` once at `finalAt`.
    /// Gives up (closing the window) after `limit` seconds.
    int Train(Qt::Key key, int keyUntil, Qt::Key finalKey = Qt::Key_unknown, int finalAt = -1,
              int limit = 3000) {
        seconds_ = 0;
        gaveUp_ = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* window = static_cast<QWidget*>(exports().getExerFormAddress());
            if (window == nullptr || !window->isVisible()) return;
            if (seconds_ >= limit) {
                gaveUp_ = true;
                window->close();
                return;
            }
            if (seconds_ == finalAt)
                QTest::keyClick(window, finalKey);
            else if (seconds_ < keyUntil)
                QTest::keyClick(window, key);
            clock_.Advance(1000);
            ++seconds_;
        });
        driver.start(0);
        return exports().showExerForm(5, 6);
    }

    QByteArray TodaysLog() const {
        const QString name = QDate(2026, 12, 22).toString("dd.MM.yyyy") + ".log";
        QFile log(folder_.filePath("Log/qel_Tivorn/" + name));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    /// Checks what every all-wrong training (nothing placed, Enter pressed) gives.
    void ExpectAllWrong(const TRN_RESULTS& r) {
        EXPECT_EQ(r.HostParam1, 5);
        EXPECT_EQ(r.HostParam2, 6);
        EXPECT_EQ(r.Correct, 0);
        EXPECT_EQ(r.Incorrect, r.Total);
        // Three wrong verdicts a screen, two of them corrections.
        EXPECT_EQ(r.Corrections, 2 * r.Total);
        EXPECT_EQ(r.TimeExp, 0);
        EXPECT_EQ(r.LevelStart, 1);
        EXPECT_EQ(r.LevelStop, 1);
        EXPECT_NEAR(r.Score, -100.0 / 1.4, 1e-3);
        EXPECT_EQ(r.AvgTime, 0.0f);
        EXPECT_LE(r.MinTime, r.MaxTime);
        EXPECT_EQ(r.PauseTime, 0.0);
        EXPECT_EQ(r.Pauses, 0);
        EXPECT_DOUBLE_EQ(r.StartTime, start_.Val);
    }

    static inline const TDateTime start_ = EncodeDate(2026, 12, 22) + EncodeTime(9, 0, 0, 0);
    HostObjects host_;
    ModuleLibrary module_{TIVORN_MODULE_PATH};
    int seconds_ = 0;
    bool gaveUp_ = false;
};

TEST_F(EndToEnd, TrainingEndedByTheTrainingTime) {
    Initialise(200);
    SetEdit("TivornECzasTreningu", "5");
    EXPECT_EQ(Train(Qt::Key_Return, 100000), 0);
    EXPECT_FALSE(gaveUp_);
    ASSERT_EQ(received.size(), 1u);
    const TRN_RESULTS& r = received[0];
    ExpectAllWrong(r);
    EXPECT_GE(r.Total, 5);
    EXPECT_EQ(r.Percent, 99.0);
    EXPECT_EQ(r.UsrBreak, 0);
    // Five minutes, the last screen finished, then the message.
    EXPECT_GE(r.WorkTime, 300 * kSecond);
    EXPECT_LT(r.WorkTime, 360 * kSecond);
    EXPECT_NEAR(r.WorkTime, seconds_ * kSecond, 1.5 * kSecond);
    EXPECT_NE(receivedProps[0].find("TivornECzasTreningu=5; "), std::string::npos);
    EXPECT_NE(receivedProps[0].find("TivornCBSzybkosc=normalne; "), std::string::npos);

    const QByteArray log = TodaysLog();
    EXPECT_TRUE(log.contains("CzasTreningu=5;")) << log.toStdString();
    EXPECT_TRUE(log.contains(("Ekranow=" + std::to_string(r.Total) + ";").c_str()));
    EXPECT_TRUE(log.contains("Percent=99;UsrBreak=0;")) << log.toStdString();
    EXPECT_TRUE(log.contains("Ustawienia: LevelStart=1;LevelStop=1;Correct=0;"));
    EXPECT_EQ(dialogs_.Count(), 0);
}

TEST_F(EndToEnd, TrainingEndedByEscape) {
    Initialise(200);
    EXPECT_EQ(Train(Qt::Key_Return, 40, Qt::Key_Escape, 40), 0);
    EXPECT_FALSE(gaveUp_);
    ASSERT_EQ(received.size(), 1u);
    const TRN_RESULTS& r = received[0];
    ExpectAllWrong(r);
    EXPECT_GE(r.Total, 1);
    EXPECT_LT(r.Total, 3);
    EXPECT_EQ(r.Percent, 0.0);
    EXPECT_EQ(r.UsrBreak, 1);
    // "KONIEC TRENINGU" for 7 / 2 + 1 ticks, then the window closed.
    EXPECT_EQ(seconds_, 44);
    EXPECT_NEAR(r.WorkTime, 44 * kSecond, 1e-6);
    EXPECT_TRUE(TodaysLog().contains("Percent=0;UsrBreak=1;"));

    // A second training delivers a record of its own.
    EXPECT_EQ(Train(Qt::Key_Return, 0, Qt::Key_Escape, 10), 0);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].Total, 0);
    EXPECT_EQ(received[1].UsrBreak, 1);
    EXPECT_EQ(received[1].LevelStart, 100);

    // Each showing built a control bar owned by the host's application object;
    // none of them outlives the module's forms.
    exports().finalizeScriptForms();
    EXPECT_EQ(host_.application.ComponentCount(), 0);
}

// Twelve items and every screen wrong: the level cannot go lower, so the
// training ends when the level is judged ("KONIEC TRENINGU").
TEST_F(EndToEnd, TrainingEndedByTheLevelsRunningOut) {
    Initialise(12);
    EXPECT_EQ(Train(Qt::Key_Return, 100000), 0);
    EXPECT_FALSE(gaveUp_);
    ASSERT_EQ(received.size(), 1u);
    const TRN_RESULTS& r = received[0];
    ExpectAllWrong(r);
    EXPECT_GE(r.Total, 2);
    EXPECT_LE(r.Total, 6);
    EXPECT_EQ(r.UsrBreak, 0);
    EXPECT_EQ(r.Percent, r.Total >= 3 ? 99.0 : 0.0);
    EXPECT_LT(seconds_, 600);
    const QByteArray log = TodaysLog();
    EXPECT_TRUE(log.contains("UsrBreak=0;"));
    EXPECT_TRUE(log.contains(("Ekranow=" + std::to_string(r.Total) + ";").c_str()));
}

} // namespace
