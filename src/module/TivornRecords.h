// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two records that cross the boundary between the module and its host.
// The host reads them by byte offset, so their layouts are fixed. Plain C++ on
// purpose: no Qt, no project headers, so a 32-bit compiler can check the layout.

#include <cstddef>
#include <cstdint>

/// Describes the module; GetScriptInfo copies it out. 160 bytes on every target.
/// Texts are code page 1250, NUL-terminated, every byte after the text zero.
struct SCRIPT_INIT {
    char Kind[50];  ///< short name of the exercise kind
    char Title[80]; ///< title shown to the user
    char Id[30];    ///< module identifier
};

/// The module's own description: "Czytanie", "Zembra", "Tivorn" (all ASCII, so
/// identical in code page 1250); aggregate initialisation zero-fills the rest.
inline constexpr SCRIPT_INIT TivornScriptInit{"Czytanie", "Zembra", "Tivorn"};

/// Results of one training (the record the host receives) or of one block of
/// tasks inside the module. Times are date-time values (days; a second is
/// 1/86400). Text fields point at the first character of a long-string text
/// (length and reference count in the eight bytes before it) or are null for
/// the empty text; the characters belong to the module.
///
/// Offsets:
///   field         32-bit  64-bit Linux
///   StartTime        0      0
///   WorkTime         8      8
///   PauseTime       16     16
///   HostParam1      24     24
///   HostParam2      28     28
///   LevelStart      32     32
///   LevelStop       36     36
///   Correct         40     40
///   Incorrect       44     44
///   Total           48     48
///   TimeExp         52     52
///   Pauses          56     56
///   SoundRepeats    60     60
///   Corrections     64     64
///   Score           68     68
///   MinTime         72     72
///   MaxTime         76     76
///   AvgTime         80     80
///   Script          84     88   (64-bit: 4 bytes of alignment padding at 84)
///   Props           88     96
///   Reserved        92    104
///   Percent         96    112   (64-bit: 4 bytes of alignment padding at 108)
///   UsrBreak       104    120
///   Padding        105    121
///   size           112    128
struct TRN_RESULTS {
    double StartTime;     ///< when the record was last reset (training: its start)
    double WorkTime;      ///< training: time since the start; block: sum of task times
    double PauseTime;     ///< training: time in pause; block: sum of excluded task times
    int32_t HostParam1;   ///< first ShowExerForm argument, unchanged
    int32_t HostParam2;   ///< second ShowExerForm argument, unchanged
    int32_t LevelStart;   ///< starting level, 1-based; 100 after a reset
    int32_t LevelStop;    ///< level of the last finished task, 1-based
    int32_t Correct;      ///< tasks solved correctly
    int32_t Incorrect;    ///< tasks not solved correctly
    int32_t Total;        ///< finished tasks
    int32_t TimeExp;      ///< tasks whose reaction time ran out
    int32_t Pauses;       ///< pauses taken during tasks
    int32_t SoundRepeats; ///< extra sound presentations; always 0 in this module
    int32_t Corrections;  ///< corrections used, at most the allowed number per task
    float Score;          ///< performance score; 0 after a reset
    float MinTime;        ///< shortest task time in seconds; 60 after a reset
    float MaxTime;        ///< longest task time in seconds; 0 after a reset
    float AvgTime;        ///< average task time in seconds; 0 after a reset
    const char* Script;   ///< script text; always empty (null) in this module
    const char* Props;    ///< the settings text at the end of the training
    int32_t Reserved;     ///< never written by the module
    double Percent;       ///< 99.0 when the minimum number of tasks was reached, else 0.0
    uint8_t UsrBreak;     ///< 1 when the user ended the training with Escape
    uint8_t Padding[7];
};

/// The host's result function: called with the training record, C calling
/// convention, no result. The record is valid only during the call.
extern "C" {
typedef void (*TrnResultsCallback)(TRN_RESULTS& results);
}

static_assert(sizeof(SCRIPT_INIT) == 160);
static_assert(offsetof(SCRIPT_INIT, Kind) == 0);
static_assert(offsetof(SCRIPT_INIT, Title) == 50);
static_assert(offsetof(SCRIPT_INIT, Id) == 130);

static_assert(sizeof(double) == 8 && sizeof(float) == 4);
static_assert(offsetof(TRN_RESULTS, StartTime) == 0);
static_assert(offsetof(TRN_RESULTS, WorkTime) == 8);
static_assert(offsetof(TRN_RESULTS, PauseTime) == 16);
static_assert(offsetof(TRN_RESULTS, HostParam1) == 24);
static_assert(offsetof(TRN_RESULTS, HostParam2) == 28);
static_assert(offsetof(TRN_RESULTS, LevelStart) == 32);
static_assert(offsetof(TRN_RESULTS, LevelStop) == 36);
static_assert(offsetof(TRN_RESULTS, Correct) == 40);
static_assert(offsetof(TRN_RESULTS, Incorrect) == 44);
static_assert(offsetof(TRN_RESULTS, Total) == 48);
static_assert(offsetof(TRN_RESULTS, TimeExp) == 52);
static_assert(offsetof(TRN_RESULTS, Pauses) == 56);
static_assert(offsetof(TRN_RESULTS, SoundRepeats) == 60);
static_assert(offsetof(TRN_RESULTS, Corrections) == 64);
static_assert(offsetof(TRN_RESULTS, Score) == 68);
static_assert(offsetof(TRN_RESULTS, MinTime) == 72);
static_assert(offsetof(TRN_RESULTS, MaxTime) == 76);
static_assert(offsetof(TRN_RESULTS, AvgTime) == 80);

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(void*) == 4);
static_assert(offsetof(TRN_RESULTS, Script) == 84);
static_assert(offsetof(TRN_RESULTS, Props) == 88);
static_assert(offsetof(TRN_RESULTS, Reserved) == 92);
static_assert(offsetof(TRN_RESULTS, Percent) == 96);
static_assert(offsetof(TRN_RESULTS, UsrBreak) == 104);
static_assert(offsetof(TRN_RESULTS, Padding) == 105);
static_assert(sizeof(TRN_RESULTS) == 112);
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(sizeof(void*) == 8);
static_assert(offsetof(TRN_RESULTS, Script) == 88);
static_assert(offsetof(TRN_RESULTS, Props) == 96);
static_assert(offsetof(TRN_RESULTS, Reserved) == 104);
static_assert(offsetof(TRN_RESULTS, Percent) == 112);
static_assert(offsetof(TRN_RESULTS, UsrBreak) == 120);
static_assert(offsetof(TRN_RESULTS, Padding) == 121);
static_assert(sizeof(TRN_RESULTS) == 128);
#else
#error "TRN_RESULTS layout is defined for 32-bit and 64-bit pointers only"
#endif
