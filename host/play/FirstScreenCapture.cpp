// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/FirstScreenCapture.h"

#include "host/play/ControlTreeDump.h"
#include "host/window/ControlLookup.h"
#include "platform/ui/TControl.h"

#include <QDir>
#include <QWidget>

namespace {

// Polls the exercise window until its set of shown pictures gains one that was absent when the
// window was first seen, then makes the requested outputs once and signals. Successive ticks go
// from no window, to a stored baseline, to the capture. A window that hides again before the
// capture loses its baseline, so its next appearance starts the comparison afresh.
constexpr int kPollMs = 50;

} // namespace

FirstScreenCapture::FirstScreenCapture(const ModuleExports& exports, QString dumpPath,
                                       QString screenshotDir, QObject* parent)
    : QObject(parent), exports_(exports), dumpPath_(std::move(dumpPath)),
      screenshotDir_(std::move(screenshotDir)) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &FirstScreenCapture::Poll);
}

void FirstScreenCapture::Start() {
    if (!captured_ && (!dumpPath_.isEmpty() || !screenshotDir_.isEmpty())) poll_.start();
}

void FirstScreenCapture::Poll() {
    TControl* form = ExerciseForm(exports_);
    if (form == nullptr || !form->Widget()->isVisible()) {
        windowSeen_ = false;
        return;
    }
    const std::set<const TControl*> pictures = ShownPictures(*form);
    if (!windowSeen_) {
        windowSeen_ = true;
        firstPictures_ = pictures;
        return;
    }
    bool newPicture = false;
    // Compared by control pointer: with A and B at first sight, a later set of A alone holds
    // nothing new, while A and C triggers the capture.
    for (const TControl* p : pictures)
        newPicture = newPicture || firstPictures_.count(p) == 0;
    if (!newPicture) return;
    poll_.stop();
    captured_ = true;
    QStringList problems;
    QString error;
    if (!dumpPath_.isEmpty() && !WriteControlTree(*form, dumpPath_, error)) problems << error;
    if (!screenshotDir_.isEmpty()) {
        QDir().mkpath(screenshotDir_);
        const QString path = QDir(screenshotDir_).filePath(QStringLiteral("screen.png"));
        if (!form->Widget()->grab().save(path))
            problems << QStringLiteral("cannot save %1").arg(path);
    }
    error_ = problems.join(QStringLiteral("; "));
    emit captured();
}
