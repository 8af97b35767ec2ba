#pragma once

#include "host/records/TrainingRecord.h"

#include <QDateTime>
#include <QList>
#include <QMap>

#include <array>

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

    /// The same points gathered one training at a time, in any order: what is kept
    /// is a sum for each day and, while they are few, the trainings' own points.
    class Builder {
    public:
        void Add(const TrainingRecord& training);
        HistoryChartPoints Finish() const;

    private:
        struct Sum {
            int count = 0;
            double level = 0;
            double share = 0;
            double time = 0;
            void Add(const Point& p);
        };
        struct Plotted {
            double days;
            Point point;
        };
        QMap<qint64, std::array<Sum, 2>> days_; ///< by whole day: full, short or aborted
        QList<Plotted> single_;                 ///< up to kMaxPoints + 1
        qint64 count_ = 0;
    };

    Grouping grouping = Grouping::None;
    QList<Point> points;
};
