// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

class QDateTime;

/// Days since 30 December 1899; the fraction is the time of day. A duration is
/// the difference of two values (one second is 1/86400).
struct TDateTime {
    double Val = 0.0;

    constexpr TDateTime() = default;
    constexpr TDateTime(double value) : Val(value) {}
    constexpr operator double() const { return Val; }

    static QDateTime ToQDateTime(TDateTime value);
    static TDateTime FromQDateTime(const QDateTime& value);
};

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMsPerDay = 86400000.0;
/// A second and a minute as durations.
constexpr double kOneSecond = 1.0 / kSecondsPerDay;
constexpr double kOneMinute = 60.0 * kOneSecond;

/// Current date and time, date at midnight, time of day (fraction only), all
/// from the installed clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();

/// Throws Exception when a part is out of range.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);

/// Locale settings of the class library. Formats use Qt's date-time syntax.
struct TFormatSettings {
    AnsiString ShortDateFormat = "dd.MM.yyyy";
    AnsiString LongTimeFormat = "HH:mm:ss";
    char DateSeparator = '.';
    char TimeSeparator = ':';
    char DecimalSeparator = ',';
    /// Non-breaking space in code page 1250.
    char ThousandSeparator = '\xA0';
};

/// The process-wide settings (Polish conventions).
TFormatSettings& FormatSettings();

AnsiString DateToStr(TDateTime value);
AnsiString TimeToStr(TDateTime value);
/// Reads "h", "h:m" or "h:m:s" (hours 0–23); throws Exception for anything else.
TDateTime StrToTime(const AnsiString& text);
