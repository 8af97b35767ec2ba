#include "host/chart/HistoryChart.h"

#include "host/history/HistoryChartPoints.h"
#include "host/records/PersonName.h"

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

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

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

} // namespace

HistoryChart::HistoryChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(260);
    SetTrainings({}, QString());
}

void HistoryChart::SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) {
    trainings_ = trainings;
    personName_ = personName;
    auto* chart = new QChart;
    chart->setTitle(personName.isEmpty()
                        ? QStringLiteral("Postępy")
                        : QStringLiteral("Postępy: %1").arg(IsolatedName(personName)));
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

    qint64 first = 0;
    qint64 last = 0;
    int maxLevel = 12;
    double maxTime = 0;
    bool any = false;
    const HistoryChartPoints plotted = HistoryChartPoints::Of(trainings);
    const HistoryChartPoints::Grouping grouping = plotted.grouping;
    if (grouping != HistoryChartPoints::Grouping::None) {
        chart->setTitle(chart->title() + (grouping == HistoryChartPoints::Grouping::Day
                                              ? QStringLiteral(" (średnie dzienne)")
                                              : QStringLiteral(" (średnie tygodniowe)")));
        // Many points in a row would hide the line under their marks.
        if (plotted.points.size() > kMarkedPoints)
            for (QLineSeries* s : {level, share, time})
                s->setPointsVisible(false);
    }
    for (const HistoryChartPoints::Point& p : plotted.points) {
        const qint64 x = p.start.toMSecsSinceEpoch();
        first = any ? std::min(first, x) : x;
        last = any ? std::max(last, x) : x;
        any = true;
        if (p.shortOrAborted) {
            shortLevel->append(static_cast<double>(x), p.level);
            shortShare->append(static_cast<double>(x), p.share);
        } else {
            level->append(static_cast<double>(x), p.level);
            share->append(static_cast<double>(x), p.share);
            time->append(static_cast<double>(x), p.time);
        }
        maxLevel = std::max(maxLevel, static_cast<int>(std::ceil(p.level)));
        maxTime = std::max(maxTime, p.time);
    }
    chart->addSeries(level);
    chart->addSeries(share);
    chart->addSeries(time);
    chart->addSeries(shortLevel);
    chart->addSeries(shortShare);
    if (!any) {
        // Nothing to plot: a sentence, not axes over a time span made up for it.
        chart->setTitle(
            chart->title() +
            QStringLiteral("<br><br><br>Żaden z tych treningów nie ma wykonanego zadania, "
                           "więc na wykresie nie ma jeszcze czego pokazać."));
        chart->legend()->hide();
        Show(chart);
        return;
    }

    auto* dates = new QDateTimeAxis;
    dates->setTitleText(QStringLiteral("Data treningu"));
    const qint64 days = (last - first) / kDayMs + 1;
    if (days <= 2) {
        // Trainings of a day or two: the hours tell them apart.
        dates->setFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
        const qint64 room = std::max<qint64>((last - first) / 8, 30 * 60 * 1000);
        dates->setRange(QDateTime::fromMSecsSinceEpoch(first - room),
                        QDateTime::fromMSecsSinceEpoch(last + room));
        dates->setTickCount(4);
    } else {
        dates->setFormat(QStringLiteral("dd.MM.yyyy"));
        // Half a day of room on each side, so the first and last points are not on the frame.
        dates->setRange(QDateTime::fromMSecsSinceEpoch(first - kDayMs / 2),
                        QDateTime::fromMSecsSinceEpoch(last + kDayMs / 2));
        dates->setTickCount(static_cast<int>(std::clamp<qint64>(days, 2, 7)));
    }
    dates->setLabelsAngle(-30);
    chart->addAxis(dates, Qt::AlignBottom);

    // Five ticks on every axis, so that one set of grid lines fits all three.
    constexpr int kTicks = 5;
    const int levelMax = (maxLevel + kTicks - 2) / (kTicks - 1) * (kTicks - 1);
    QValueAxis* levelAxis = Axis(QStringLiteral("Poziom"), levelColour, levelMax, "%d");
    levelAxis->setTickCount(kTicks);
    chart->addAxis(levelAxis, Qt::AlignLeft);
    QValueAxis* shareAxis = Axis(QStringLiteral("Poprawne [%]"), shareColour, 100, "%d");
    shareAxis->setTickCount(kTicks);
    shareAxis->setGridLineVisible(false);
    chart->addAxis(shareAxis, Qt::AlignLeft);
    const double timeMax = std::max(4.0, std::ceil(maxTime / 4.0) * 4.0);
    QValueAxis* timeAxis = Axis(QStringLiteral("Średni czas [s]"), timeColour, timeMax, "%.0f");
    timeAxis->setTickCount(kTicks);
    timeAxis->setGridLineVisible(false);
    chart->addAxis(timeAxis, Qt::AlignRight);

    for (QXYSeries* s :
         std::initializer_list<QXYSeries*>{level, share, time, shortLevel, shortShare})
        s->attachAxis(dates);
    level->attachAxis(levelAxis);
    shortLevel->attachAxis(levelAxis);
    share->attachAxis(shareAxis);
    shortShare->attachAxis(shareAxis);
    // One legend entry for the marked trainings is enough.
    chart->legend()->markers(shortShare).first()->setVisible(false);
    time->attachAxis(timeAxis);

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
    copy.SetTrainings(trainings_, personName_);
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
