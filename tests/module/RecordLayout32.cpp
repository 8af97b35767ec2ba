// SPDX-License-Identifier: GPL-3.0-or-later
// Built and run as a 32-bit program by CheckLayout32.sh: there the records must
// have exactly the layout a 32-bit host reads.
#include "module/TivornRecords.h"

#include <cstdio>
#include <cstring>

namespace {

// Compares the compiled offsets and sizes of the records with fixed 32-bit values, then checks the
// texts inside the script record byte by byte. Each mismatch is printed and counted, and the exit
// code is 1 if there was any, so a calling script can rely on it.
struct Expected {
    const char* field;
    std::size_t actual;
    std::size_t wanted;
};

// Takes label and offset from the same member name, so the two cannot disagree.
#define FIELD(name, offset)                                                                        \
    { #name, offsetof(TRN_RESULTS, name), offset }

// The pointer size row exposes a build made for the wrong word size.
const Expected kLayout[] = {
    FIELD(StartTime, 0),
    FIELD(WorkTime, 8),
    FIELD(PauseTime, 16),
    FIELD(HostParam1, 24),
    FIELD(HostParam2, 28),
    FIELD(LevelStart, 32),
    FIELD(LevelStop, 36),
    FIELD(Correct, 40),
    FIELD(Incorrect, 44),
    FIELD(Total, 48),
    FIELD(TimeExp, 52),
    FIELD(Pauses, 56),
    FIELD(SoundRepeats, 60),
    FIELD(Corrections, 64),
    FIELD(Score, 68),
    FIELD(MinTime, 72),
    FIELD(MaxTime, 76),
    FIELD(AvgTime, 80),
    FIELD(Script, 84),
    FIELD(Props, 88),
    FIELD(Reserved, 92),
    FIELD(Percent, 96),
    FIELD(UsrBreak, 104),
    FIELD(Padding, 105),
    {"sizeof(TRN_RESULTS)", sizeof(TRN_RESULTS), 112},
    {"sizeof(SCRIPT_INIT)", sizeof(SCRIPT_INIT), 160},
    {"sizeof(void*)", sizeof(void*), 4},
};

// The rest of the field must be zero: "Czytanie" in 50 bytes needs 42 zeros after its 8 letters.
bool TextField(const unsigned char* image, std::size_t offset, std::size_t size, const char* text) {
    const std::size_t length = std::strlen(text);
    if (std::memcmp(image + offset, text, length) != 0) return false;
    for (std::size_t i = length; i < size; ++i)
        if (image[offset + i] != 0) return false;
    return true;
}

} // namespace

int main() {
    int failures = 0;
    for (const Expected& e : kLayout) {
        const bool ok = e.actual == e.wanted;
        std::printf("%-22s %3zu %s\n", e.field, e.actual, ok ? "ok" : "WRONG");
        // Counting on instead of stopping shows all wrong rows in one run.
        if (!ok) ++failures;
    }
    unsigned char image[sizeof(SCRIPT_INIT)];
    std::memcpy(image, &TivornScriptInit, sizeof image);
    if (!TextField(image, 0, 50, "Czytanie") || !TextField(image, 50, 80, "Zembra") ||
        !TextField(image, 130, 30, "Tivorn")) {
        std::printf("SCRIPT_INIT byte image WRONG\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
