#pragma once

#include "host/TrainingRecord.h"

#include <QChartView>
#include <QList>

/// The progress chart of one person: the level reached and the share of correct
/// answers for each training over its date, and the average task time on an axis
/// of its own.
class HistoryChart : public QChartView {
    Q_OBJECT
public:
    explicit HistoryChart(QWidget* parent = nullptr);

    void SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName);

    /// Renders the chart at `size` into a PNG file; false when it cannot be written.
    bool ExportPng(const QString& path, const QSize& size = QSize(1000, 560)) const;

private:
    QList<TrainingRecord> trainings_;
    QString personName_;
};
