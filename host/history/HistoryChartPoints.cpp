#include "host/history/HistoryChartPoints.h"

#include "engine/LevelIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Starts further from the epoch than this are not dates (as DateTimeFromDays has it).
constexpr double kMaxDays = 3e6;

} // namespace

void HistoryChartPoints::Builder::Sum::Add(const Point& p) {
    ++count;
    level += p.level;
    share += p.share;
    time += p.time;
}

void HistoryChartPoints::Builder::Add(const TrainingRecord& t) {
    // Without a date or a finished task there is no level and no share to show.
    if (!std::isfinite(t.startTime) || std::fabs(t.startTime) > kMaxDays || t.total <= 0) return;
    // Values out of range would stretch the axes over nothing: they are left out.
    const int stop = t.levelStop >= 0 && t.levelStop <= LevelIndex::kCount ? t.levelStop : 0;
    const double avg =
        std::isfinite(t.avgTime) && t.avgTime >= 0 && t.avgTime < 3600 ? t.avgTime : 0;
    const Point point{QDateTime(), double(stop), t.CorrectShare(), avg, t.ShortOrAborted()};
    days_[static_cast<qint64>(std::trunc(t.startTime))][point.shortOrAborted ? 1 : 0].Add(point);
    if (++count_ <= kMaxPoints)
        single_.append({t.startTime, point});
    else
        single_.clear();
}

HistoryChartPoints HistoryChartPoints::Builder::Finish() const {
    HistoryChartPoints result;
    if (count_ <= kMaxPoints) {
        QList<Plotted> plotted = single_;
        // In the order they ran, whatever order they were received in.
        std::stable_sort(plotted.begin(), plotted.end(),
                         [](const Plotted& a, const Plotted& b) { return a.days < b.days; });
        for (Plotted& p : plotted) {
            p.point.start = DateTimeFromDays(p.days);
            result.points.append(p.point);
        }
        return result;
    }
    result.grouping = days_.size() <= kMaxPoints ? Grouping::Day : Grouping::Week;
    const bool weeks = result.grouping == Grouping::Week;
    QDate group;
    std::array<Sum, 2> sums;
    auto close = [&] {
        // The middle of the day or of the week.
        const QDateTime middle(group.addDays(weeks ? 3 : 0), QTime(12, 0));
        for (int kind = 0; kind < 2; ++kind) {
            const Sum& sum = sums[kind];
            if (sum.count > 0)
                result.points.append({middle, sum.level / sum.count, sum.share / sum.count,
                                      sum.time / sum.count, kind == 1});
            sums[kind] = {};
        }
    };
    for (auto day = days_.cbegin(); day != days_.cend(); ++day) {
        const QDate date = DateTimeFromDays(static_cast<double>(day.key())).date();
        const QDate at = weeks ? date.addDays(1 - date.dayOfWeek()) : date;
        if (at != group) {
            close();
            group = at;
        }
        for (int kind = 0; kind < 2; ++kind) {
            sums[kind].count += day.value()[kind].count;
            sums[kind].level += day.value()[kind].level;
            sums[kind].share += day.value()[kind].share;
            sums[kind].time += day.value()[kind].time;
        }
    }
    close();
    return result;
}

HistoryChartPoints HistoryChartPoints::Of(const QList<TrainingRecord>& trainings) {
    Builder builder;
    for (const TrainingRecord& t : trainings)
        builder.Add(t);
    return builder.Finish();
}
