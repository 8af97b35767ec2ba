// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/material/MaterialWords.h"

#include <QRegularExpression>

namespace {

// Translates a finding by running it down a table of anchored patterns and filling the Polish
// sentence of the first that matches. What a pattern captures, such as a word or a count, is
// carried over unchanged. A finding that matches no pattern comes back as it was given, so a
// changed wording in the packer shows up untranslated rather than lost.
struct Wording {
    const char*
        pattern; ///< the packer's words (ContentCheck, DescriptorSyntax, DescriptorEncoding, build)
    const char* polish; ///< \1, \2 … for what the pattern captures
};

const Wording kWordings[] = {
    {R"re(^token "(.*)" is longer than (\d+) characters$)re", "„\\1” jest dłuższe niż \\2 znaków"},
    {R"re(^"(.*)" has no code page 1250 form$)re",
     "znaku „\\1” nie ma w stronie kodowej 1250, którą czyta ćwiczenie"},
    {R"re(^the name has characters that code page 1250 lacks$)re",
     "nazwa zdjęcia ma znaki, których nie ma w stronie kodowej 1250"},
    {R"re(^no picture (\S+) \(nor .*\)$)re", "brak zdjęcia (\\1)"},
    {R"re(^(\d+) items; a screen needs (\d+)$)re", "wyrazów: \\1; ekran potrzebuje \\2"},
    {R"re(^at most (\d+) items can share a screen, which needs (\d+): .*$)re",
     "na jednym ekranie może stanąć najwyżej \\1 z nich (ekran potrzebuje \\2): wyrazy, "
     "skojarzenia i zdjęcia nie mogą się na nim powtarzać"},
    {R"re(^not decodable: .*$)re", "zdjęcia nie da się odczytać"},
    {R"re(^item line without a word$)re", "brak wyrazu"},
    {R"re(^a phrase line needs a first token, a word and a phrase$)re",
     "na poziomach zdań potrzebny jest wyraz i zdanie"},
    {R"re(^not one word of a level: "(.*)"$)re",
     "„\\1” nie może być wyrazem: jedno słowo, bez spacji i ukośników"},
};

} // namespace

QString MaterialWords::Polish(const QString& finding) {
    for (const Wording& w : kWordings) {
        const QRegularExpression pattern(QString::fromUtf8(w.pattern));
        const QRegularExpressionMatch m = pattern.match(finding);
        if (!m.hasMatch()) continue;
        QString said = QString::fromUtf8(w.polish);
        // Filled from the highest number down: for a token longer than 8 characters, \2 becomes 8
        // before \1 becomes the token. A typed word that itself contains "\2" goes in last and is
        // therefore left alone.
        for (int i = m.lastCapturedIndex(); i >= 1; --i)
            said.replace(QStringLiteral("\\%1").arg(i), m.captured(i));
        return said;
    }
    return finding;
}
