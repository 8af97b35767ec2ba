// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/module/ModuleLibrary.h"
#include "host/play/FirstScreenCapture.h"
#include "host/play/PlayScript.h"
#include "host/window/HostOptions.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class PlayDriver;
class ScopedDialogAnswerer;

/// How long an unattended run waits; tests shorten them.
struct UnattendedRunTimes {
    /// A training left running after its script is over (unless --close-after says).
    int playGraceMs = 10000;
    /// From the first screen to closing the window, for --dump or --screenshot alone.
    int afterFirstScreenMs = 1000;
    /// The same, when the first screen never comes.
    int firstScreenWaitMs = 30000;
};

/// The host's run around its session, as the options ask: the dialogs written out
/// instead of shown (unless a person is there), the play script, the first screen's
/// control tree and picture, the closing of a training that no one ends, the end of
/// the run with --quit-after, and the exit code.
class UnattendedRun : public QObject {
    Q_OBJECT
public:
    /// What the run asks of the open session.
    struct Session {
        std::function<void()> showWindow;  ///< shows the host's window
        std::function<void()> runTraining; ///< one training; returns when it is over
        std::function<void()> close;       ///< finalises and unloads the module
        /// How many records could not be written to --results (asked after `close`).
        std::function<int()> resultsFileFailures;
        /// How many records were committed nowhere (asked after `close`).
        std::function<int()> recordsNotKept = {};
    };

    /// `options` and `exports` (the module's) are kept by reference; `interactive`
    /// when a person answers the dialogs and reads the problems. From here until it
    /// goes, the dialogs of a run that is not interactive are answered here.
    UnattendedRun(const HostOptions& options, bool interactive, const ModuleExports& exports,
                  PlayScript script, Session session, UnattendedRunTimes times = {});
    ~UnattendedRun() override;
    UnattendedRun(const UnattendedRun&) = delete;
    UnattendedRun& operator=(const UnattendedRun&) = delete;

    /// Starts at the next turn of the event loop (the host's window, the capture, the
    /// script, the training of --start), runs the loop, says which outputs were not
    /// made, closes the session and returns the host's exit code.
    int Exec();

private:
    void Begin();
    void RunTraining();
    void QuitWhenDone();
    void CloseExercise();
    void OnScriptFinished(bool ok);
    /// After the event loop: the outputs not made, the session closed, the exit code.
    int Finish(int loopCode);

    const HostOptions& options_;
    const bool interactive_;
    const ModuleExports& exports_;
    Session session_;
    const UnattendedRunTimes times_;
    /// Without a script or a fixed time, a run for --dump or --screenshot closes the
    /// window once its first screen has been taken.
    const bool awaitFirstScreen_;
    std::unique_ptr<ScopedDialogAnswerer> answerer_;
    std::unique_ptr<PlayDriver> driver_;
    FirstScreenCapture capture_;
    QTimer grace_;
    QTimer firstScreenWait_;
    int trainingsRunning_ = 0;
    bool failed_ = false;
};
