// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QDate>
#include <QList>
#include <QString>

/// The days a history, a chart or a report covers: from and to inclusive, either
/// end open when invalid.
struct DateRange {
    QDate from;
    QDate to;

    /// The last `days` days up to and including `today`.
    static DateRange LastDays(int days, const QDate& today);
    bool IsAll() const { return !from.isValid() && !to.isValid(); }
    /// A training without a valid start date is only in the open range.
    bool Contains(const TrainingRecord& training) const;
    /// "od 01.03.2026 do 31.03.2026", "do 31.03.2026", "wszystkie treningi".
    QString Text() const;
};

/// The trainings that lie in `range`, in their order.
QList<TrainingRecord> TrainingsIn(const QList<TrainingRecord>& trainings, const DateRange& range);
