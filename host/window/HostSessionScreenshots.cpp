// SPDX-License-Identifier: GPL-3.0-or-later
// What --screenshot saves of the host's windows and dialogs.
#include "host/window/HostSession.h"

#include "host/history/HistoryReport.h"
#include "host/history/HistoryView.h"
#include "host/history/TrainingSheet.h"
#include "host/history/TrainingSummaryView.h"
#include "host/material/MaterialPage.h"
#include "host/window/ControlLookup.h"
#include "host/window/HostWindow.h"
#include "settings/TTivornPanelForm.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <set>

namespace {

// Podgląd's screenshot: how often the exercise window is looked at, and for how
// long at most before it is taken anyway.
constexpr int kPreviewPollMs = 50;
constexpr int kPreviewWaitPolls = 400;
constexpr int kPreviewSettlePolls = 40;

} // namespace

void HostSession::SavePreviewScreenshot() {
    const QList<MaterialItem> items = window_->Material()->Items();
    if (!person_ || items.isEmpty()) return;
    // Taken once the first screen's pictures are up, then closed.
    auto* poll = new QTimer(this);
    auto waited = std::make_shared<int>(0);
    auto settling = std::make_shared<int>(-1); // polls since the first new picture
    auto first = std::make_shared<std::set<const TControl*>>();
    auto seen = std::make_shared<bool>(false);
    connect(poll, &QTimer::timeout, this, [=, this] {
        TControl* exercise = ExerciseForm(module_.Exports());
        if (exercise == nullptr || !exercise->Widget()->isVisible()) return;
        if (!*seen) {
            *seen = true;
            *first = ShownPictures(*exercise);
        }
        if (*settling < 0)
            for (const TControl* c : ShownPictures(*exercise))
                if (first->count(c) == 0) *settling = 0;
        // The screen's pictures and words come in one after another.
        if (*settling >= 0 ? ++*settling < kPreviewSettlePolls : ++*waited < kPreviewWaitPolls)
            return;
        poll->stop();
        SaveScreenshot(exercise->Widget(), QStringLiteral("preview.png"));
        exercise->Widget()->close();
    });
    poll->start(kPreviewPollMs);
    Preview(items.front().level);
    poll->deleteLater();
}

void HostSession::SaveSettingsFormScreenshot() {
    TTivornPanelForm* form = module_.Exports().getPropFormAddress();
    if (form == nullptr || panel_ == nullptr) return;
    QTimer::singleShot(300, this, [this, form] {
        SaveScreenshot(form, QStringLiteral("settings-form.png"));
        form->Close();
    });
    ShowSettingsForm();
}

void HostSession::SaveTrainingScreenshots() {
    if (options_.screenshotDir.isEmpty()) return;
    SaveScreenshot(window_->Summary(), QStringLiteral("results.png"));
    HistoryView* history = window_->History();
    window_->ShowHistoryPage(true);
    QApplication::processEvents();
    history->WaitForChart();
    if (history->Count() > 0) {
        // The newest training's sheet, with a note as a therapist would write it; not stored.
        QTimer::singleShot(300, this, [this, history] {
            if (auto* sheet = qobject_cast<TrainingSheet*>(history->OpenSheet())) {
                sheet->SetNote(QStringLiteral("Pracował chętnie, myli wyrazy podobne w brzmieniu. "
                                              "Następnym razem: wolniejsze tempo."));
                QApplication::processEvents();
                SaveScreenshot(sheet, QStringLiteral("training.png"));
                sheet->done(QDialog::Rejected); // the note dropped without asking
            }
        });
        history->OpenTraining(0); // newest first
    }
    // The first page, and the second (the running header and the footer) when there is one.
    const HistoryReport report = history->Report();
    for (int page = 0; page < std::min(2, report.PageCount()); ++page) {
        const QString path =
            QDir(options_.screenshotDir).filePath(QStringLiteral("report-%1.png").arg(page + 1));
        if (!report.PageImage(page).save(path))
            std::fprintf(stderr, "tivorn-host: cannot save %s\n", qPrintable(path));
    }
    window_->ShowHistoryPage(false);
}

void HostSession::SaveScreenshot(QWidget* widget, const QString& name) const {
    if (options_.screenshotDir.isEmpty() || widget == nullptr) return;
    QDir().mkpath(options_.screenshotDir);
    const QString path = QDir(options_.screenshotDir).filePath(name);
    if (!widget->grab().save(path))
        std::fprintf(stderr, "tivorn-host: cannot save %s\n", qPrintable(path));
}
