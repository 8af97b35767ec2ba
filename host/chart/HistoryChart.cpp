// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/chart/HistoryChart.h"

#include "host/history/HistoryChartPoints.h"
#include "host/records/PersonName.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

QLineSeries* Series(const QString& name, const QColor& colour, Qt::PenStyle style) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidth(2);
    pen.setStyle(style);
    series->setPen(pen);
    series->setPointsVisible(true);
    return series;
}

QValueAxis* Axis(const QString& title, const QColor& colour, double max, const char* format) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(0, max);
    axis->setLabelFormat(QString::fromLatin1(format));
    axis->setLabelsColor(colour);
    axis->setTitleBrush(colour);
    axis->setLinePenColor(colour);
    return axis;
}

// Lines with more points than this are drawn without their marks.
constexpr int kMarkedPoints = 60;
// Labels on the axis of dates at most.
constexpr int kMaxLabels = 8;

// Five ticks on every axis, so that one set of grid lines fits all three.
constexpr int kTicks = 5;

} // namespace

HistoryChart::HistoryChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(260);
    SetTrainings({}, QString());
}

void HistoryChart::SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) {
    SetPoints(HistoryChartPoints::Of(trainings), personName);
}

void HistoryChart::SetPoints(HistoryChartPoints points, const QString& personName) {
    points_ = std::move(points);
    personName_ = personName;
    loading_ = false;
    Build();
}

void HistoryChart::SetLoading(const QString& personName) {
    points_ = {};
    personName_ = personName;
    loading_ = true;
    Build();
}

void HistoryChart::AddTraining(const TrainingRecord& training) {
    loading_ = false;
    points_.Add(training);
    Plot plot = PlotOf(points_);
    // The same chart with other points: its series and axes take them in place.
    // (One day's axis labels each training: it is made anew.)
    if (plot.shape == shape_ && plot.shape.any && !plot.shape.oneDay) {
        for (std::size_t i = 0; i < series_.size(); ++i)
            series_[i]->replace(plot.series[i]);
        SetRanges(plot);
        return;
    }
    Build();
}

HistoryChart::Plot HistoryChart::PlotOf(const HistoryChartPoints& plotted) {
    Plot plot;
    bool any = false;
    // One day's trainings go in their order, evenly apart: their hours would bunch them.
    plot.shape.oneDay = plotted.grouping == HistoryChartPoints::Grouping::None &&
                        !plotted.points.isEmpty() &&
                        plotted.points.front().start.date() == plotted.points.back().start.date();
    for (int i = 0; i < plotted.points.size(); ++i) {
        const HistoryChartPoints::Point& p = plotted.points[i];
        const qint64 x = plot.shape.oneDay ? i + 1 : p.start.toMSecsSinceEpoch();
        plot.first = any ? std::min(plot.first, x) : x;
        plot.last = any ? std::max(plot.last, x) : x;
        any = true;
        if (p.shortOrAborted) {
            plot.series[3].append({static_cast<double>(x), p.level});
            plot.series[4].append({static_cast<double>(x), p.share});
        } else {
            plot.series[0].append({static_cast<double>(x), p.level});
            plot.series[1].append({static_cast<double>(x), p.share});
            plot.series[2].append({static_cast<double>(x), p.time});
        }
        plot.maxLevel = std::max(plot.maxLevel, static_cast<int>(std::ceil(p.level)));
        plot.maxTime = std::max(plot.maxTime, p.time);
    }
    plot.shape.grouping = static_cast<int>(plotted.grouping);
    // Many points in a row would hide the line under their marks.
    plot.shape.marked = plotted.grouping == HistoryChartPoints::Grouping::None ||
                        plotted.points.size() <= kMarkedPoints;
    plot.shape.any = any;
    return plot;
}

void HistoryChart::SetRanges(const Plot& plot) {
    if (auto* dates = qobject_cast<QDateTimeAxis*>(dates_)) {
        // Ticks a whole number of days apart at noon, a label to a day or to a few days:
        // noon keeps each label on its own date whatever a change of clocks does.
        const QDate firstDay = QDateTime::fromMSecsSinceEpoch(plot.first).date();
        const QDate lastDay = QDateTime::fromMSecsSinceEpoch(plot.last).date();
        const qint64 days = firstDay.daysTo(lastDay) + 2;
        const qint64 step = (days + kMaxLabels - 2) / (kMaxLabels - 1);
        const qint64 spans = (days + step - 1) / step;
        dates->setRange(QDateTime(firstDay.addDays(-1), QTime(12, 0)),
                        QDateTime(firstDay.addDays(spans * step - 1), QTime(12, 0)));
        dates->setTickCount(static_cast<int>(spans + 1));
    }
    const int levelMax = (plot.maxLevel + kTicks - 2) / (kTicks - 1) * (kTicks - 1);
    levelAxis_->setRange(0, levelMax);
    timeAxis_->setRange(0, std::max(4.0, std::ceil(plot.maxTime / 4.0) * 4.0));
}

