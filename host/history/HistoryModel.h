// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/DateRange.h"
#include "host/records/TrainingOrder.h"
#include "host/records/TrainingRecord.h"

#include <QAbstractTableModel>
#include <QList>

#include <map>
#include <optional>
#include <vector>

class HostStore;

/// One person's trainings as a table: date, duration, start and stop levels,
/// correct, incorrect and total tasks, corrections, time-outs, score, average
/// task time, whether the user ended the training, the share of correct
/// answers, the therapist's note and the workstation it was made on. Display texts follow Polish
/// conventions; values out of any sensible range show as "—"; Qt::UserRole gives the value to sort
/// by.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // New columns go at the end: the CSV's columns come in this order, and
    // TrainingOrder's keys in the same.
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

    /// Every training given is a row, in the order given until sorted.
    void SetTrainings(const QList<TrainingRecord>& trainings);
    /// The person's trainings in `range` as `store` holds them, with those it has
    /// not received yet: counted, sorted and read a page at a time there, as the
    /// rows are shown, so that a history of any length costs what is shown.
    void SetStore(HostStore* store, qint64 personId, const DateRange& range);
    /// One training more, in the row the order gives it: the other rows stay.
    void AddTraining(const TrainingRecord& training);
    /// A new note for the training in `row`: only that cell changes.
    void SetNote(int row, const QString& note);
    /// The training in `row`, read when needed; null when the store could not
    /// give it. Valid until the model next reads or changes.
    const TrainingRecord* Training(int row) const;
    /// Whether a page of the store could not be read since the rows were last
    /// set (its rows are empty); said once by readFailed.
    bool ReadFailed() const { return readFailed_; }
    /// Sorts by the column's value (not its text), newest first among equals
    /// when falling.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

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

signals:
    /// A page of the store could not be read.
    void readFailed();

private:
    /// A training not among the store's rows: every one when there is no store.
    struct Unsent {
        TrainingRecord record;
        qint64 received; ///< the order it came in
        int before;      ///< how many of the store's rows come before it
    };
    /// Counts and arranges the rows for the order chosen.
    void Arrange();
    /// The order chosen, or the store's when none is.
    TrainingOrder Order() const;
    /// Whether `a` comes before `b` as the rows are sorted.
    bool Precedes(const Unsent& a, const Unsent& b) const;

    HostStore* store_ = nullptr;
    qint64 personId_ = 0;
    DateRange range_;
    std::optional<TrainingOrder> order_; ///< none: as given
    int stored_ = 0;                     ///< the store's rows
    std::vector<Unsent> unsent_;         ///< sorted, placed among the store's rows
    qint64 received_ = 0;
    /// The store's rows read, by page; a few are kept.
    mutable std::map<int, QList<TrainingRecord>> pages_;
    mutable bool readFailed_ = false;
};
