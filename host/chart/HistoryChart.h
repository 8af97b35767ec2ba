// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/history/HistoryChartPoints.h"
#include "host/history/ProgressChart.h"

#include <QChartView>
#include <QList>
#include <QPointF>

#include <array>

class QAbstractAxis;
class QValueAxis;
class QXYSeries;

/// The progress chart of one person: the level reached and the share of correct
/// answers for each training over its date, and the average task time on an axis
/// of its own. Short or aborted trainings are marked apart and left out of the lines.
class HistoryChart : public QChartView, public ProgressChart {
    Q_OBJECT
public:
    explicit HistoryChart(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) override;
    void SetPoints(HistoryChartPoints points, const QString& personName) override;
    void SetLoading(const QString& personName) override;
    /// The new point goes into the lines shown, and the axes take its range; the
    /// chart is made anew only where its title, marks or date labels change.
    void AddTraining(const TrainingRecord& training) override;
    bool ExportPng(const QString& path, const QSize& size = QSize(1000, 560)) const override;
    QImage Image(const QSize& size) const override;

private:
    /// What decides the chart's make-up beyond its points and ranges.
    struct Shape {
        int grouping = 0;
        bool marked = true;
        bool any = false;
        /// All on one day: the trainings in their order, each labelled with its hour.
        bool oneDay = false;
        bool operator==(const Shape&) const = default;
    };
    /// The points of the level, share and time lines and of the two marked
    /// series, their time span and their largest values.
    struct Plot {
        std::array<QList<QPointF>, 5> series;
        qint64 first = 0;
        qint64 last = 0;
        int maxLevel = 12;
        double maxTime = 0;
        Shape shape;
    };
    static Plot PlotOf(const HistoryChartPoints& plotted);
    /// The chart made anew for points_.
    void Build();
    /// The axes' ranges for `plot`.
    void SetRanges(const Plot& plot);
    /// Puts `chart` in place of the one shown, which it frees.
    void Show(QChart* chart);

    HistoryChartPoints points_;
    QString personName_;
    bool loading_ = false;
    Shape shape_;
    std::array<QXYSeries*, 5> series_{};
    QAbstractAxis* dates_ = nullptr;
    QValueAxis* levelAxis_ = nullptr;
    QValueAxis* timeAxis_ = nullptr;
};
