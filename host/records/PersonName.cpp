#include "host/records/PersonName.h"

QString PersonNameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Podaj imię lub nazwę osoby.");
    if (trimmed.size() > kMaxPersonNameLength)
        return QStringLiteral("Nazwa osoby może mieć najwyżej %1 znaków.")
            .arg(kMaxPersonNameLength);
    return {};
}

QString PersonNameTaken(const QString& name) {
    return QStringLiteral("Osoba „%1” już jest na liście.").arg(name);
}
