// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/TMemoryStream.h"

#include <cstring>
#include <gtest/gtest.h>

// Checks that reads return the number of bytes actually copied, 0 at the end, and that positions
// and sizes out of range are clamped.
TEST(MemoryStream, ReadsFromThePositionAndStopsAtTheEnd) {
    TMemoryStream s;
    s.SetSize(5);
    std::memcpy(s.Memory(), "abcde", 5);
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "ab");
    EXPECT_EQ(s.Read(buf, 8), 3);
    EXPECT_EQ(std::string(buf, 3), "cde");
    EXPECT_EQ(s.Read(buf, 8), 0);
    s.SetPosition(-4);
    EXPECT_EQ(s.Position(), 0);
    s.SetPosition(99);
    EXPECT_EQ(s.Position(), 5);
    s.SetSize(2);
    // Shrinking pulls the position back from 5 to the new end.
    EXPECT_EQ(s.Position(), 2);
    s.SetSize(-1);
    EXPECT_EQ(s.Size(), 0);
}
