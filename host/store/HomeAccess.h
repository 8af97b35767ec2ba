// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// Who may see what on a clinic's server: the therapists' roles see everything;
/// a home role (a member of the group role kGroup, one login per patient, named
/// in the table home_role) sees and writes only its own person's rows and reads
/// their plan, never another person, a person's remark or a training's note.
/// The server holds each role to that with row-level security and column
/// grants, whatever SQL the role sends.
class HomeAccess {
public:
    /// The group role every home role belongs to.
    static constexpr const char* kGroup = "tivorn_home";

    /// The server's statements of schema step `version` (run by the tables' owner
    /// right after that step's own), empty for a step without any.
    static QStringList ServerSteps(int version);
    /// Whether `role` can be a home role's name: lower-case letters, digits and
    /// _, starting with a letter, at most 63 characters (never quoted).
    static bool IsRoleName(const QString& role);
    /// The SQL that makes `role` the home role of the person with row id
    /// `personId` in `database` (its tables in the schema the admin's search
    /// path finds first, public as set up), for psql run by a role that may
    /// create roles. The password is never in it: psql's \password sets it
    /// afterwards. Empty when `role` or `database` is not a plain name.
    static QString AddRoleSql(const QString& role, qint64 personId, const QString& database);
};
