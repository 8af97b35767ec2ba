// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/module/ModuleLibrary.h"
#include "host/play/PlayScript.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

/// Plays a script against the host's and the module's windows in real time, with
/// the input a person would give: key presses and releases to the focused control
/// of the window that takes input, mouse presses and releases at a control's centre
/// (delivered to whatever lies on top there). Every delay counts from the end of the
/// step before. The first step that cannot be done ends the script with an error
/// naming the script's line.
class PlayDriver : public QObject {
    Q_OBJECT
public:
    /// `startTraining` starts one training as the host's start button does (it
    /// returns when the training is over); `screenshotDir` may be empty (no shots).
    PlayDriver(PlayScript script, const ModuleExports& exports, QString screenshotDir,
               std::function<void()> startTraining, QObject* parent = nullptr);

    /// Begins with the first step's delay.
    void Start();
    bool IsRunning() const { return running_; }
    /// "SCRIPT:LINE: problem" after a failed step, else empty.
    const QString& Error() const { return error_; }
    /// The pace (1 to 3) of the script's next `answer pace` that no dialog took yet.
    std::optional<int> TakePaceAnswer();

signals:
    /// The script is over: every step done (`ok`) or one failed.
    void finished(bool ok);

private:
    void ScheduleNext();
    void RunStep();
    void PollWaitFor();
    /// Does `step`; false with `problem` when it cannot be done.
    bool Act(const PlayStep& step, QString& problem);
    bool Set(const PlayStep& step, QString& problem);
    /// Starts a training from a fresh call and goes on with the script; the
    /// script fails when the exercise never shows, naming the entry being typed.
    void StartTraining(const PlayStep& step);
    bool Shoot(const QString& name, QString& problem);
    /// Takes the shots whose control has come up; false with `problem` when one fails.
    bool CheckShotWhens(QString& problem);
    void Finish(bool ok, const QString& problem = QString());
    /// "NAME held "TEXT"" for the settings field that has the focus, else empty.
    static QString EntryBeingTyped();

    PlayScript script_;
    const ModuleExports& exports_;
    QString screenshotDir_;
    std::function<void()> startTraining_;
    std::size_t next_ = 0;
    QTimer timer_;
    QTimer poll_;
    QTimer watch_;
    /// Pending shotwhen steps, by index into the script.
    std::vector<std::size_t> shotWhens_;
    /// Answers for pace dialogs still to come, by index into the script.
    std::vector<std::size_t> paceAnswers_;
    QElapsedTimer waiting_;
    bool running_ = false;
    QString error_;
};

/// Presses and releases `key` on `window`'s focused control (or the window).
void SendPlayKey(QWidget* window, const PlayKey& key);
/// Clicks at `pos` of `window` with the left or right button, as a mouse would:
/// the widget on top at that point gets the move, press and release.
void SendClickAt(QWidget* window, const QPoint& pos, bool right);
/// Scrolls `widget` into view where it sits in a scroll area, then clicks it at
/// `point` (its own coordinates; its centre when null).
void SendClick(QWidget* widget, bool right, const QPoint* point = nullptr);
