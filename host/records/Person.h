// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>

/// A person who trains with the host.
struct Person {
    qint64 id = 0;
    QString name;
    QString note;       ///< the diagnosis and remarks (rozpoznanie / uwagi)
    QString identifier; ///< the clinic's own (a file number); empty when none, else unique
    QDate birthDate;    ///< invalid when not given

    /// The name, and the identifier after it when there is one, as the person
    /// selector shows them (the name isolated): never the remarks.
    QString Label() const;
};

/// Why `person` (trimmed) cannot join `people`, or stay among them as the person
/// of row `self`: an empty name, an identifier someone else has, or a name someone
/// else has with the same identifier (or none). Empty when it can.
QString PersonConflict(const QList<Person>& people, const Person& person, qint64 self);
