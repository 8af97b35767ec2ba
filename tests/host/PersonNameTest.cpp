// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/PersonName.h"

#include <gtest/gtest.h>

namespace {

// Names are checked in two steps that complement each other. PersonNameProblem returns an empty
// string for a name that may be stored and this message for one with control characters.
// IsolatedName prepares a name for display by wrapping it in Unicode isolate marks. Direction
// marks pass the first step, so the second has to keep them from affecting the text around the
// name.
const QString kControls = QStringLiteral("Nazwa osoby nie może zawierać znaków sterujących.");

} // namespace

TEST(PersonName, ControlCharactersAreRefused) {
    // The controls covered go beyond those under the space: 0x7f and the C1 range, here 0x9b, are
    // refused too.
    const struct {
        const char* name;
        QString given;
        QString problem;
    } cases[] = {
        {"a plain name", QStringLiteral("Zofia Nowak"), QString()},
        {"an escape sequence", QStringLiteral("Zofia\x1b[2J"), kControls},
        {"a tab inside", QStringLiteral("Zofia\tNowak"), kControls},
        {"a line break inside", QStringLiteral("Zofia\nNowak"), kControls},
        {"delete", QStringLiteral("Zofia\x7f"), kControls},
        {"a C1 control", QStringLiteral("Zofia") + QChar(0x9b), kControls},
        // Blanks at the ends are trimmed, not refused.
        {"a trailing line break", QStringLiteral("Zofia\n"), QString()},
        // Formatting marks are not controls: they are isolated where shown.
        {"a direction override", QChar(0x202e) + QStringLiteral("abc"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PersonNameProblem(c.given), c.problem);
    }
}

// The result always holds as many closing marks as opening ones. A closing mark with nothing of
// the name's own open is dropped, so a, PDI, RLO becomes FSI, a, RLO, PDI. An isolate the name
// leaves open gets an extra PDI before the outer one. An override needs no mark of its own, as the
// outer PDI ends it.
TEST(PersonName, ShownIsolatedWithControlsReplaced) {
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const QString lri(QChar(0x2066));
    const QString rlo(QChar(0x202e));
    // One replacement stands for one control character: of an escape sequence only the escape is
    // replaced, and [2J stays readable.
    const QString replaced(QChar::ReplacementCharacter);
    const struct {
        const char* name;
        QString given;
        QString shown;
    } cases[] = {
        {"a plain name", QStringLiteral("Zofia"), fsi + QStringLiteral("Zofia") + pdi},
        {"an override stays inside", rlo + QStringLiteral("abc"),
         fsi + rlo + QStringLiteral("abc") + pdi},
        {"an escape replaced", QStringLiteral("a\x1b[2J"),
         fsi + QStringLiteral("a") + replaced + QStringLiteral("[2J") + pdi},
        {"its own closing mark cannot end ours", QStringLiteral("a") + pdi + rlo,
         fsi + QStringLiteral("a") + rlo + pdi},
        {"its own isolate left open is closed", lri + QStringLiteral("a"),
         fsi + lri + QStringLiteral("a") + pdi + pdi},
        {"its own isolate closed is kept", lri + QStringLiteral("a") + pdi,
         fsi + lri + QStringLiteral("a") + pdi + pdi},
        {"empty", QString(), fsi + pdi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsolatedName(c.given), c.shown);
    }
}
