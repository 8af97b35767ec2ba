// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/PracticePlan.h"
#include "host/records/TrainingRecord.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

/// The patient's own window: full screen, their name, one large Ćwicz button,
/// this week's practice against the plan's aim, and after a training a few
/// encouraging words with the share correct. Nothing else is reachable from
/// it: no menu, no settings, no notes, no other person. One key (Space or
/// Enter, as from a single switch) starts, and so does a touch on the button.
/// Leaving needs the plan's PIN; without one the window closes only when the
/// system ends the program.
class PatientWindow : public QWidget {
    Q_OBJECT
public:
    explicit PatientWindow(const QString& name, QWidget* parent = nullptr);

    /// Shows the week's practice (and the plan's PIN digest for leaving).
    void SetWeek(const WeekPractice& week, const PracticePlan& plan);
    /// After a training: the encouraging words for it.
    void ShowResult(const TrainingRecord& training, const WeekPractice& week);
    /// A line about the store (empty: nothing to say).
    void SetNotice(const QString& text);
    void SetPractiseEnabled(bool enabled);
    /// Closes the window without the PIN (the program ends it). A close from
    /// the window system (a key, the title bar) asks for the PIN instead.
    void Leave();

    /// A few encouraging Polish words on a training, with its share correct.
    static QString Praise(const TrainingRecord& training, const WeekPractice& week);

signals:
    void practiseRequested();
    /// The therapist left the window with the PIN.
    void left();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AskPin();
    void CheckPin();
    void BackToPractice();
    void SizeFonts();

    QLabel* name_;
    QLabel* week_;
    QProgressBar* bar_;
    QList<QLabel*> days_;
    QLabel* praise_;
    QLabel* notice_;
    QPushButton* practise_;
    QPushButton* therapist_;
    QWidget* leavePanel_;
    QLabel* leaveText_;
    QLineEdit* pin_;
    QPushButton* leave_;
    QPushButton* back_;
    QString pinDigest_;
    bool leaving_ = false;
};
