// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QDate>
#include <QList>
#include <QString>

/// What a person is to practise between visits, as the therapist set it: a
/// weekly aim, the exercise settings to practise with, an optional last day,
/// and the PIN that lets the therapist out of the patient's window (as its
/// digest, ExitPin).
struct PracticePlan {
    enum class Unit { Minutes, Trainings };

    int weeklyAim = 0; ///< 0: no aim
    Unit unit = Unit::Minutes;
    QString settings; ///< the exercise's settings text (empty: the person's own)
    QDate ends;       ///< the last day of the plan (invalid: no end)
    QString pin;      ///< ExitPin::Digest of the PIN, empty when none is set

    /// Whether the plan holds on `day` (an aim set, and the day not past the end).
    bool HoldsOn(const QDate& day) const {
        return weeklyAim > 0 && (!ends.isValid() || day <= ends);
    }
    /// The unit as the store keeps it ("minutes", "trainings") and back
    /// (anything else: minutes).
    static QString UnitName(Unit unit);
    static Unit UnitFromName(const QString& name);
};

/// What a person practised in one week (Monday to Sunday) against their plan.
struct WeekPractice {
    QDate monday;
    int done = 0; ///< minutes or trainings, in the plan's unit
    int aim = 0;  ///< from the plan (0: none)
    PracticePlan::Unit unit = PracticePlan::Unit::Minutes;
    QList<int> days;   ///< the days practised, 1 (Monday) to 7, in order
    int trainings = 0; ///< trainings in the week whatever the unit

    /// The week holding `day`, from `trainings` (by their start, else when received).
    static WeekPractice Of(const QList<TrainingRecord>& trainings, const PracticePlan& plan,
                           const QDate& day);
    bool AimReached() const { return aim > 0 && done >= aim; }
    /// "W tym tygodniu: 45 z 60 minut" (without an aim: "W tym tygodniu: 45 minut").
    QString Text() const;
    /// "45 z 60 min" for a table.
    QString ShortText() const;
};

/// The local day a training was made on.
QDate TrainingDay(const TrainingRecord& training);
