#pragma once

#include "host/records/TrainingRecord.h"

#include <QDateTime>
#include <QList>

/// What the progress chart draws of a person's trainings, in the order they ran:
/// each training with a finished task, or, when there are more than kMaxPoints,
/// their averages by day (by week when the days are more than that), so that the
/// lines stay readable at any length of the history.
struct HistoryChartPoints {
    enum class Grouping { None, Day, Week };
    /// A training, or the average of a day's or a week's (at its middle).
    struct Point {
        QDateTime start;
        double level = 0;
        double share = 0;
        double time = 0;
        bool shortOrAborted = false;
    };
    static constexpr int kMaxPoints = 150;

    /// Short or aborted trainings are averaged apart from the full ones, as they
    /// are drawn apart from the lines: a day or week may have a point of each kind.
    static HistoryChartPoints Of(const QList<TrainingRecord>& trainings);

    Grouping grouping = Grouping::None;
    QList<Point> points;
};
