// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/AnsiString.h"

#include <gtest/gtest.h>

namespace {

// Checks a string that holds code page 1250 bytes: UTF-8 literals go in through FromUtf8, and
// results are compared as raw bytes, as strings or after ToUtf8. The tests depend on one byte per
// character, which lets casing keep the length and ordering work byte by byte.
AnsiString U(const char* utf8) {
    return AnsiString::FromUtf8(utf8);
}

TEST(AnsiString, HoldsCodePage1250Bytes) {
    const AnsiString s = U("minął czas");
    // Ten characters give ten bytes here, though the UTF-8 literal has twelve, as ą and ł take two
    // each.
    ASSERT_EQ(s.Length(), 10);
    EXPECT_EQ(static_cast<unsigned char>(s[3]), 0xB9); // ą
    EXPECT_EQ(static_cast<unsigned char>(s[4]), 0xB3); // ł
    EXPECT_EQ(s.ToUtf8(), "minął czas");
}

TEST(AnsiString, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The expected literal is split because a hex escape runs on through hex digits: unsplit, it
    // would read as \x80b.
    EXPECT_EQ(U("a€b").Bytes(), "a\x80"
                                "b"); // the euro sign is in 1250
    EXPECT_EQ(U("a漢b").Bytes(), "a?b");
}

TEST(AnsiString, LowerCasingCoversPolishCapitalsAndKeepsLength) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż"},
        {"STD\\CLOCK_0_3C.BMP", "std\\clock_0_3c.bmp"},
        {"MINĄŁ CZAS.WAV", "minął czas.wav"},
        {"already small 123 _\\.", "already small 123 _\\."},
        {"ŠŤŽŔĹĽ", "šťžŕĺľ"},
    };
    for (const Case& c : cases) {
        const AnsiString in = U(c.in);
        EXPECT_EQ(in.LowerCase(), U(c.out)) << c.in;
        EXPECT_EQ(in.LowerCase().Length(), in.Length()) << c.in;
    }
}

TEST(AnsiString, LowerCaseLeavesEveryNonCapitalByteAlone) {
    for (int b = 0; b < 256; ++b) {
        const unsigned char c = static_cast<unsigned char>(b);
        const unsigned char lo = LowerCase1250(c);
        if (lo != c) {
            // A changed byte must map back to itself, so two capitals can't share one small
            // letter.
            EXPECT_EQ(UpperCase1250(lo), c) << b;
        }
        EXPECT_EQ(LowerCase1250(lo), lo) << b;
    }
    EXPECT_EQ(LowerCase1250(0xB5), 0xB5); // micro sign has no capital pair here
    EXPECT_EQ(LowerCase1250(0xDF), 0xDF); // sharp s stays
}

TEST(AnsiString, OrdersByUnsignedBytes) {
    EXPECT_LT(AnsiString("abc"), AnsiString("abd"));
    EXPECT_LT(AnsiString("ab"), AnsiString("abc"));
    // As signed chars, 0xB9 would be -71 and sort before z.
    EXPECT_LT(AnsiString("z"), U("ą")); // 0x7A < 0xB9
    EXPECT_LT(AnsiString("a\\b"), AnsiString("a_b"));
}

TEST(AnsiString, ReplacesWithAndWithoutCase) {
    EXPECT_EQ(AnsiString("a; b; c;d").Replaced("; ", ";"), AnsiString("a;b;c;d"));
    EXPECT_EQ(AnsiString("xTivorn tivorn TIVORNy").Replaced("tivorn", "", true),
              AnsiString("x  y"));
    // An empty search text matches nothing, so the string comes back unchanged.
    EXPECT_EQ(AnsiString("abc").Replaced("", "x"), AnsiString("abc"));
}

TEST(AnsiString, ReadsIntegers) {
    struct Case {
        const char* in;
        int out;
    } cases[] = {{"12", 12}, {" 7 ", 7},  {"-3", -3}, {"+4", 4},
                 {"", -99},  {"1x", -99}, {"x", -99}, {"99999999999", -99}};
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiString(c.in).ToIntDef(-99), c.out) << c.in;
        // -99 is the default and also the starting value, so a failed TryToInt must leave its
        // argument untouched.
        int value = -99;
        EXPECT_EQ(AnsiString(c.in).TryToInt(value), c.out != -99) << c.in;
        EXPECT_EQ(value, c.out) << c.in;
    }
}

} // namespace
