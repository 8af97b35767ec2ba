// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/time/DateTime.h"

#include "platform/text/Exception.h"
#include "platform/time/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <vector>

namespace {

// Converts between day-count times, calendar fields and text. The whole part of a value counts
// days from the epoch and the fraction is the time of day; two helpers split a value that way for
// the decoding and formatting functions. The current time comes from the installed clock, so a
// test clock governs it too. Formatting and parsing share one settings object.
constexpr qint64 kEpochJulianDay = 2415019; // 30 December 1899

QTime TimeOf(TDateTime value) {
    // The fraction counts forward even for days before the epoch: -1.25 is day -1 at 06:00.
    double frac = std::fabs(value.Val - std::trunc(value.Val));
    int ms = static_cast<int>(std::llround(frac * kMsPerDay));
    // Rounding can reach a full day, which QTime refuses; the last millisecond is used because the
    // date part is not carried over.
    if (ms >= 86400000) ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(ms);
}

QDate DateOf(TDateTime value) {
    return QDate::fromJulianDay(kEpochJulianDay + static_cast<qint64>(std::trunc(value.Val)));
}

} // namespace

QDateTime TDateTime::ToQDateTime(TDateTime value) {
    return QDateTime(DateOf(value), TimeOf(value));
}

TDateTime TDateTime::FromQDateTime(const QDateTime& value) {
    const double days = static_cast<double>(value.date().toJulianDay() - kEpochJulianDay);
    // 18:00 is 64800000 ms and adds 0.75.
    return TDateTime(days + value.time().msecsSinceStartOfDay() / kMsPerDay);
}

TDateTime Now() {
    return CurrentClock().Now();
}
TDateTime Date() {
    return TDateTime(std::trunc(Now().Val));
}
TDateTime Time() {
    const double now = Now().Val;
    return TDateTime(now - std::trunc(now));
}

TDateTime EncodeDate(int year, int month, int day) {
    const QDate date(year, month, day);
    // Dates missing from the calendar, such as 30 February, are refused.
    if (!date.isValid()) throw Exception("Invalid argument to date encode");
    return TDateTime(static_cast<double>(date.toJulianDay() - kEpochJulianDay));
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 ||
        msec > 999)
        throw Exception("Invalid argument to time encode");
    return TDateTime(((hour * 3600 + min * 60 + sec) * 1000.0 + msec) / kMsPerDay);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    DateOf(value).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    const QTime t = TimeOf(value);
    hour = t.hour();
    min = t.minute();
    sec = t.second();
    msec = t.msec();
}

TFormatSettings& FormatSettings() {
    // One mutable object for the whole process: a change affects each later conversion that reads
    // it.
    static TFormatSettings settings;
    return settings;
}

AnsiString DateToStr(TDateTime value) {
    // The pattern is handed to Qt, so it must use Qt's date format letters.
    return AnsiString::FromQString(
        DateOf(value).toString(FormatSettings().ShortDateFormat.ToQString()));
}

AnsiString TimeToStr(TDateTime value) {
    return AnsiString::FromQString(
        TimeOf(value).toString(FormatSettings().LongTimeFormat.ToQString()));
}

TDateTime StrToTime(const AnsiString& text) {
    const std::string s = text.Trim().Bytes();
    std::vector<int> parts;
    std::size_t i = 0;
    // Reads up to four numbers, so that a fourth is noticed and refused below.
    while (i <= s.size() && parts.size() < 4) {
        std::size_t start = i;
        int value = 0;
        // At most six digits are taken, which keeps `value` within int; a seventh ends the parse
        // and the text is refused.
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 6)
            value = value * 10 + (s[i++] - '0');
        if (i == start) break;
        parts.push_back(value);
        if (i == s.size()) break;
        if (s[i] != FormatSettings().TimeSeparator) break;
        ++i;
    }
    // Stopping early, as in "12::30", leaves `i` short of the end. "12:" does reach the end, so
    // the trailing separator is tested separately.
    const bool wholeText =
        !s.empty() && i == s.size() && s.back() != FormatSettings().TimeSeparator;
    if (!wholeText || parts.empty() || parts.size() > 3)
        throw Exception(AnsiString("'") + text + "' is not a valid time");
    // Missing parts count as zero: "7:30" becomes 7, 30, 0.
    parts.resize(3, 0);
    // Checked ahead of EncodeTime so that the message quotes the text.
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        throw Exception(AnsiString("'") + text + "' is not a valid time");
    return EncodeTime(parts[0], parts[1], parts[2], 0);
}
