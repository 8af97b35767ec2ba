// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/PracticePlan.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>

/// One person as the clinic's overview shows them: the last training, this
/// week's practice against the plan, the current level, the share correct in
/// each of the last four weeks, and the flags a therapist looks for.
struct OverviewRow {
    qint64 id = 0;
    QString name;
    QDateTime lastTraining;  ///< invalid: none yet
    QString lastWorkstation; ///< where it was made
    int level = 0;           ///< the level the last training ended on (0: none)
    WeekPractice thisWeek;
    WeekPractice lastWeek;
    /// The share correct in each of the last four weeks, this one last (-1: no tasks that week).
    QList<double> weeklyShare;

    /// The four weeks' shares as a short trend: "62 → 70 → – → 81".
    QString TrendText() const;

    bool NoPracticeFor7Days(const QDate& today) const {
        return !lastTraining.isValid() || lastTraining.date().daysTo(today) >= 7;
    }
    /// The latest week's share at least 15 points below the earliest one of the four.
    bool ShareFell() const;
    /// An aim set last week and not reached.
    bool AimMissedLastWeek() const { return lastWeek.aim > 0 && !lastWeek.AimReached(); }
};

/// Reads the overview of everyone in two queries: the last training of each
/// person (by the index on person and start) and the trainings of this week
/// and the three before (by the index on the start).
class PeopleOverview {
public:
    /// Everyone, in the store's order of names; false when a query fails. The
    /// schema's indexes training_by_start and training_by_start_time serve it.
    static bool Read(QSqlQuery& q, const QDate& today, QList<OverviewRow>& rows);
};
