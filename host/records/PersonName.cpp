// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/PersonName.h"

#include <algorithm>

namespace {

// Checks a person's name before it is accepted and prepares names for display among other text.
// The check works on the trimmed name and returns the first problem found, while the display path
// takes the name untrimmed, makes control characters visible and then wraps the result in isolate
// marks. The sentence about a taken name uses that display path too.
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

bool OpensIsolate(QChar c) {
    // Left-to-right, right-to-left and first-strong isolates.
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
}

} // namespace

QString PersonNameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Podaj imię lub nazwę osoby.");
    // The size counts UTF-16 code units, so a character outside the basic plane uses up two of the
    // hundred.
    if (trimmed.size() > kMaxPersonNameLength)
        return QStringLiteral("Nazwa osoby może mieć najwyżej %1 znaków.")
            .arg(kMaxPersonNameLength);
    if (std::any_of(trimmed.begin(), trimmed.end(), IsControl))
        return QStringLiteral("Nazwa osoby nie może zawierać znaków sterujących.");
    return {};
}

QString ControlsReplaced(const QString& text) {
    QString shown = text;
    std::replace_if(shown.begin(), shown.end(), IsControl, QChar(QChar::ReplacementCharacter));
    return shown;
}

QString IsolatedName(const QString& name) {
    QString shown;
    shown.reserve(name.size() + 2);
    shown += QChar(kFirstStrongIsolate);
    // Counts the name's own isolates still open. A closing mark met at zero would end the outer
    // isolate, so it is dropped. With one left open, two closing marks are added at the end.
    int open = 0;
    for (const QChar c : ControlsReplaced(name)) {
        if (c == QChar(kPopDirectionalIsolate)) {
            if (open == 0) continue;
            --open;
            shown += c;
        } else {
            if (OpensIsolate(c)) ++open;
            shown += c;
        }
    }
    shown += QString(open + 1, QChar(kPopDirectionalIsolate));
    return shown;
}

QString PersonNameTaken(const QString& name) {
    return QStringLiteral("Osoba „%1” już jest na liście.").arg(IsolatedName(name));
}
