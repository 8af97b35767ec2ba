// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/DescriptorSyntax.h"

#include "pack/DescriptorEncoding.h"

namespace {

// Walks the descriptor line by line and collects a message for each rule a line breaks, carrying
// on after a problem so that one run shows them together. The encoding is judged first, on the
// whole text. Each line is then cut into tokens and taken as a heading, which sets the current
// level, or as an item of that level. The outline is filled along the way, also when problems are
// found.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The tokens are views into `line`, so they last only as long as the caller's text. Empty tokens
// are not produced, which lets Check call front() on the first one.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

bool IsDecimal(std::string_view token, int& value) {
    // Four digits at most keep the value within 9999, so it cannot overflow. Leading zeros pass:
    // "0003" gives 3.
    if (token.empty() || token.size() > 4) return false;
    value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string Hex(unsigned char byte) {
    const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

} // namespace

std::vector<std::string> DescriptorSyntax::Check(std::string_view text, Outline* outline) {
    Outline unused;
    Outline& where = outline ? *outline : unused;
    std::vector<std::string> problems;
    unsigned char undefined = 0;
    // The order matters: UTF-8 sequences can contain bytes that code page 1250 leaves undefined
    // ("Ł" is C5 81), so the search for such bytes runs only once UTF-8 and mixed text are ruled
    // out.
    if (const int line = DescriptorEncoding::Utf8Line(text))
        problems.push_back("line " + std::to_string(line) +
                           ": the text is UTF-8; the exercise reads code page 1250 (build "
                           "converts a UTF-8 descriptor; by hand: " +
                           DescriptorEncoding::kHint + ")");
    else if (std::string mixed = DescriptorEncoding::MixedProblem(text); !mixed.empty())
        problems.push_back(std::move(mixed));
    else if (const int at = DescriptorEncoding::UndefinedByteLine(text, undefined))
        problems.push_back("line " + std::to_string(at) + ": byte " + Hex(undefined) +
                           " is not code page 1250 text");

    int highest = 0; // highest heading number so far
    int current = 0; // number of the level items go to, 0 before the first heading
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::string at = "line " + std::to_string(++lineNumber) + ": ";

        // A line refused here or for a zero byte still counts in the numbering, but it neither
        // changes the level nor enters the outline.
        if (line.size() > kMaxLine) {
            problems.push_back(at + "longer than " + std::to_string(kMaxLine) + " characters");
            continue;
        }
        if (line.find('\0') != std::string_view::npos) {
            problems.push_back(at + "holds a zero byte");
            continue;
        }
        std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty()) continue;
        // Tokens past the limit are dropped before the checks, so their length is not tested and
        // the last token kept is the one examined for a '/' below.
        if (tokens.size() > kTokensRead) tokens.resize(kTokensRead);
        for (std::string_view token : tokens)
            if (token.size() > kMaxToken)
                problems.push_back(at + "token \"" + std::string(token) + "\" is longer than " +
                                   std::to_string(kMaxToken) + " characters");

        if (tokens[0] == "POZIOM" || tokens[0] == "ZESTAWY") {
            int number = 0;
            if (tokens.size() < 2 || !IsDecimal(tokens[1], number) || number < 1 ||
                number > LevelIndex::kCount) {
                problems.push_back(at + "heading needs a level number from 1 to " +
                                   std::to_string(LevelIndex::kCount));
                // A refused heading leaves `current` alone, so the items after it are counted
                // under the previous level.
                continue;
            }
            // The module puts the items under this heading's number even after a gap.
            if (number > highest + 1)
                problems.push_back(at + "heading " + std::to_string(number) + " skips level " +
                                   std::to_string(highest + 1));
            // Taking the maximum lets an earlier level be reopened without a message: after 3,
            // heading 1 sends items to level 1 again, and 4 is still the next in order.
            highest = std::max(highest, number);
            current = number;
            where.headings.emplace(number - 1,
                                   std::string(tokens[0]) + " " + std::to_string(number));
            continue;
        }

        // Recorded before the form is checked, so "#" lines and malformed items are in the outline
        // too. Indexes are one below the heading number: level 3 is stored under 2.
        if (current != 0) where.itemLines[current - 1].push_back(lineNumber);
        if (tokens[0].front() == '#') {
            problems.push_back(at + "the descriptor has no comments; the module takes this "
                                    "line for an item");
            continue;
        }
        if (current == 0) {
            problems.push_back(at + "item line before the first heading");
            continue;
        }
        std::size_t words = tokens.size();
        // A last token with a '/' is not a word. At level 11, "a b x/y" has three tokens but two
        // words, and is reported.
        if (tokens.back().find('/') != std::string_view::npos) --words;
        const bool phrase = current >= 10 && current <= 12;
        if (phrase && words < 3)
            problems.push_back(at + "a phrase line needs a first token, a word and a phrase");
        else if (words == 0)
            problems.push_back(at + "item line without a word");
    }
    return problems;
}
