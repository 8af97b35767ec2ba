// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/DescriptorSyntax.h"

#include "platform/text/AnsiString.h"

#include <gtest/gtest.h>

namespace {

// Tests the descriptor checker on whole texts: sound ones must give no problem, and faulty ones
// must give a message that names the line. Cp turns a UTF-8 literal into code page 1250 bytes,
// while escaped bytes in a literal stay UTF-8, so a case can use either encoding or mix them.
// Joined makes one text of the reported problems, which is empty exactly when there are none.
std::string Cp(const char* utf8) {
    return AnsiString::FromUtf8(utf8).Bytes();
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems)
        all += p + "\n";
    return all;
}

TEST(DescriptorSyntaxTest, WellFormedDescriptorsPass) {
    // Headings run from 1 to 12 with CR LF ends, and ZESTAWY 13 continues the same count. The
    // closing POZIOM 2 shows that a heading may go back to an earlier level, and its item that the
    // last line needs no line end. From level 10 on, the items are phrase lines with several words
    // before the slash.
    const std::string twelve = [] {
        std::string text;
        for (int n = 1; n <= 12; ++n)
            text += "POZIOM " + std::to_string(n) + "\r\n" +
                    (n >= 10 ? "1 dom mieszkam w domu /dom\n" : "1 kot\n");
        return text + "ZESTAWY 13\n1 zwierze kot /kot\nPOZIOM 2\n1 pies";
    }();
    const std::string cases[] = {
        "",
        "\n\n   \t\n",
        Cp("POZIOM 1\n1 żółw\n1 A B C /D\n1 /kot\nkot\n"),
        // "ÓŁ" in code page 1250 is a UTF-8 sequence too, of a letter the code page lacks.
        Cp("POZIOM 1\n1 STÓŁ stół\n"),
        twelve,
        "POZIOM 1\n1 a b c d e f " + std::string(40, 'x') +
            "\n", // tokens after the seventh are not read
        "POZIOM 1\n1 " + std::string(25, 'k') + "\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_EQ(Joined(DescriptorSyntax::Check(text)), "");
    }
}

TEST(DescriptorSyntaxTest, ProblemsNameTheirLine) {
    // `expected` is a part of the joined messages, so a case may quote just the beginning. Limits
    // are tested from both sides: a token of 25 characters passes above, and one of 26 fails here.
    // The zero byte case passes its length, 15, because the text would otherwise end at that byte.
    // Columns count from 1: in the mixed line the second word starts at column 8, after "1 ", four
    // letters and a space.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"1 kot\n", "line 1: item line before the first heading"},
        {"POZIOM\n", "line 1: heading needs a level number"},
        {"POZIOM x1\n", "line 1: heading needs a level number"},
        {"ZESTAWY 0\n", "line 1: heading needs a level number"},
        {"POZIOM 23\n", "line 1: heading needs a level number"},
        {"POZIOM 1\nPOZIOM 3\n", "line 2: heading 3 skips level 2"},
        {"POZIOM 1\n1 " + std::string(26, 'k') + "\n",
         "line 2: token \"" + std::string(26, 'k') + "\" is longer than 25"},
        {"POZIOM 1\n1 " + std::string(9999, 'k') + "\n", "line 2: longer than 9998 characters"},
        {"POZIOM 1\n/kot\n", "line 2: item line without a word"},
        {"POZIOM 1\n  # komentarz\n", "line 2: the descriptor has no comments"},
        {"#POZIOM 1\n", "line 1: the descriptor has no comments"},
        {"POZIOM 1\nPOZIOM 2\nPOZIOM 3\nPOZIOM 4\nPOZIOM 5\nPOZIOM 6\nPOZIOM 7\nPOZIOM 8\n"
         "POZIOM 9\nPOZIOM 10\n1 dom /dom\n",
         "line 11: a phrase line needs"},
        {std::string("POZIOM 1\n1 k\0t\n", 15), "line 2: holds a zero byte"},
        // The line that shows it, not the first one.
        {"POZIOM 1\n1 kot\n1 \xC5\xBC\xC3\xB3\xC5\x82w\n",
         "line 3: the text is UTF-8; the exercise reads code page 1250 (build converts a UTF-8 "
         "descriptor; by hand: iconv -f UTF-8 -t CP1250)"},
        {"\xEF\xBB\xBFPOZIOM 1\n1 kot\n", "line 1: the text is UTF-8"},
        {"POZIOM 1\n1 kot\n1 k\x98t\n", "line 3: byte 0x98 is not code page 1250 text"},
        // Code page 1250 and UTF-8 in one descriptor: on one line, and on two.
        {"POZIOM 1\n1 " + Cp("żółw") + " \xC5\xBC\xC3\xB3\xC5\x82w\n",
         "line 2, column 8: \"ż\" is written in UTF-8, but \"ż\" at line 2, column 3 in code "
         "page 1250; the descriptor must be in one of them"},
        {"POZIOM 1\n1 \xC5\xBC\xC3\xB3\xC5\x82w\n1 " + Cp("stół") + "\n",
         "line 2, column 3: \"ż\" is written in UTF-8, but \"ó\" at line 3, column 5"},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters so that the case with thousands of letters doesn't flood the
        // output.
        SCOPED_TRACE(c.text.substr(0, 60));
        const std::string all = Joined(DescriptorSyntax::Check(c.text));
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
}

} // namespace
