// SPDX-License-Identifier: GPL-3.0-or-later
#include "module/TivornRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// Pins the 64-bit layout of the results record and the exact bytes of the script record. Offsets
// are collected in a table and compared one by one, so a failure names the field that moved.
struct FieldOffset {
    const char* name;
    std::size_t actual;
    std::size_t wanted;
};

#define FIELD(name, offset)                                                                        \
    FieldOffset {                                                                                  \
#name, offsetof(TRN_RESULTS, name), offset                                                 \
    }

// 64-bit Linux: the 32-bit layout up to the texts, then natural alignment with
// 8-byte pointers (the 32-bit layout is checked by record_layout_32).
TEST(RecordLayout, ResultsFollowNaturalAlignmentOn64Bit) {
    // Stops a 32-bit build at compile time, where the offsets below would not hold.
    static_assert(sizeof(void*) == 8, "this test describes the 64-bit layout");
    // AvgTime ends at 84, so four bytes are skipped to put the Script pointer at 88. The three
    // 8-byte fields from there bring Percent to 112.
    const std::array fields = {
        FIELD(StartTime, 0),     FIELD(WorkTime, 8),     FIELD(PauseTime, 16),
        FIELD(HostParam1, 24),   FIELD(HostParam2, 28),  FIELD(LevelStart, 32),
        FIELD(LevelStop, 36),    FIELD(Correct, 40),     FIELD(Incorrect, 44),
        FIELD(Total, 48),        FIELD(TimeExp, 52),     FIELD(Pauses, 56),
        FIELD(SoundRepeats, 60), FIELD(Corrections, 64), FIELD(Score, 68),
        FIELD(MinTime, 72),      FIELD(MaxTime, 76),     FIELD(AvgTime, 80),
        FIELD(Script, 88),       FIELD(Props, 96),       FIELD(Reserved, 104),
        FIELD(Percent, 112),     FIELD(UsrBreak, 120),   FIELD(Padding, 121),
    };
    for (const FieldOffset& f : fields)
        EXPECT_EQ(f.actual, f.wanted) << f.name;
    EXPECT_EQ(sizeof(TRN_RESULTS), 128u);
    // UsrBreak sits at 120 and seven bytes from 121 fill the record up to 128.
    EXPECT_EQ(sizeof(TRN_RESULTS::Padding), 7u);
}

TEST(RecordLayout, ScriptInitByteImage) {
    // Fatal, because the copy below reads 160 bytes from the record.
    ASSERT_EQ(sizeof(SCRIPT_INIT), 160u);
    std::array<unsigned char, 160> image{};
    std::memcpy(image.data(), &TivornScriptInit, image.size());

    // Bytes outside the three texts stay zero here, so stray data behind a text fails.
    std::array<unsigned char, 160> wanted{};
    std::memcpy(wanted.data() + 0, "Czytanie", 8);
    std::memcpy(wanted.data() + 50, "Zembra", 6);
    std::memcpy(wanted.data() + 130, "Tivorn", 6);
    for (std::size_t i = 0; i < image.size(); ++i)
        EXPECT_EQ(image[i], wanted[i]) << "byte " << i;
}

} // namespace
