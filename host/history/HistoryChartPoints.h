// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/DateRange.h"
#include "host/records/TrainingRecord.h"
#include "host/store/TrainingDaySum.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <array>
#include <map>

class HostStore;

/// What the progress chart draws of a person's trainings, in the order they ran:
/// each training with a finished task, or, when there are more than kMaxPoints,
/// their averages by day (by week when the days are more than that), so that the
/// lines stay readable at any length of the history.
struct HistoryChartPoints {
    enum class Grouping { None, Day, Week };
    /// A training, or the average of a day's or a week's (at its middle).
    struct Point {
        QDateTime start;
        qint64 startMs = 0; ///< `start` in milliseconds since the epoch
        double level = 0;
        double share = 0;
        double time = 0;
        bool shortOrAborted = false;
    };
    static constexpr int kMaxPoints = 150;

    /// Short or aborted trainings are averaged apart from the full ones, as they
    /// are drawn apart from the lines: a day or week may have a point of each kind.
    static HistoryChartPoints Of(const QList<TrainingRecord>& trainings);
    /// One training more, received in any order: the points become those Of
    /// gives with it (sums of a day's averages added in another order may differ
    /// in the last bits). Its cost grows with the points drawn, not the trainings.
    void Add(const TrainingRecord& training);
    /// Counts the training in without drawing (a history read row by row, drawn
    /// once at its end); false when it has nothing to draw.
    bool Count(const TrainingRecord& training);
    /// Counts in a day's sums as the store gives them.
    void Count(const TrainingDaySum& day);
    /// The points for what is counted.
    void Draw();
    /// The points of the person's trainings in `range`, summed by the store where it
    /// can, so that a long history is not read; each training read when they are few
    /// enough to be drawn one by one, or the store cannot sum them. `read` is false
    /// when the store could not be read.
    static HistoryChartPoints Read(HostStore& store, qint64 personId, const DateRange& range,
                                   bool& read);
    /// Counts in and draws the day sums `reader` gives (on any thread) and the
    /// trainings not in the store yet; false when it gives none, or too few to be
    /// drawn as sums (Each draws those).
    bool CountSums(const DaySumReader& reader, const QList<TrainingRecord>& unsent);
    /// The points of each of the person's trainings in `range`, read one at a time.
    static HistoryChartPoints Each(HostStore& store, qint64 personId, const DateRange& range,
                                   bool& read);

    Grouping grouping = Grouping::None;
    QList<Point> points;

private:
    /// The sums of one group's trainings of one kind.
    struct Sum {
        int count = 0;
        double level = 0;
        double share = 0;
        double time = 0;
    };
    /// A day's or a week's trainings, full and short or aborted.
    struct Group {
        /// Its day, or its week's Thursday: drawn at noon.
        QDate middle;
        std::array<Sum, 2> sums{};
        /// That noon, made when first drawn: a local time asks the time zone.
        QDateTime noon;
        qint64 noonMs = 0;
    };
    /// A training as drawn, its start the record's number of days.
    struct Plotted {
        double days;
        Point point;
    };

    /// The day's group (null once the days are too many to draw) and its week's
    /// (`week`), made when first met; `whole` its number of days.
    Group* Day(double whole, Group*& week);

    int plotted_ = 0;
    /// Every training drawn, while they are few enough to be drawn one by one.
    QList<Plotted> few_;
    /// By the day's number (days since the epoch), while they are few enough to
    /// draw, and by the Monday's.
    std::map<double, Group> days_;
    bool manyDays_ = false;
    std::map<qint64, Group> weeks_;
};
