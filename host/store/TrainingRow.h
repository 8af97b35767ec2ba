// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/TrainingRecord.h"

#include <QSqlQuery>
#include <QString>

/// A training record as a row of the store's table `training`, the same on
/// both engines: the columns written and read back in one place.
class TrainingRow {
public:
    /// "id, uuid, " and every column of the record, in the order Read takes them.
    static QString Columns();
    /// Columns() with an empty text where the note is: what a home role may read.
    static QString ColumnsWithoutNote();
    /// Inserts `record` for the person with row id `personId` under its key;
    /// `record.id` gets the row id. A key stored already (a record sent before,
    /// its answer lost on the way) is not stored again: that row counts.
    static bool Insert(QSqlQuery& q, qint64 personId, TrainingRecord& record);
    enum class ByName { Stored, NoPerson, Failed };
    /// Inserts `record` for the person named `name`, found in the same statement;
    /// NoPerson when nobody has that name (nothing is inserted then).
    static ByName InsertFor(QSqlQuery& q, const QString& name, TrainingRecord& record);
    /// The record of the row `q` stands on, selected with Columns().
    static TrainingRecord Read(const QSqlQuery& q);
};
