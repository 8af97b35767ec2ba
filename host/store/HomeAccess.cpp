// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/HomeAccess.h"

#include <QRegularExpression>

namespace {

// Whether the querying role is a home role, and the person it is for. Bound to
// the catalog and the table when the policy is made: a table of the same name
// a role makes for itself later changes nothing.
#define TIVORN_IS_HOME                                                                             \
    "EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = 'tivorn_home'"                  \
    " AND pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER'))"
#define TIVORN_OWN_PERSON "(SELECT h.person_id FROM home_role h WHERE h.role_name = current_user)"

// What a home role may read and write of a training: everything but the note.
constexpr const char* kTrainingColumns =
    "person_id, uuid, received, start_time, work_time, pause_time, host_param1, host_param2,"
    " level_start, level_stop, correct, incorrect, total, time_exp, pauses, sound_repeats,"
    " corrections, score, min_time, max_time, avg_time, script, props, percent, usr_break,"
    " workstation";

} // namespace

QStringList HomeAccess::ServerSteps(int version) {
    if (version != 7) return {};
    QStringList steps{
        // A person removed keeps their home role confined: to no one.
        QStringLiteral("CREATE TABLE home_role (role_name TEXT PRIMARY KEY,"
                       " person_id BIGINT REFERENCES person(id) ON DELETE SET NULL)"),
        QStringLiteral("ALTER TABLE home_role ENABLE ROW LEVEL SECURITY"),
        QStringLiteral("CREATE POLICY own_row ON home_role USING (role_name = current_user)"),
        // Every role's policies read it: each role sees its own row only.
        QStringLiteral("GRANT SELECT ON home_role TO PUBLIC"),
    };
    // Every table of personal data, by the column that names its person.
    for (const auto& [table, person] :
         {std::pair{"person", "id"}, std::pair{"training", "person_id"},
          std::pair{"material_item", "person_id"}, std::pair{"plan", "person_id"}}) {
        const QString rows =
            QStringLiteral("(NOT " TIVORN_IS_HOME " OR %1 = " TIVORN_OWN_PERSON ")")
                .arg(QLatin1String(person));
        steps
            << QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(QLatin1String(table))
            << QStringLiteral("CREATE POLICY by_person ON %1 USING %2 WITH CHECK %2")
                   .arg(QLatin1String(table), rows);
    }
    return steps;
}

bool HomeAccess::IsRoleName(const QString& role) {
    static const QRegularExpression plain(QStringLiteral("^[a-z][a-z0-9_]{0,62}$"));
    return plain.match(role).hasMatch() && role != QLatin1String(kGroup);
}

QString HomeAccess::AddRoleSql(const QString& role, qint64 personId, const QString& database) {
    // Names go into the SQL as they are: only plain ones are taken.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,63}$"));
    if (!IsRoleName(role) || !plain.match(database).hasMatch() || personId <= 0) return {};
    const QString group = QLatin1String(kGroup);
    QString sql;
    sql += QStringLiteral("-- The home role %1 for person %2: run with psql as a role that may "
                          "create roles,\n-- connected to the database %3.\n")
               .arg(role)
               .arg(personId)
               .arg(database);
    sql += QStringLiteral("\\set ON_ERROR_STOP on\nBEGIN;\n");
    sql += QStringLiteral("DO $$ BEGIN\n  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                          "'%1') THEN\n    CREATE ROLE %1 NOLOGIN;\n  END IF;\nEND $$;\n")
               .arg(group);
    sql += QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO %2;\n").arg(database, group);
    sql +=
        QStringLiteral("GRANT SELECT ON schema_version, plan, material_item TO %1;\n").arg(group);
    sql += QStringLiteral("GRANT SELECT (id, name, identifier) ON person TO %1;\n").arg(group);
    sql += QStringLiteral("GRANT SELECT (id, %1), INSERT (%1) ON training TO %2;\n")
               .arg(QLatin1String(kTrainingColumns), group);
    sql += QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2;\n").arg(role, group);
    sql += QStringLiteral("INSERT INTO home_role (role_name, person_id) VALUES ('%1', %2);\n")
               .arg(role)
               .arg(personId);
    sql += QStringLiteral("COMMIT;\n");
    sql += QStringLiteral("-- Then its password (psql sends only its hash):\n--   \\password %1\n")
               .arg(role);
    return sql;
}
