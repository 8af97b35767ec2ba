// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/UnattendedRun.h"

#include "host/play/HostExitCode.h"
#include "host/play/PlayDriver.h"
#include "host/play/ProblemReport.h"
#include "host/window/ControlLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TControl.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <optional>

namespace {

// The pace dialog, the only one its caller builds itself: a script's answer, else
// OK on the pace it opened with.
int AnswerPaceDialog(const DialogRequest& request, PlayDriver* driver) {
    const int current = static_cast<int>(request.flags);
    std::optional<int> pace;
    if (driver) pace = driver->TakePaceAnswer();
    // OK returns the choice marked: the current pace, or none.
    if (!pace) pace = current >= 1 && current <= 3 ? current : 0;
    std::fprintf(stderr, "tivorn-host: dialog: %s %s\n", request.text.ToUtf8().c_str(),
                 *pace >= 1 ? kPaceChoices[*pace - 1] : "(nothing chosen)");
    return *pace;
}

} // namespace

UnattendedRun::UnattendedRun(const HostOptions& options, bool interactive,
                             const ModuleExports& exports, PlayScript script, Session session,
                             UnattendedRunTimes times)
    : options_(options), interactive_(interactive), exports_(exports), session_(std::move(session)),
      times_(times),
      awaitFirstScreen_(options.quitAfter && options.closeAfterMs < 0 &&
                        options.playScript.isEmpty() &&
                        (!options.dumpFile.isEmpty() || !options.screenshotDir.isEmpty())),
      capture_(exports, options.dumpFile, options.screenshotDir) {
    // Unattended runs must never wait for a person: dialogs are written out instead.
    if (!interactive_) {
        answerer_ = std::make_unique<ScopedDialogAnswerer>(mrOk);
        answerer_->SetResponder([this](const DialogRequest& request) {
            if (request.kind == DialogRequest::OwnForm)
                return AnswerPaceDialog(request, driver_.get());
            std::fprintf(stderr, "tivorn-host: dialog: %s\n", request.text.ToUtf8().c_str());
            return request.kind == DialogRequest::MessageBox ? IDOK : mrOk;
        });
    }
    grace_.setSingleShot(true);
    connect(&grace_, &QTimer::timeout, this, &UnattendedRun::CloseExercise);
    firstScreenWait_.setSingleShot(true);
    connect(&firstScreenWait_, &QTimer::timeout, this, &UnattendedRun::CloseExercise);
    connect(&capture_, &FirstScreenCapture::captured, this, [this] {
        if (awaitFirstScreen_) firstScreenWait_.start(times_.afterFirstScreenMs);
    });
    if (!options_.playScript.isEmpty()) {
        driver_ = std::make_unique<PlayDriver>(std::move(script), exports_, options_.screenshotDir,
                                               [this] { RunTraining(); });
        connect(driver_.get(), &PlayDriver::finished, this, &UnattendedRun::OnScriptFinished);
    }
}

UnattendedRun::~UnattendedRun() = default;

int UnattendedRun::Exec() {
    QTimer::singleShot(0, this, &UnattendedRun::Begin);
    return Finish(QCoreApplication::exec());
}

void UnattendedRun::Begin() {
    // A training that starts at once is the first window shown: the host's comes
    // after it. Its pictures are taken first, as a therapist would see it.
    if (!options_.start || !options_.screenshotDir.isEmpty()) session_.showWindow();
    capture_.Start();
    if (driver_) driver_->Start();
    if (options_.start)
        RunTraining();
    else
        QuitWhenDone();
}

void UnattendedRun::RunTraining() {
    if (awaitFirstScreen_ && !capture_.Captured()) firstScreenWait_.start(times_.firstScreenWaitMs);
    ++trainingsRunning_;
    session_.runTraining();
    --trainingsRunning_;
    QuitWhenDone();
}

void UnattendedRun::QuitWhenDone() {
    if (!options_.quitAfter || (driver_ && driver_->IsRunning())) return;
    if (trainingsRunning_ > 0) {
        // The script is over; a training it left running gets a moment to end.
        if (!grace_.isActive())
            grace_.start(options_.closeAfterMs >= 0 ? options_.closeAfterMs : times_.playGraceMs);
        return;
    }
    QCoreApplication::quit();
}

void UnattendedRun::CloseExercise() {
    if (TControl* form = ExerciseForm(exports_); form && form->Widget()->isVisible())
        form->Widget()->close();
}

void UnattendedRun::OnScriptFinished(bool ok) {
    if (!ok) {
        ReportProblem(driver_->Error(), interactive_);
        failed_ = true;
        CloseExercise();
    }
    QuitWhenDone();
}

int UnattendedRun::Finish(int loopCode) {
    if (!options_.dumpFile.isEmpty() && !capture_.Captured()) {
        ReportProblem(
            QStringLiteral("no task screen was shown; %1 was not written").arg(options_.dumpFile),
            false);
        failed_ = true;
    }
    if (!capture_.Error().isEmpty()) {
        ReportProblem(capture_.Error(), false);
        failed_ = true;
    }
    session_.close();
    int code = loopCode;
    if (code == kOk && failed_) code = kUnattendedFailed;
    // Records missing from the file asked for weigh more than a failed step.
    if (const int failures = session_.resultsFileFailures();
        (code == kOk || code == kUnattendedFailed) && failures > 0) {
        ReportProblem(QStringLiteral("%1 record(s) could not be written to %2")
                          .arg(failures)
                          .arg(options_.resultsFile),
                      false);
        code = kResultsNotWritten;
    }
    // A record kept nowhere weighs more than anything else.
    if (const int lost = session_.recordsNotKept ? session_.recordsNotKept() : 0;
        lost > 0 && code != kBadArguments) {
        ReportProblem(QStringLiteral("%1 record(s) were stored nowhere%2")
                          .arg(lost)
                          .arg(options_.resultsFile.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" but in ") + options_.resultsFile),
                      false);
        code = kRecordsNotKept;
    }
    return code;
}
