// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/LongString.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

// Checks the memory layout behind the character pointer: a 32-bit reference count at -8, the
// length at -4, then the characters and a closing zero. Empty text is a null pointer, and a copy
// keeps its text when the source is reassigned.
TEST(LongString, LaysOutCountLengthCharsAndZero) {
    const LongString s(AnsiString("Poziom=3"));
    const char* chars = s.Chars();
    ASSERT_NE(chars, nullptr);
    std::int32_t length = 0, refs = 0;
    std::memcpy(&length, chars - 4, 4);
    std::memcpy(&refs, chars - 8, 4);
    EXPECT_EQ(length, 8);
    EXPECT_GE(refs, 1);
    EXPECT_STREQ(chars, "Poziom=3");
    EXPECT_EQ(LongString::FromChars(chars), AnsiString("Poziom=3"));
}

TEST(LongString, EmptyTextIsNull) {
    LongString s(AnsiString("x"));
    s.Assign(AnsiString());
    EXPECT_EQ(s.Chars(), nullptr);
    EXPECT_EQ(LongString::FromChars(nullptr), AnsiString());
}

TEST(LongString, CopiesOwnTheirCharacters) {
    LongString a(AnsiString("abc"));
    LongString b = a;
    a.Assign(AnsiString("zz"));
    EXPECT_STREQ(b.Chars(), "abc");
    EXPECT_NE(a.Chars(), b.Chars());
}
