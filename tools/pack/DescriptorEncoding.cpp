// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/DescriptorEncoding.h"

#include "platform/text/Cp1250.h"

#include <QList>
#include <QString>
#include <QStringDecoder>

namespace {

// Tells UTF-8 text from code page 1250 text by its bytes, finds the line that shows it, and
// converts the first into the second. IsUtf8 judges the text as a whole, and Utf8Line and
// MixedProblem both build on its answer. Line work goes through FirstLine, where a callback
// returning true ends the walk; MixedProblem and ToCp1250 ignore the number it returns and gather
// their findings in captured variables.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool HasBom(std::string_view text) {
    return text.substr(0, kBom.size()) == kBom;
}

bool ValidUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() hands back a lazy object; turning it into a QString runs the decoding, and
    // hasError() has nothing to report before that.
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

bool HasHighByte(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

/// The number of the first line (without its line feed) for which
/// `each(line, number)` is true, or 0.
template <typename F> int FirstLine(std::string_view text, F each) {
    int number = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (each(text.substr(pos, end - pos), number)) return number;
        // Passes the end when there is no final line feed; with one, no empty extra line follows,
        // so "a\nb\n" has two lines.
        pos = end + 1;
    }
    return 0;
}

/// The length of the UTF-8 sequence at `at` when it is one for a character
/// that code page 1250 has, else 0.
std::size_t Cp1250LetterInUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0xC0 and 0xC1 could only begin overlong forms, and four-byte sequences stand for characters
    // past U+FFFF, which code page 1250 lacks. "ą" (C4 85) gives 2.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                                                              : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    const std::string converted = Utf8ToCp1250(text.substr(at, length));
    return converted.size() == 1 && converted != "?" ? length : 0;
}

} // namespace

std::string DescriptorEncoding::MixedProblem(std::string_view text) {
    if (IsUtf8(text)) return {};
    struct Place {
        int line = 0, column = 0;
        std::string shown; ///< UTF-8
    } utf8, cp1250;
    FirstLine(text, [&](std::string_view line, int number) {
        int column = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            ++column;
            if (static_cast<unsigned char>(line[i]) < 0x80) continue;
            if (const std::size_t n = Cp1250LetterInUtf8(line, i)) {
                if (utf8.line == 0) utf8 = {number, column, std::string(line.substr(i, n))};
                // Skips the rest of the sequence so that it takes one column: in the bytes C4 85
                // B9 the UTF-8 letter is at column 1 and the lone B9 at column 2.
                i += n - 1;
            } else if (cp1250.line == 0) {
                cp1250 = {number, column, Cp1250ToUtf8(line.substr(i, 1))};
            }
        }
        return utf8.line != 0 && cp1250.line != 0;
    });
    if (utf8.line == 0 || cp1250.line == 0) return {};
    auto at = [](const Place& p) {
        return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
    };
    return at(utf8) + ": \"" + utf8.shown + "\" is written in UTF-8, but \"" + cp1250.shown +
           "\" at " + at(cp1250) +
           " in code page 1250; the descriptor must be in one of them (UTF-8 is converted)";
}

bool DescriptorEncoding::IsUtf8(std::string_view text) {
    // A byte-order mark decides alone, even when malformed bytes follow; ToCp1250 reports those.
    // Without a mark, pure ASCII counts as not UTF-8, since it reads the same in both encodings.
    return HasBom(text) || (HasHighByte(text) && ValidUtf8(text));
}

int DescriptorEncoding::Utf8Line(std::string_view text) {
    if (HasBom(text)) return 1;
    if (!IsUtf8(text)) return 0;
    return FirstLine(text, [](std::string_view line, int) { return HasHighByte(line); });
}

int DescriptorEncoding::UndefinedByteLine(std::string_view text, unsigned char& byte) {
    return FirstLine(text, [&](std::string_view line, int) {
        for (char c : line) {
            const auto b = static_cast<unsigned char>(c);
            // The five bytes the code page leaves without a character.
            if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) {
                byte = b;
                return true;
            }
        }
        return false;
    });
}

bool DescriptorEncoding::ToCp1250(std::string_view utf8, std::string& cp1250,
                                  std::vector<std::string>& problems) {
    if (HasBom(utf8)) utf8.remove_prefix(kBom.size());
    cp1250.clear();
    // The caller's list may already hold messages, so success means that this call added none.
    const std::size_t before = problems.size();
    if (!ValidUtf8(utf8)) {
        const int line = FirstLine(utf8, [](std::string_view l, int) { return !ValidUtf8(l); });
        problems.push_back("line " + std::to_string(line) +
                           ": not UTF-8 text, though the descriptor is UTF-8 elsewhere");
        return false;
    }
    FirstLine(utf8, [&](std::string_view line, int number) {
        const QList<uint> characters =
            QString::fromUtf8(line.data(), qsizetype(line.size())).toUcs4();
        for (qsizetype i = 0; i < characters.size(); ++i) {
            const char32_t c = characters[i];
            // ASCII is copied as it is, carriage returns included, which also keeps a real "?"
            // away from the test below that takes "?" for a failed conversion.
            if (c < 0x80) {
                cp1250 += static_cast<char>(c);
                continue;
            }
            const std::string one = QString::fromUcs4(&c, 1).toStdString();
            const std::string converted = Utf8ToCp1250(one);
            if (converted.size() != 1 || converted == "?") {
                problems.push_back("line " + std::to_string(number) + ", column " +
                                   std::to_string(i + 1) + ": \"" + one +
                                   "\" has no code page 1250 form");
                // Going on reports the other lacking characters in the same run; cp1250 then
                // misses them, so it is complete only when the result is true.
                continue;
            }
            cp1250 += converted;
        }
        // A line that stops short of the text's end had a line feed after it: "a\nb" gets one back
        // after "a" and none after "b".
        if (line.data() + line.size() < utf8.data() + utf8.size()) cp1250 += '\n';
        return false;
    });
    return problems.size() == before;
}
