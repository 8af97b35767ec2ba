// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QAbstractTableModel>
#include <QList>

/// One person's trainings as a table: date, duration, start and stop levels,
/// correct, incorrect and total tasks, corrections, time-outs, score, average
/// task time, whether the user ended the training, the share of correct
/// answers, the therapist's note and the workstation it was made on. Display texts follow Polish
/// conventions; values out of any sensible range show as "—"; Qt::UserRole gives the value to sort
/// by.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // New columns go at the end: the CSV's columns come in this order.
    enum Column {
        Date,
        Duration,
        LevelStart,
        LevelStop,
        Correct,
        Incorrect,
        Total,
        Corrections,
        TimeOuts,
        Score,
        AverageTime,
        EndedByUser,
        CorrectShare,
        Note,
        Workstation,
        ColumnCount
    };

    explicit HistoryModel(QObject* parent = nullptr);

    void SetTrainings(const QList<TrainingRecord>& trainings);
    /// One training more, as the last row: the rows shown stay where they are.
    void AddTraining(const TrainingRecord& training);
    /// A new note for the training in `row`: only that cell changes.
    void SetNote(int row, const QString& note);
    const QList<TrainingRecord>& Trainings() const { return trainings_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The column's title.
    static QString Title(int column);
    /// The text of one cell as the table shows it.
    static QString Cell(const TrainingRecord& training, int column);
    /// The text of one cell as a file holds it: for a spreadsheet ("—" for nonsense,
    /// decimal commas), or for tools (the record's numbers, decimal points).
    static QString FileCell(const TrainingRecord& training, int column, bool forTools);

private:
    QList<TrainingRecord> trainings_;
};
