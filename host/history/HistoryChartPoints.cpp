#include "host/history/HistoryChartPoints.h"

#include "engine/LevelIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Starts further from the epoch than this are not dates (as DateTimeFromDays has it).
constexpr double kMaxDays = 3e6;

// A training as drawn, its start still the record's number of days: a local time
// made for each of a long history would ask for the time zone each time.
struct Plotted {
    double days;
    HistoryChartPoints::Point point;
};

using Grouping = HistoryChartPoints::Grouping;

Grouping GroupingFor(const QList<Plotted>& plotted) {
    if (plotted.size() <= HistoryChartPoints::kMaxPoints) return Grouping::None;
    // Sorted by start: a new day is a new group.
    int days = 0;
    double previous = std::nan("");
    for (const Plotted& p : plotted) {
        if (std::trunc(p.days) != previous) ++days;
        previous = std::trunc(p.days);
    }
    return days <= HistoryChartPoints::kMaxPoints ? Grouping::Day : Grouping::Week;
}

// The sums of one group's trainings of one kind.
struct Sum {
    int count = 0;
    double level = 0;
    double share = 0;
    double time = 0;
};

QList<HistoryChartPoints::Point> Averages(const QList<Plotted>& plotted, Grouping grouping) {
    QList<HistoryChartPoints::Point> averages;
    QDate group;
    Sum sums[2]; // full trainings, short or aborted ones
    auto close = [&] {
        // The middle of the day or of the week.
        const QDateTime middle(group.addDays(grouping == Grouping::Week ? 3 : 0), QTime(12, 0));
        for (int kind = 0; kind < 2; ++kind) {
            const Sum& sum = sums[kind];
            if (sum.count > 0)
                averages.append({middle, sum.level / sum.count, sum.share / sum.count,
                                 sum.time / sum.count, kind == 1});
            sums[kind] = {};
        }
    };
    double whole = std::nan("");
    QDate day;
    for (const Plotted& p : plotted) {
        if (std::trunc(p.days) != whole) {
            whole = std::trunc(p.days);
            day = DateTimeFromDays(whole).date();
        }
        const QDate at = grouping == Grouping::Week ? day.addDays(1 - day.dayOfWeek()) : day;
        if (at != group) {
            close();
            group = at;
        }
        Sum& sum = sums[p.point.shortOrAborted ? 1 : 0];
        ++sum.count;
        sum.level += p.point.level;
        sum.share += p.point.share;
        sum.time += p.point.time;
    }
    close();
    return averages;
}

} // namespace

HistoryChartPoints HistoryChartPoints::Of(const QList<TrainingRecord>& trainings) {
    QList<Plotted> plotted;
    plotted.reserve(trainings.size());
    for (const TrainingRecord& t : trainings) {
        // Without a date or a finished task there is no level and no share to show.
        if (!std::isfinite(t.startTime) || std::fabs(t.startTime) > kMaxDays || t.total <= 0)
            continue;
        // Values out of range would stretch the axes over nothing: they are left out.
        const int stop = t.levelStop >= 0 && t.levelStop <= LevelIndex::kCount ? t.levelStop : 0;
        const double avg =
            std::isfinite(t.avgTime) && t.avgTime >= 0 && t.avgTime < 3600 ? t.avgTime : 0;
        plotted.append(
            {t.startTime, {QDateTime(), double(stop), t.CorrectShare(), avg, t.ShortOrAborted()}});
    }
    // In the order they ran, whatever order they were received in.
    std::stable_sort(plotted.begin(), plotted.end(),
                     [](const Plotted& a, const Plotted& b) { return a.days < b.days; });
    HistoryChartPoints result;
    result.grouping = GroupingFor(plotted);
    if (result.grouping != Grouping::None) {
        result.points = Averages(plotted, result.grouping);
        return result;
    }
    result.points.reserve(plotted.size());
    for (Plotted& p : plotted) {
        p.point.start = DateTimeFromDays(p.days);
        result.points.append(p.point);
    }
    return result;
}
