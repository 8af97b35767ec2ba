#pragma once

#include "host/records/TrainingRecord.h"

#include <QDialog>

class QPlainTextEdit;
class TrainingSummaryView;

/// One training opened from the history: its summary in words and the
/// therapist's free-text note on it. "Zapisz" keeps the note.
class TrainingSheet : public QDialog {
    Q_OBJECT
public:
    TrainingSheet(const TrainingRecord& training, const QString& personName,
                  QWidget* parent = nullptr);

    QString Note() const;
    /// Puts text into the note field (as typing would).
    void SetNote(const QString& note);

private:
    QPlainTextEdit* note_;
};
