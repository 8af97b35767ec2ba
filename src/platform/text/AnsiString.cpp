// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/AnsiString.h"

#include "platform/text/Cp1250.h"

#include <QChar>
#include <QString>
#include <array>
#include <charconv>

namespace {

// Holds text as code-page-1250 bytes and does its searching, cutting and case mapping on those
// bytes. Case mapping looks each byte up in two 256-entry tables, built once on first use by
// converting every candidate byte to Unicode and back. As one byte maps to one byte, a case-mapped
// copy keeps the length and positions of its source, which the case-blind replace relies on.
// Conversions to and from UTF-8 and QString go through the iconv helpers.
struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
};

// Built from the code page itself (iconv) and Unicode case data (Qt), so no
// hand-kept letter list can drift from the encoding.
const CaseTables& Tables() {
    static const CaseTables tables = [] {
        CaseTables t;
        for (int b = 0; b < 256; ++b) {
            // Each byte starts as its own counterpart, so whatever the loop below skips stays
            // unchanged.
            t.lower[b] = t.upper[b] = static_cast<unsigned char>(b);
        }
        for (int b = 0x41; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString ch = QString::fromUtf8(Cp1250ToUtf8(std::string_view(&byte, 1)));
            // A byte the code page leaves undefined comes back as U+FFFD and has no case.
            if (ch.size() != 1 || ch[0] == QChar(0xFFFD)) continue;
            // Gives the mapped letter's byte, or -1 when it has no single-byte form: sharp s
            // upper-cases to the two letters "SS", so its entry stays as it is.
            auto mapTo = [&](const QString& mapped) -> int {
                if (mapped.size() != 1 || mapped == ch) return -1;
                const std::string back = Utf8ToCp1250(mapped.toUtf8().toStdString());
                return back.size() == 1 && back[0] != '?' ? static_cast<unsigned char>(back[0])
                                                          : -1;
            };
            if (int lo = mapTo(ch.toLower()); lo >= 0 && ch[0].isUpper()) t.lower[b] = lo;
            if (int up = mapTo(ch.toUpper()); up >= 0 && ch[0].isLower()) t.upper[b] = up;
        }
        return t;
    }();
    return tables;
}

} // namespace

unsigned char LowerCase1250(unsigned char c) {
    return Tables().lower[c];
}
const std::array<unsigned char, 256>& LowerCaseTable1250() {
    return Tables().lower;
}
unsigned char UpperCase1250(unsigned char c) {
    return Tables().upper[c];
}

AnsiString AnsiString::FromUtf8(std::string_view utf8) {
    return AnsiString(Utf8ToCp1250(utf8));
}

AnsiString AnsiString::FromQString(const QString& text) {
    return FromUtf8(text.toUtf8().toStdString());
}

AnsiString AnsiString::FromInt(long long value) {
    return AnsiString(std::to_string(value));
}

std::string AnsiString::ToUtf8() const {
    return Cp1250ToUtf8(bytes_);
}

QString AnsiString::ToQString() const {
    return QString::fromStdString(ToUtf8());
}

AnsiString AnsiString::LowerCase() const {
    std::string out = bytes_;
    for (char& c : out)
        c = static_cast<char>(LowerCase1250(static_cast<unsigned char>(c)));
    return AnsiString(std::move(out));
}

AnsiString AnsiString::UpperCase() const {
    std::string out = bytes_;
    for (char& c : out)
        c = static_cast<char>(UpperCase1250(static_cast<unsigned char>(c)));
    return AnsiString(std::move(out));
}

int AnsiString::Find(const AnsiString& what, int from) const {
    if (from < 0) from = 0;
    // A start past the end finds nothing and gives -1; an empty `what` matches at `from` itself
    // while that lies within the text.
    const auto pos = bytes_.find(what.bytes_, static_cast<std::size_t>(from));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

AnsiString AnsiString::SubString(int start, int count) const {
    if (start < 0) start = 0;
    // A negative start is moved to 0 without shortening the count: (-2, 3) on "abcd" gives "abc".
    // A count past the end is cut by substr, so (2, 10) gives "cd".
    if (count <= 0 || start >= Length()) return AnsiString();
    return AnsiString(
        bytes_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

AnsiString AnsiString::Trim() const {
    std::size_t b = 0, e = bytes_.size();
    while (b < e && static_cast<unsigned char>(bytes_[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(bytes_[e - 1]) <= ' ')
        --e;
    return AnsiString(bytes_.substr(b, e - b));
}

AnsiString AnsiString::Replaced(const AnsiString& from, const AnsiString& to,
                                bool ignoreCase) const {
    // An empty needle would match at every position without moving `pos`, and the loop would not
    // end.
    if (from.IsEmpty()) return *this;
    // Matches are looked up in the lower-cased copy, but the kept text is taken from bytes_, so
    // its capitals survive.
    const std::string hay = ignoreCase ? LowerCase().bytes_ : bytes_;
    const std::string needle = ignoreCase ? from.LowerCase().bytes_ : from.bytes_;
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = hay.find(needle, pos);
        if (hit == std::string::npos) break;
        out.append(bytes_, pos, hit - pos);
        out += to.bytes_;
        // Continues after the match, so matches don't overlap and inserted text is not searched:
        // "aa" to "b" turns "aaa" into "ba".
        pos = hit + needle.size();
    }
    out.append(bytes_, pos);
    return AnsiString(std::move(out));
}

int AnsiString::ToIntDef(int fallback) const {
    int value = fallback;
    // The result can be ignored because a failed read leaves `value` at the fallback.
    TryToInt(value);
    return value;
}

bool AnsiString::TryToInt(int& value) const {
    const AnsiString t = Trim();
    const char* first = t.bytes_.data();
    const char* last = first + t.bytes_.size();
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
    if (first != last && *first == '+') ++first;
    int read = 0;
    const auto [ptr, ec] = std::from_chars(first, last, read);
    // Refuses an empty text, a number too large for int, and trailing characters as in "12x".
    if (ec != std::errc() || ptr != last || first == last) return false;
    value = read;
    return true;
}

std::strong_ordering operator<=>(const AnsiString& a, const AnsiString& b) {
    // std::string compares char_traits<char>, which is unsigned-byte order.
    const int c = a.bytes_.compare(b.bytes_);
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}
