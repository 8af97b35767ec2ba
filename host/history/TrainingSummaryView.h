// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QWidget>

class QLabel;
class QToolButton;
class QTreeWidget;

/// One training in words: the results beside the settings it ran with, and the
/// record's raw fields in a "Szczegóły techniczne" section that starts collapsed.
class TrainingSummaryView : public QWidget {
    Q_OBJECT
public:
    explicit TrainingSummaryView(QWidget* parent = nullptr);

    void SetTraining(const TrainingRecord& training);
    /// No training to show: only `sentence`.
    void Clear(const QString& sentence);

private:
    QLabel* results_;
    QLabel* settings_;
    QToolButton* details_;
    QTreeWidget* raw_;
};
