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
                    {QDateTime(), double(stop), t.CorrectShare(), avg, t.ShortOrAborted()}};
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
    Group& day = Day(std::trunc(p.days));
    for (Group* group : {&day, &weeks_[day.monday]}) {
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
    Group& day = Day(double(sums.day));
    for (Group* group : {&day, &weeks_[day.monday]}) {
        Sum& sum = group->sums[sums.shortOrAborted ? 1 : 0];
        sum.count += sums.count;
        sum.level += sums.level;
        sum.share += sums.share;
        sum.time += sums.time;
    }
}

HistoryChartPoints::Group& HistoryChartPoints::Day(double whole) {
    // A local time asks for the time zone: it is made only for the points drawn.
    auto day = days_.find(whole);
    if (day == days_.end()) {
        const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        day = days_.emplace(whole, Group{date, {}, monday.toJulianDay()}).first;
        // The middle of the week.
        weeks_.try_emplace(monday.toJulianDay(), Group{monday.addDays(3), {}, 0});
    }
    return day->second;
}

HistoryChartPoints HistoryChartPoints::Read(HostStore& store, qint64 personId,
                                            const DateRange& range, bool& read) {
    QList<TrainingDaySum> days;
    const bool summed = store.ChartDays(personId, range, LevelIndex::kCount, days);
    return FromDays(summed ? &days : nullptr, store, personId, range, read);
}

HistoryChartPoints HistoryChartPoints::FromDays(const QList<TrainingDaySum>* days, HostStore& store,
                                                qint64 personId, const DateRange& range,
                                                bool& read) {
    HistoryChartPoints result;
    read = true;
    int count = 0;
    if (days)
        for (const TrainingDaySum& day : *days)
            count += day.count;
    if (count > kMaxPoints) {
        for (const TrainingDaySum& day : *days)
            result.Count(day);
    } else {
        read = store.ForEachTraining(personId, range,
                                     [&result](const TrainingRecord& t) { result.Count(t); });
    }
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
        }
        return;
    }
    grouping =
        days_.size() <= static_cast<std::size_t>(kMaxPoints) ? Grouping::Day : Grouping::Week;
    const auto average = [this](const Group& group) {
        for (int kind = 0; kind < 2; ++kind) {
            const Sum& sum = group.sums[static_cast<std::size_t>(kind)];
            if (sum.count > 0)
                points.append({QDateTime(group.middle, QTime(12, 0)), sum.level / sum.count,
                               sum.share / sum.count, sum.time / sum.count, kind == 1});
        }
    };
    if (grouping == Grouping::Day)
        for (const auto& [day, group] : days_)
            average(group);
    else
        for (const auto& [monday, group] : weeks_)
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
