// SPDX-License-Identifier: GPL-3.0-or-later
// The host's store: each person's plan, and the clinic's overview of everyone.
#include "host/store/HostStore.h"

#include "host/store/PlanRow.h"

#include <QSqlQuery>

// Reads and writes one person's plan through PlanRow and everyone's overview through
// PeopleOverview; a failed read goes to ReadFailed.
PracticePlan HostStore::Plan(qint64 given) {
    PracticePlan plan;
    const qint64 id = ServerId(given);
    if (!available_ || !MayRead() || id <= 0) return plan;
    QSqlQuery q(db_);
    if (!PlanRow::Read(q, id, plan)) ReadFailed(q.lastError());
    return plan;
}

// False also when the person has no row in the store yet, as with a local id the server does not
// know.
bool HostStore::SetPlan(qint64 given, const PracticePlan& plan) {
    const qint64 id = ServerId(given);
    return id > 0 && Write([&](QSqlQuery& q) { return PlanRow::Write(q, id, plan); });
}

QList<OverviewRow> HostStore::Overview(const QDate& today) {
    QList<OverviewRow> rows;
    if (!available_ || !MayRead()) return rows;
    QSqlQuery q(db_);
    if (!PeopleOverview::Read(q, today, rows)) ReadFailed(q.lastError());
    return rows;
}
