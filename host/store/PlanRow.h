// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/PracticePlan.h"

#include <QSqlQuery>

/// A person's plan as the row of the table `plan`, the same on both engines.
class PlanRow {
public:
    /// Reads the person's plan into `plan` (a plan without an aim when the
    /// person has none); false when the query fails.
    static bool Read(QSqlQuery& q, qint64 personId, PracticePlan& plan);
    /// Keeps `plan` as the person's, replacing the one they had.
    static bool Write(QSqlQuery& q, qint64 personId, const PracticePlan& plan);
};
