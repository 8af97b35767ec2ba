// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/Person.h"

#include "host/records/PersonName.h"

// Builds the label shown for a person and looks for what keeps a name and identifier from being
// used beside others in a list. PersonConflict returns the message for the first clash it meets,
// or an empty string when there is none.
QString Person::Label() const {
    const QString shown = IsolatedName(name);
    return identifier.isEmpty() ? shown
                                : QStringLiteral("%1 (%2)").arg(shown, IsolatedName(identifier));
}

QString PersonConflict(const QList<Person>& people, const Person& person, qint64 self) {
    const QString name = person.name.trimmed();
    const QString identifier = person.identifier.trimmed();
    if (name.isEmpty()) return QStringLiteral("Podaj imię lub nazwę osoby.");
    for (const Person& p : people) {
        // Without this a person already in the list would clash with their own entry.
        if (p.id == self) continue;
        // Empty identifiers do not clash here; people without one are told apart by name below.
        if (!identifier.isEmpty() && p.identifier == identifier)
            return QStringLiteral("Identyfikator „%1” ma już osoba „%2”.")
                .arg(identifier, IsolatedName(p.name));
        if (p.name == name && p.identifier == identifier)
            return identifier.isEmpty()
                       ? PersonNameTaken(name) +
                             QStringLiteral(" Dwie osoby o tym samym imieniu i nazwisku "
                                            "odróżnia identyfikator.")
                       : PersonNameTaken(name);
    }
    return {};
}
