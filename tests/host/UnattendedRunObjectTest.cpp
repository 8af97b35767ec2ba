// SPDX-License-Identifier: GPL-3.0-or-later
// The unattended run's decisions in this process, on an exercise form of the test's
// own that the module's export hands out, with the session's calls recorded and the
// run's times shortened. UnattendedRunTest.cpp runs the host program itself.

#include "host/play/UnattendedRun.h"

#include "host/play/HostExitCode.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TImage.h"

#include "common/TestMedia.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Longer than the watchdog: a wait the run should never reach.
constexpr int kNever = 600000;
// Ends a run that hangs, so that it fails instead.
constexpr int kWatchdogMs = 10000;
constexpr int kShort = 20;

TForm* exercise = nullptr;

TTivornMainForm* ExerciseAddress() {
    return reinterpret_cast<TTivornMainForm*>(exercise);
}

struct RunOnForm {
    HostOptions options;
    UnattendedRunTimes times{kNever, kNever, kNever};
    QString script; ///< play script text, empty for none
    bool picturesComeUp = false;
    int resultsFileFailures = 0;

    QTemporaryDir dir;
    /// The session's calls in order; a training that ends says what of the first
    /// screen's outputs was there by then.
    QStringList calls;
    bool watchdogFired = false;

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    int Exec() {
        TForm form(nullptr);
        form.SetBounds(0, 0, 320, 240);
        exercise = &form;
        ModuleExports exports;
        exports.getExerFormAddress = &ExerciseAddress;
        // A new picture at every tick: whenever the capture first looks, a later
        // one is new to it, as a task's pictures are.
        QTimer pictures;
        pictures.setInterval(kShort);
        QObject::connect(&pictures, &QTimer::timeout, &form, [&form] {
            const std::string bmp = MakeBitmap(30, 20);
            auto bitmap = std::make_unique<TBitmap>();
            bitmap->LoadFromMemory(reinterpret_cast<const unsigned char*>(bmp.data()), bmp.size());
            auto* image = new TImage(&form);
            image->SetParent(&form);
            image->Picture()->SetGraphic(std::move(bitmap));
        });
        PlayScript play;
        if (!script.isEmpty()) {
            options.playScript = QStringLiteral("test.play");
            QString error;
            EXPECT_TRUE(ParsePlayScript(script, options.playScript, play, error))
                << error.toStdString();
        }
        UnattendedRun::Session session{
            [this] { calls << QStringLiteral("window"); },
            [&] {
                calls << QStringLiteral("training");
                if (picturesComeUp) pictures.start();
                form.ShowModal();
                pictures.stop();
                QStringList made;
                if (QFile::exists(Path("tree.json"))) made << QStringLiteral("tree.json");
                if (QFile::exists(Path("shots/screen.png"))) made << QStringLiteral("screen.png");
                calls << QStringLiteral("closed (%1)").arg(made.join(QLatin1Char(' ')));
            },
            [this] { calls << QStringLiteral("session closed"); },
            [this] { return resultsFileFailures; }};
        UnattendedRun run(options, false, exports, std::move(play), session, times);
        // Closes the training, then ends the loop; nothing of it outlives the run.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, &form, [this, &form] {
            watchdogFired = true;
            if (form.isVisible())
                form.Close();
            else
                QCoreApplication::quit();
        });
        watchdog.start(kWatchdogMs);
        const int code = run.Exec();
        exercise = nullptr;
        return code;
    }
};

// The script is over while the training it started goes on: the run closes it after
// the grace time, or after --close-after when that is given.
TEST(UnattendedRunObject, ATrainingTheScriptLeftRunningIsClosed) {
    for (const bool closeAfter : {false, true}) {
        SCOPED_TRACE(closeAfter ? "after --close-after" : "after the grace time");
        RunOnForm run;
        run.options.quitAfter = true;
        run.options.closeAfterMs = closeAfter ? kShort : -1;
        run.times.playGraceMs = closeAfter ? kNever : kShort;
        run.script = QStringLiteral("start\nwait 0.01\n");
        EXPECT_EQ(run.Exec(), kOk);
        EXPECT_FALSE(run.watchdogFired);
        EXPECT_EQ(run.calls.join(QStringLiteral(", ")),
                  QStringLiteral("window, training, closed (), session closed"));
    }
}

// --dump or --screenshot with --start alone: the window closes a moment after the
// first screen, its outputs made by then, or after the wait when none comes (a
// dump not written fails the run).
TEST(UnattendedRunObject, ARunForTheFirstScreenClosesAfterIt) {
    const struct {
        const char* name;
        bool dump;
        bool screenshots;
        bool picturesComeUp;
        UnattendedRunTimes times;
        const char* calls;
        int exitCode;
    } cases[] = {
        {"dump after the first screen",
         true,
         false,
         true,
         {kNever, kShort, kNever},
         "training, closed (tree.json), session closed",
         kOk},
        {"screenshots after the first screen, the host's window first",
         false,
         true,
         true,
         {kNever, kShort, kNever},
         "window, training, closed (screen.png), session closed",
         kOk},
        {"dump without a first screen",
         true,
         false,
         false,
         {kNever, kNever, kShort},
         "training, closed (), session closed",
         kUnattendedFailed},
        {"screenshots without a first screen",
         false,
         true,
         false,
         {kNever, kNever, kShort},
         "window, training, closed (), session closed",
         kOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOnForm run;
        run.options.quitAfter = true;
        run.options.start = true;
        if (c.dump) run.options.dumpFile = run.Path("tree.json");
        if (c.screenshots) run.options.screenshotDir = run.Path("shots");
        run.picturesComeUp = c.picturesComeUp;
        run.times = c.times;
        EXPECT_EQ(run.Exec(), c.exitCode);
        EXPECT_FALSE(run.watchdogFired);
        EXPECT_EQ(run.calls.join(QStringLiteral(", ")), QString::fromLatin1(c.calls));
    }
}

// A failed step fails the run and closes the training it was in; records missing
// from --results weigh more than that.
TEST(UnattendedRunObject, TheExitCodeSaysWhatWentWrong) {
    const struct {
        const char* name;
        const char* script;
        int resultsFileFailures;
        const char* calls;
        int exitCode;
    } cases[] = {
        {"all done", "wait 0.01\n", 0, "window, session closed", kOk},
        {"a step failed", "click Nowhere\n", 0, "window, session closed", kUnattendedFailed},
        {"a step failed in a training", "start\nclick Nowhere\n", 0,
         "window, training, closed (), session closed", kUnattendedFailed},
        {"records not written", "wait 0.01\n", 2, "window, session closed", kResultsNotWritten},
        {"records not written and a step failed", "click Nowhere\n", 1, "window, session closed",
         kResultsNotWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOnForm run;
        run.options.quitAfter = true;
        run.script = QString::fromLatin1(c.script);
        run.resultsFileFailures = c.resultsFileFailures;
        EXPECT_EQ(run.Exec(), c.exitCode);
        EXPECT_FALSE(run.watchdogFired);
        EXPECT_EQ(run.calls.join(QStringLiteral(", ")), QString::fromLatin1(c.calls));
    }
}

} // namespace
