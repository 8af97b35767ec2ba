#pragma once

#include "host/TrainingRecord.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>

/// One person's trainings as a table: date, duration, start and stop levels,
/// correct, incorrect and total tasks, corrections, time-outs, score, average
/// task time and whether the user ended the training. Display texts follow
/// Polish conventions; Qt::UserRole gives the value to sort by.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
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
        ColumnCount
    };

    explicit HistoryModel(QObject* parent = nullptr);

    void SetTrainings(const QList<TrainingRecord>& trainings);
    const QList<TrainingRecord>& Trainings() const { return trainings_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The column's title.
    static QString Title(int column);

private:
    QList<TrainingRecord> trainings_;
};

/// The trainings as CSV: UTF-8, comma-separated, a header row of the column
/// titles, one row per training in the given order, CRLF line ends; numbers with
/// a decimal point, dates as yyyy-MM-dd HH:mm:ss, durations as h:mm:ss.
QByteArray HistoryCsv(const QList<TrainingRecord>& trainings);