void HistoryChart::Build() {
    const Plot plot = PlotOf(points_);
    shape_ = plot.shape;
    auto* chart = new QChart;
    chart->setTitle(
        personName_.isEmpty()
            ? QStringLiteral("Postępy")
            : QStringLiteral("Postępy: %1").arg(IsolatedName(personName_).toHtmlEscaped()));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));

    const QColor levelColour(0x1f, 0x5f, 0xbf);
    const QColor shareColour(0x2e, 0x8b, 0x3e);
    const QColor timeColour(0xc0, 0x50, 0x20);
    QLineSeries* level = Series(QStringLiteral("Poziom osiągnięty"), levelColour, Qt::SolidLine);
    QLineSeries* share =
        Series(QStringLiteral("Poprawne odpowiedzi [%]"), shareColour, Qt::SolidLine);
    QLineSeries* time = Series(QStringLiteral("Średni czas zadania [s]"), timeColour, Qt::DashLine);
    // Short or aborted trainings: points of their own, out of the lines that show the trend.
    auto* shortLevel = new QScatterSeries;
    shortLevel->setName(QStringLiteral("krótki lub przerwany"));
    shortLevel->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    shortLevel->setMarkerSize(9);
    shortLevel->setColor(Qt::white);
    shortLevel->setBorderColor(levelColour);
    auto* shortShare = new QScatterSeries;
    shortShare->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    shortShare->setMarkerSize(9);
    shortShare->setColor(Qt::white);
    shortShare->setBorderColor(shareColour);
    series_ = {level, share, time, shortLevel, shortShare};
    for (std::size_t i = 0; i < series_.size(); ++i)
        series_[i]->replace(plot.series[i]);

    const auto grouping = static_cast<HistoryChartPoints::Grouping>(plot.shape.grouping);
    if (grouping != HistoryChartPoints::Grouping::None) {
        chart->setTitle(chart->title() + (grouping == HistoryChartPoints::Grouping::Day
                                              ? QStringLiteral(" (średnie dzienne)")
                                              : QStringLiteral(" (średnie tygodniowe)")));
        if (!plot.shape.marked)
            for (QLineSeries* s : {level, share, time})
                s->setPointsVisible(false);
    }
    for (QXYSeries* s : series_)
        chart->addSeries(s);
    if (!plot.shape.any) {
        // Nothing to plot: a sentence, not axes over a time span made up for it.
        chart->setTitle(
            chart->title() +
            (loading_ ? QStringLiteral("<br><br><br>Wczytywanie wykresu…")
                      : QStringLiteral("<br><br><br>Żaden z tych treningów nie ma wykonanego "
                                       "zadania, więc na wykresie nie ma jeszcze czego "
                                       "pokazać.")));
        chart->legend()->hide();
        dates_ = nullptr;
        levelAxis_ = nullptr;
        timeAxis_ = nullptr;
        Show(chart);
        return;
    }

    if (plot.shape.oneDay) {
        // Each training at its place in the day's order, labelled with its hour.
        auto* order = new QCategoryAxis;
        order->setTitleText(
            QStringLiteral("Treningi dnia %1")
                .arg(points_.points.front().start.toString(QStringLiteral("dd.MM.yyyy"))));
        order->setRange(0.5, points_.points.size() + 0.5);
        order->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        const int every = static_cast<int>(points_.points.size() + kMaxLabels - 1) / kMaxLabels;
        for (int i = 0; i < points_.points.size(); i += every)
            order->append(QStringLiteral("%1. %2").arg(i + 1).arg(
                              points_.points[i].start.toString(QStringLiteral("HH:mm"))),
                          i + 1);
        dates_ = order;
    } else {
        auto* dates = new QDateTimeAxis;
        dates->setTitleText(QStringLiteral("Data treningu"));
        dates->setFormat(QStringLiteral("dd.MM.yyyy"));
        dates_ = dates;
    }
    dates_->setLabelsAngle(-30);
    chart->addAxis(dates_, Qt::AlignBottom);

    levelAxis_ = Axis(QStringLiteral("Poziom"), levelColour, 0, "%d");
    levelAxis_->setTickCount(kTicks);
    chart->addAxis(levelAxis_, Qt::AlignLeft);
    QValueAxis* shareAxis = Axis(QStringLiteral("Poprawne [%]"), shareColour, 100, "%d");
    shareAxis->setTickCount(kTicks);
    shareAxis->setGridLineVisible(false);
    chart->addAxis(shareAxis, Qt::AlignLeft);
    timeAxis_ = Axis(QStringLiteral("Średni czas [s]"), timeColour, 0, "%.0f");
    timeAxis_->setTickCount(kTicks);
    timeAxis_->setGridLineVisible(false);
    chart->addAxis(timeAxis_, Qt::AlignRight);
    SetRanges(plot);

    for (QXYSeries* s : series_)
        s->attachAxis(dates_);
    level->attachAxis(levelAxis_);
    shortLevel->attachAxis(levelAxis_);
    share->attachAxis(shareAxis);
    shortShare->attachAxis(shareAxis);
    // One legend entry for the marked trainings is enough.
    chart->legend()->markers(shortShare).first()->setVisible(false);
    time->attachAxis(timeAxis_);

    Show(chart);
}

void HistoryChart::Show(QChart* chart) {
    QChart* old = this->chart();
    setChart(chart);
    // setChart does not free the chart it replaces.
    delete old;
}

QImage HistoryChart::Image(const QSize& size) const {
    // A chart of its own at the export size, laid out off screen, so the one shown keeps its size.
    HistoryChart copy;
    copy.points_ = points_;
    copy.personName_ = personName_;
    copy.Build();
    copy.setAttribute(Qt::WA_DontShowOnScreen);
    copy.resize(size);
    copy.show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return copy.grab().toImage();
}

bool HistoryChart::ExportPng(const QString& path, const QSize& size) const {
    return Image(size).save(path, "PNG");
}

extern "C" Q_DECL_EXPORT ProgressChart* TivornCreateProgressChart(QWidget* parent) {
    return new HistoryChart(parent);
}
