#pragma once

#include "host/TrainingRecord.h"

#include <QWidget>

class HistoryModel;
class ProgressChart;
class QLabel;
class QSplitter;
class QVBoxLayout;

/// One person's history: a sortable table of the trainings above the progress chart.
class HistoryView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);

    void SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName);
    const QList<TrainingRecord>& Trainings() const;
    const QString& PersonName() const { return personName_; }

    /// Writes the chart as PNG; false when the file cannot be written or there is no chart.
    bool ExportChart(const QString& path) const;
    /// Why there is no chart (its library did not load), empty when there is one.
    const QString& ChartProblem() const;
    /// Writes the table as CSV in the order the trainings were received.
    bool ExportTable(const QString& path) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The table and the chart are made when first seen or exported: they cost
    /// memory (the chart library, fonts, views) that a training does not need.
    /// Null when the chart library does not load.
    ProgressChart* Chart() const;

    QVBoxLayout* layout_;
    QLabel* caption_;
    HistoryModel* model_;
    mutable QSplitter* splitter_ = nullptr;
    mutable ProgressChart* chart_ = nullptr;
    mutable QString chartProblem_;
    QString personName_;
};
