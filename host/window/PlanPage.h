// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/PracticePlan.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

/// The person's plan for practice between visits, on their page: the weekly
/// aim, the last day, the PIN that lets the therapist out of the patient's
/// window, and this week's practice so far. Saving takes the exercise's
/// present settings as the plan's.
class PlanPage : public QWidget {
    Q_OBJECT
public:
    explicit PlanPage(QWidget* parent = nullptr);

    /// Where the plan and the trainings are read from when the page is shown
    /// (no person: both empty).
    void SetSource(std::function<PracticePlan()> plan,
                   std::function<QList<TrainingRecord>()> trainings);
    /// Reads the plan and this week's trainings again.
    void Refresh();
    /// What the page shows as the plan (the settings and the PIN's digest as read).
    PracticePlan Shown() const;

signals:
    /// "Zapisz plan": the plan as entered (its settings left for the caller to
    /// fill in) and a new PIN (empty: the PIN stays as it is).
    void saveRequested(const PracticePlan& plan, const QString& newPin);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Save();

    std::function<PracticePlan()> plan_;
    std::function<QList<TrainingRecord>()> trainings_;
    PracticePlan shown_;
    QSpinBox* aim_;
    QComboBox* unit_;
    QCheckBox* hasEnd_;
    QDateEdit* ends_;
    QLineEdit* pin_;
    QLineEdit* pinAgain_;
    QLabel* pinState_;
    QLabel* week_;
    QLabel* message_;
    QPushButton* save_;
};
