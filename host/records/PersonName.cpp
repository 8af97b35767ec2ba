#include "host/records/PersonName.h"

QString PersonNameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Podaj imię lub nazwę osoby.");
    if (trimmed.size() > kMaxPersonNameLength)
        return QStringLiteral("Nazwa osoby może mieć najwyżej %1 znaków.")
            .arg(kMaxPersonNameLength);
    return {};
}
