// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ContentLoader.h"

#include "archive/ResDatFile.h"
#include "archive/memistream.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"

#include <array>
#include <charconv>
#include <climits>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

using namespace ContentFormat;

/// Reads up to the next line feed, keeping at most kMaxLine characters; false
/// when the stream ended on this line.
bool ReadLine(std::streambuf& in, std::string& line) {
    line.clear();
    for (;;) {
        const int c = in.sbumpc();
        // A last line without a line feed is already in `line` when this returns false, so the
        // caller must still parse it.
        if (c == std::char_traits<char>::eof()) return false;
        if (c == '\n') return true;
        // Characters past the limit are still consumed, so the loop runs on to the line feed and
        // the next call starts on a fresh line.
        if (line.size() < static_cast<std::size_t>(kMaxLine)) line += static_cast<char>(c);
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The views point into the line that was split, so they are valid only until that string changes;
// ItemOf copies what it keeps.
struct Tokens {
    std::array<std::string_view, kMaxTokens> at;
    int count = 0;
};

Tokens Split(std::string_view line) {
    line = line.substr(0, line.find('\0'));
    Tokens tokens;
    std::size_t i = 0;
    while (tokens.count < kMaxTokens) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        // By now `i` is past the whole word, so a word of 30 characters yields one token of 25 and
        // not a second one of 5.
        tokens.at[static_cast<std::size_t>(tokens.count++)] =
            line.substr(start, std::min<std::size_t>(i - start, kMaxToken));
    }
    return tokens;
}

/// A heading number as a level index (number - 1), if the token is a decimal integer.
std::optional<int> LevelIndexOf(std::string_view token) {
    // from_chars accepts no leading plus, so it is removed to let "+5" through; "+-5" keeps its
    // plus and is refused.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The number must fill the whole token, so "3a" is refused. INT_MIN is excluded because
    // subtracting 1 would overflow.
    if (error != std::errc() || end != token.data() + token.size() || value == INT_MIN)
        return std::nullopt;
    return value - 1;
}

// Takes the tokens from `from` up to but not including `to`; an empty or reversed range gives an
// empty text.
AnsiString Joined(const Tokens& tokens, int from, int to) {
    AnsiString text;
    for (int i = from; i < to; ++i) {
        if (i > from) text += ' ';
        text += AnsiString(tokens.at[static_cast<std::size_t>(i)]);
    }
    return text;
}

// Needs at least one token, which ParseDescriptor ensures by skipping blank lines. On an ordinary
// level "1 a b c /x" gives first "c", second "a b" and third "x": the leading token is passed over
// and the word stands last.
CPara ItemOf(const Tokens& tokens, int levelIndex) {
    int m = tokens.count;
    AnsiString third;
    const std::string_view last = tokens.at[static_cast<std::size_t>(m - 1)];
    const bool hasPicture = last.find('/') != std::string_view::npos;
    if (hasPicture) {
        third = AnsiString(last.substr(1));
        // The picture token is taken off the count so that the word and its associated text are
        // picked from the remaining tokens.
        --m;
    }
    if (IsPhraseLevel(levelIndex)) {
        const AnsiString second = m > 1 ? AnsiString(tokens.at[1]) : AnsiString();
        const AnsiString first = Joined(tokens, 2, m);
        // On a phrase level "5 a b c" gives second "a" and first "b c"; with no picture token,
        // third becomes "a b c".
        if (!hasPicture) third = second + " " + first;
        return CPara(first, second, third);
    }
    // The line held nothing but a picture token; without this case the index below would be -1.
    if (m == 0) return CPara(AnsiString(), AnsiString(), third);
    return CPara(AnsiString(tokens.at[static_cast<std::size_t>(m - 1)]), Joined(tokens, 1, m - 1),
                 third);
}

void Log(const char* utf8) {
    WriteLog(TivornNames::kLog, AnsiString::FromUtf8(utf8));
}

constexpr char kLoadFailed[] = "Wystąpił błąd przy ładowaniu zasobów.";

} // namespace

bool IsPhraseLevel(int levelIndex) {
    return levelIndex >= 9 && levelIndex <= 11;
}

