// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/HistoryChartPoints.h"

#include "engine/LevelIndex.h"
#include "host/store/HostStore.h"

#include <algorithm>
#include <cmath>

namespace {

// Starts further from the epoch than this are not dates (as DateTimeFromDays has it).
constexpr double kMaxDays = 3e6;
// Day 0 of the records' starts.
const QDate kEpoch(1899, 12, 30);

} // namespace

bool HistoryChartPoints::Count(const TrainingRecord& t) {
    // Without a date or a finished task there is no level and no share to show.
    if (!std::isfinite(t.startTime) || std::fabs(t.startTime) > kMaxDays || t.total <= 0)
        return false;
    // Values out of range would stretch the axes over nothing: they are left out.
    const int stop = t.levelStop >= 0 && t.levelStop <= LevelIndex::kCount ? t.levelStop : 0;
    const double avg =
        std::isfinite(t.avgTime) && t.avgTime >= 0 && t.avgTime < 3600 ? t.avgTime : 0;
    const Plotted p{t.startTime,
                    {QDateTime(), 0, double(stop), t.CorrectShare(), avg, t.ShortOrAborted()}};
    ++plotted_;
    if (plotted_ <= kMaxPoints) {
        // In the order they ran, whatever order they were received in; the same
        // start after those received before it.
        const auto at =
            std::upper_bound(few_.begin(), few_.end(), p.days,
                             [](double days, const Plotted& other) { return days < other.days; });
        few_.insert(at, p);
    } else {
        few_.clear();
    }
    Group* week = nullptr;
    Group* day = Day(std::trunc(p.days), week);
    for (Group* group : {day, week}) {
        if (!group) continue;
        Sum& sum = group->sums[p.point.shortOrAborted ? 1 : 0];
        ++sum.count;
        sum.level += p.point.level;
        sum.share += p.point.share;
        sum.time += p.point.time;
    }
    return true;
}

void HistoryChartPoints::Count(const TrainingDaySum& sums) {
    if (sums.count <= 0 || std::abs(sums.day) > kMaxDays) return;
    plotted_ += sums.count;
    few_.clear();
    Group* week = nullptr;
    Group* day = Day(double(sums.day), week);
    for (Group* group : {day, week}) {
        if (!group) continue;
        Sum& sum = group->sums[sums.shortOrAborted ? 1 : 0];
        sum.count += sums.count;
        sum.level += sums.level;
        sum.share += sums.share;
        sum.time += sums.time;
    }
}

HistoryChartPoints::Group* HistoryChartPoints::Day(double whole, Group*& week) {
    // A local time asks for the time zone: it is made only for the points drawn.
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    const qint64 monday = date.addDays(1 - date.dayOfWeek()).toJulianDay();
    // At the middle of the week.
    week = &weeks_.try_emplace(monday, Group{QDate::fromJulianDay(monday).addDays(3), {}, {}, 0})
                .first->second;
    if (manyDays_) return nullptr;
    auto day = days_.try_emplace(whole, Group{date, {}, {}, 0}).first;
    if (days_.size() <= static_cast<std::size_t>(kMaxPoints)) return &day->second;
    // Too many days to draw: weeks from now on, whatever comes, and the days not kept.
    manyDays_ = true;
    days_.clear();
    return nullptr;
}

HistoryChartPoints HistoryChartPoints::Read(HostStore& store, qint64 personId,
                                            const DateRange& range, bool& read) {
    HistoryChartPoints summed;
    if (summed.CountSums(
            [&](const DaySumVisit& visit) {
                return store.ChartDays(personId, range, LevelIndex::kCount, visit);
            },
            store.UnsentTrainings(personId, range))) {
        read = true;
        return summed;
    }
    return Each(store, personId, range, read);
}

bool HistoryChartPoints::CountSums(const DaySumReader& reader,
                                   const QList<TrainingRecord>& unsent) {
    if (!reader) return false;
    int count = 0;
    const bool summed = reader([this, &count](const TrainingDaySum& day) {
        Count(day);
        count += day.count;
    });
    for (const TrainingRecord& t : unsent)
        count += Count(t) ? 1 : 0;
    if (!summed || count <= kMaxPoints) return false;
    Draw();
    return true;
}

HistoryChartPoints HistoryChartPoints::Each(HostStore& store, qint64 personId,
                                            const DateRange& range, bool& read) {
    HistoryChartPoints result;
    read = store.ForEachTraining(personId, range,
                                 [&result](const TrainingRecord& t) { result.Count(t); });
    result.Draw();
    return result;
}

void HistoryChartPoints::Draw() {
    points.clear();
    if (plotted_ <= kMaxPoints) {
        grouping = Grouping::None;
        points.reserve(few_.size());
        for (const Plotted& p : few_) {
            points.append(p.point);
            points.back().start = DateTimeFromDays(p.days);
            points.back().startMs = points.back().start.toMSecsSinceEpoch();
        }
        return;
    }
    grouping = manyDays_ ? Grouping::Week : Grouping::Day;
    const auto average = [this](Group& group) {
        if (!group.noon.isValid()) {
            group.noon = QDateTime(group.middle, QTime(12, 0));
            group.noonMs = group.noon.toMSecsSinceEpoch();
        }
        for (int kind = 0; kind < 2; ++kind) {
            const Sum& sum = group.sums[static_cast<std::size_t>(kind)];
            if (sum.count > 0)
                points.append({group.noon, group.noonMs, sum.level / sum.count,
                               sum.share / sum.count, sum.time / sum.count, kind == 1});
        }
    };
    if (grouping == Grouping::Day)
        for (auto& [day, group] : days_)
            average(group);
    else
        for (auto& [monday, group] : weeks_)
            average(group);
}

HistoryChartPoints HistoryChartPoints::Of(const QList<TrainingRecord>& trainings) {
    HistoryChartPoints result;
    for (const TrainingRecord& t : trainings)
        result.Count(t);
    result.Draw();
    return result;
}

void HistoryChartPoints::Add(const TrainingRecord& training) {
    if (Count(training)) Draw();
}
