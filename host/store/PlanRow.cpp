// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/PlanRow.h"

#include "host/store/StoreDialect.h"

#include <QVariant>

// Carries a practice plan between memory and its table row, one row per person. Read resets `plan`
// first, so a person without a row yields the defaults and true, and a failed query leaves the
// defaults too. Both directions raise a negative weekly aim to 0.
bool PlanRow::Read(QSqlQuery& q, qint64 personId, PracticePlan& plan) {
    plan = PracticePlan();
    q.prepare(QStringLiteral(
        "SELECT weekly_aim, aim_unit, settings, ends, pin FROM plan WHERE person_id = ?"));
    q.addBindValue(personId);
    if (!q.exec()) return false;
    if (!q.next()) return true;
    plan.weeklyAim = std::max(0, q.value(0).toInt());
    plan.unit = PracticePlan::UnitFromName(q.value(1).toString());
    plan.settings = q.value(2).toString();
    plan.ends = QDate::fromString(q.value(3).toString(), Qt::ISODate);
    plan.pin = q.value(4).toString();
    return true;
}

bool PlanRow::Write(QSqlQuery& q, qint64 personId, const PracticePlan& plan) {
    // One statement inserts or replaces, so no lookup is needed before it. ON CONFLICT relies on
    // person_id being unique, and `excluded` stands for the values offered by this insert. A
    // column added to the table has to be named in both halves, or replacing would keep its old
    // value.
    q.prepare(
        QStringLiteral("INSERT INTO plan (person_id, weekly_aim, aim_unit, settings, ends, pin)"
                       " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (person_id) DO UPDATE SET"
                       " weekly_aim = excluded.weekly_aim, aim_unit = excluded.aim_unit,"
                       " settings = excluded.settings, ends = excluded.ends, pin = excluded.pin"));
    q.addBindValue(personId);
    q.addBindValue(std::max(0, plan.weeklyAim));
    q.addBindValue(PracticePlan::UnitName(plan.unit));
    q.addBindValue(StoreDialect::Text(plan.settings));
    q.addBindValue(plan.ends.isValid() ? plan.ends.toString(Qt::ISODate) : QStringLiteral(""));
    q.addBindValue(StoreDialect::Text(plan.pin));
    return q.exec();
}