AnsiString PictureName(const CPara& item, int levelIndex) {
    if (!item.third.IsEmpty()) return item.third;
    return IsPhraseLevel(levelIndex) ? item.second : item.first;
}

bool CanShareScreen(const CPara& a, const CPara& b, int levelIndex) {
    return a.first != b.first && a.second != b.second &&
           PictureName(a, levelIndex) != PictureName(b, levelIndex);
}

PictureEntries PictureEntriesFor(const AnsiString& pictureName) {
    return {"v:\\" + pictureName + ".jpg", "fot\\" + pictureName + ".jpg"};
}

AnsiString PictureEntry(const RESDATFILE& archive, const AnsiString& pictureName) {
    PictureEntries entries = PictureEntriesFor(pictureName);
    return archive.FindEntry(entries.primary) >= 0 ? entries.primary : entries.fallback;
}

bool ParseDescriptor(std::istream& text, CVektorPoziomow& levels) {
    std::streambuf* in = text.rdbuf();
    // A stream without a buffer is treated as an empty descriptor, not as an error.
    if (!in) return true;
    std::optional<int> current;
    std::string line;
    line.reserve(256);
    bool more = true;
    // The end of the stream is tested only after the line is handled, so a final line without a
    // line feed still counts.
    while (more) {
        more = ReadLine(*in, line);
        const Tokens tokens = Split(line);
        if (tokens.count == 0) continue;
        if (tokens.at[0] == "POZIOM" || tokens.at[0] == "ZESTAWY") {
            const std::optional<int> index =
                tokens.count > 1 ? LevelIndexOf(tokens.at[1]) : std::nullopt;
            if (!index) return false;
            current = *index;
            // A repeated heading adds no second level; the items after it join the level that
            // already has this number.
            if (levels.FindNumber(*index) < 0) levels.AddLevel(CPoziom(*index));
            continue;
        }
        if (!current) return false;
        // `current` is used as a position here. If headings 1 and 3 come in a row, the second
        // level has number 2 but sits at position 1, so its items find no position 2 and are
        // dropped.
        levels.AddPair(*current, ItemOf(tokens, *current));
    }
    return true;
}

int LoadContent(RESDATFILE& archive, CVektorPoziomow& levels) {
    const int index = archive.FindEntry(TivornNames::kDescriptor);
    if (index < 0) {
        Log(kLoadFailed);
        return 0;
    }
    // Logged only once the entry is found, so an absent descriptor leaves just the failure
    // message.
    Log("Rozpoczęcie ładowania zasobów.");
    // A damaged entry would read as an empty text and load "successfully" with no content.
    if (!archive.Usable(index)) {
        Log(kLoadFailed);
        return 0;
    }
    memistream text(archive, TivornNames::kDescriptor);
    // Levels are added to the list directly and are not removed on failure, so a result of 0 does
    // not mean that `levels` is empty.
    if (!ParseDescriptor(text.stream, levels)) {
        Log(kLoadFailed);
        return 0;
    }
    Log("Ładowanie zasobów zakończone pomyślnie.");
    return 1;
}

AnsiString MissingPictures(const RESDATFILE& archive, const CVektorPoziomow& levels) {
    AnsiString missing;
    for (int level = 0; level < levels.Count(); ++level) {
        for (int item = 0; item < levels.PairCount(level); ++item) {
            const PictureEntries entries =
                PictureEntriesFor(PictureName(levels.GetPair(item, level), level));
            // Either entry is enough, matching the choice PictureEntry makes. The report names
            // only the fallback: the third item of the first level appears as level 1, item 3.
            if (archive.FindEntry(entries.primary) >= 0 || archive.FindEntry(entries.fallback) >= 0)
                continue;
            missing += "\nPoziom: " + AnsiString::FromInt(level + 1) + "\t" +
                       AnsiString::FromInt(item + 1) + ":\t" + entries.fallback;
        }
    }
    return missing;
}

// The whole list goes out in a single log call, with the line breaks inside the text.
void CheckResources(const RESDATFILE& archive, const CVektorPoziomow& levels) {
    WriteLog(TivornNames::kLog,
             AnsiString::FromUtf8("Lista brakujących zasobów:") + MissingPictures(archive, levels));
}
