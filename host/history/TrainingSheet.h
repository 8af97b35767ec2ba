// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QDialog>

class QPlainTextEdit;
class TrainingSummaryView;

/// One training opened from the history: its summary in words and the
/// therapist's free-text note on it. "Zapisz" keeps the note; leaving it another
/// way (Esc, "Anuluj", the window's close) with the note changed asks first.
class TrainingSheet : public QDialog {
    Q_OBJECT
public:
    TrainingSheet(const TrainingRecord& training, const QString& personName,
                  QWidget* parent = nullptr);

    QString Note() const;
    /// Puts text into the note field (as typing would).
    void SetNote(const QString& note);
    /// Asks whether to keep a changed note: "Zapisz" accepts, "Odrzuć" drops it,
    /// "Anuluj" stays in the sheet.
    void reject() override;

private:
    QPlainTextEdit* note_;
    QString given_; ///< the note as the field first held it
};
