#pragma once

#include "host/history/ProgressChart.h"

#include <QChartView>
#include <QList>

/// The progress chart of one person: the level reached and the share of correct
/// answers for each training over its date, and the average task time on an axis
/// of its own. Short or aborted trainings are marked apart and left out of the lines.
class HistoryChart : public QChartView, public ProgressChart {
    Q_OBJECT
public:
    explicit HistoryChart(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) override;
    void SetPoints(const HistoryChartPoints& points, const QString& personName) override;
    bool ExportPng(const QString& path, const QSize& size = QSize(1000, 560)) const override;
    QImage Image(const QSize& size) const override;

private:
    /// Puts `chart` in place of the one shown, which it frees.
    void Show(QChart* chart);

    HistoryChartPoints points_;
    QString personName_;
};
