// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Mytime.h"

#include <cstdio>

int TimeToSeconds(TDateTime value) {
    int hour = 0, min = 0, sec = 0, msec = 0;
    DecodeTime(value, hour, min, sec, msec);
    return hour * 3600 + min * 60 + sec;
}

AnsiString SecondsToText(int seconds) {
    // Three int fields of at most 11 characters each, two colons and the terminator need 36 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60,
                  seconds % 60);
    return AnsiString(text);
}

TDateTime SecondsToTime(int seconds) {
    // 86400 becomes "24:00:00", which the parser refuses rather than wrapping to midnight.
    return StrToTime(SecondsToText(seconds));
}
