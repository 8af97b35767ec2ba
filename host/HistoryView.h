#pragma once

#include "host/TrainingRecord.h"

#include <QWidget>

class HistoryChart;
class HistoryModel;
class QLabel;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;

/// One person's history: a sortable table of the trainings above the progress chart.
class HistoryView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);

    void SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName);
    const QList<TrainingRecord>& Trainings() const;
    const QString& PersonName() const { return personName_; }

    /// Writes the chart as PNG; false when the file cannot be written.
    bool ExportChart(const QString& path) const;
    /// Writes the table as CSV in the order the trainings were received.
    bool ExportTable(const QString& path) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The chart is made when first seen or exported: Qt Charts costs memory a
    /// training does not need.
    HistoryChart* Chart() const;

    QLabel* caption_;
    HistoryModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    QSplitter* splitter_;
    mutable HistoryChart* chart_ = nullptr;
    QString personName_;
};
