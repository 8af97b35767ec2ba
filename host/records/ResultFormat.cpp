// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/ResultFormat.h"

#include "host/records/TrainingRecord.h"
#include "platform/text/Cp1250.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Turns the values of a training record into text: plain fields for a full listing, one line of
// JSON, and short Polish forms for people. The listing converts a raw record to a TrainingRecord
// first, so both kinds go through one table of fields, whereas the JSON is built from the raw
// record. The listing and the JSON show numbers as they are stored, while the short forms put a
// dash in place of values out of range.
constexpr double kMsPerDay = 86400000.0;

// Up to ten significant digits without trailing zeros; very large or small values switch to
// exponent form.
QString Number(double value) {
    return QString::number(value, 'g', 10);
}

} // namespace

QString FormatDuration(double days) {
    // Rounding to whole milliseconds comes before the split, so a carry reaches the higher units:
    // 59.9996 s becomes 0:01:00.000, not 60 seconds.
    const double ms = std::round(std::fabs(days) * kMsPerDay);
    const auto total = static_cast<long long>(ms);
    // Hours are not wrapped into days: 1.5 days gives 36:00:00.000.
    const long long hours = total / 3600000;
    const QString text = QStringLiteral("%1:%2:%3.%4")
                             .arg(hours)
                             .arg(total / 60000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(total / 1000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(total % 1000, 3, 10, QLatin1Char('0'));
    // The sign is tested on the rounded total too, so a tiny negative duration shows as
    // 0:00:00.000 without a minus.
    return days < 0 && total != 0 ? QLatin1Char('-') + text : text;
}

QString FormatDateTime(double value) {
    // Beyond three million days either way, or for NaN and infinity, the bare number is shown,
    // which also keeps the cast to whole days in range.
    if (!std::isfinite(value) || std::fabs(value) > 3e6) return Number(value);
    // The fraction is the time of day also for dates before the epoch.
    const double wholeDays = std::trunc(value);
    // For -1.25 the whole part is -1 and the fraction 0.25, which gives 29.12.1899 06:00.
    const double fraction = std::fabs(value - wholeDays);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(wholeDays));
    // A fraction just below 1 can round up to a full day, which is no valid QTime; the cap holds
    // it at 23:59:59.999 of the same day.
    const int ms = static_cast<int>(std::min(std::round(fraction * kMsPerDay), kMsPerDay - 1));
    return date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
           QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString RecordText(const char* chars) {
    if (chars == nullptr) return {};
    // The text must end in a zero byte, since strlen finds its length.
    return QString::fromStdString(Cp1250ToUtf8(std::string_view(chars, std::strlen(chars))));
}

QString NoValue() {
    return QStringLiteral("—");
}

namespace {

constexpr qint64 kMaxCount = 1000000;
// A leap year of 366 days, 31622400 s, is the longest duration still shown.
constexpr double kMaxSeconds = 366.0 * 86400.0;

// The range is checked before rounding, so -0.2 is refused instead of becoming 0, and llround only
// gets values that fit.
std::optional<long long> WholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds) return std::nullopt;
    return std::llround(seconds);
}

} // namespace

QString CountText(qint64 count) {
    return count < 0 || count > kMaxCount ? NoValue() : QString::number(count);
}

QString DecimalText(double value, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) > 1e12) return NoValue();
    // The locale is fixed to Polish, so 1.25 with two decimals reads 1,25 whatever the system is
    // set to.
    return QLocale(QLocale::Polish).toString(value, 'f', decimals);
}

QString PercentText(qint64 part, qint64 whole) {
    if (whole <= 0 || whole > kMaxCount || part < 0 || part > whole) return NoValue();
    // Rounded to the nearest whole percent, so 199 of 200 (99.5) reads 100 % although one is
    // lacking.
    return QStringLiteral("%1 %").arg(
        std::llround(100.0 * static_cast<double>(part) / static_cast<double>(whole)));
}

QString DurationWords(double seconds) {
    const std::optional<long long> total = WholeSeconds(seconds);
    if (!total) return NoValue();
    const long long h = *total / 3600;
    const long long m = *total / 60 % 60;
    const long long s = *total % 60;
    // Pads only the units after the leading one: 65 s reads "1 min 05 s", but 5 s reads "5 s".
    auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h > 0) return QStringLiteral("%1 h %2 min %3 s").arg(h).arg(two(m), two(s));
    if (m > 0) return QStringLiteral("%1 min %2 s").arg(m).arg(two(s));
    return QStringLiteral("%1 s").arg(s);
}

// Rounds through WholeSeconds as DurationWords does, so both show the same moment: 59.5 s is
// 0:01:00 here and "1 min 00 s" there.
QString DurationClock(double seconds) {
    const std::optional<long long> total = WholeSeconds(seconds);
    if (!total) return NoValue();
    return QStringLiteral("%1:%2:%3")
        .arg(*total / 3600)
        .arg(*total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(*total % 60, 2, 10, QLatin1Char('0'));
}

QList<ResultField> DecodeResults(const TRN_RESULTS& r) {
    // The receive time is left invalid because the field table does not show it.
    return DecodeTraining(TrainingRecord::FromResults(r, QDateTime()));
}

QList<ResultField> DecodeTraining(const TrainingRecord& r) {
    // Counts are printed without the limits of CountText, so a negative or huge stored value stays
    // visible here.
    auto count = [](int32_t v) { return QString::number(v); };
    return {
        {QStringLiteral("StartTime"), FormatDateTime(r.startTime)},
        {QStringLiteral("WorkTime"), FormatDuration(r.workTime)},
        {QStringLiteral("PauseTime"), FormatDuration(r.pauseTime)},
        {QStringLiteral("HostParam1"), count(r.hostParam1)},
        {QStringLiteral("HostParam2"), count(r.hostParam2)},
        {QStringLiteral("LevelStart"), count(r.levelStart)},
        {QStringLiteral("LevelStop"), count(r.levelStop)},
        {QStringLiteral("Correct"), count(r.correct)},
        {QStringLiteral("Incorrect"), count(r.incorrect)},
        {QStringLiteral("Total"), count(r.total)},
        {QStringLiteral("TimeExp"), count(r.timeExp)},
        {QStringLiteral("Pauses"), count(r.pauses)},
        {QStringLiteral("SoundRepeats"), count(r.soundRepeats)},
        {QStringLiteral("Corrections"), count(r.corrections)},
        {QStringLiteral("Score"), Number(r.score)},
        {QStringLiteral("MinTime"), Number(r.minTime) + QStringLiteral(" s")},
        {QStringLiteral("MaxTime"), Number(r.maxTime) + QStringLiteral(" s")},
        {QStringLiteral("AvgTime"), Number(r.avgTime) + QStringLiteral(" s")},
        {QStringLiteral("Script"), r.script},
        {QStringLiteral("Props"), r.props},
        {QStringLiteral("Percent"), Number(r.percent)},
        {QStringLiteral("UsrBreak"), count(r.usrBreak ? 1 : 0)},
    };
}

// QJsonObject keeps its keys sorted, so the order of the inserts does not set the order in the
// line. NaN and infinity come out as null.
QByteArray ResultsJsonLine(const TRN_RESULTS& r) {
    QJsonObject o;
    o.insert(QStringLiteral("StartTime"), r.StartTime);
    o.insert(QStringLiteral("WorkTime"), r.WorkTime);
    o.insert(QStringLiteral("PauseTime"), r.PauseTime);
    o.insert(QStringLiteral("HostParam1"), r.HostParam1);
    o.insert(QStringLiteral("HostParam2"), r.HostParam2);
    o.insert(QStringLiteral("LevelStart"), r.LevelStart);
    o.insert(QStringLiteral("LevelStop"), r.LevelStop);
    o.insert(QStringLiteral("Correct"), r.Correct);
    o.insert(QStringLiteral("Incorrect"), r.Incorrect);
    o.insert(QStringLiteral("Total"), r.Total);
    o.insert(QStringLiteral("TimeExp"), r.TimeExp);
    o.insert(QStringLiteral("Pauses"), r.Pauses);
    o.insert(QStringLiteral("SoundRepeats"), r.SoundRepeats);
    o.insert(QStringLiteral("Corrections"), r.Corrections);
    o.insert(QStringLiteral("Score"), static_cast<double>(r.Score));
    o.insert(QStringLiteral("MinTime"), static_cast<double>(r.MinTime));
    o.insert(QStringLiteral("MaxTime"), static_cast<double>(r.MaxTime));
    o.insert(QStringLiteral("AvgTime"), static_cast<double>(r.AvgTime));
    o.insert(QStringLiteral("Script"), RecordText(r.Script));
    o.insert(QStringLiteral("Props"), RecordText(r.Props));
    o.insert(QStringLiteral("Percent"), r.Percent);
    // The stored number goes out unchanged, whereas DecodeTraining reduces it to 0 or 1.
    o.insert(QStringLiteral("UsrBreak"), static_cast<int>(r.UsrBreak));
    // Readable forms for people and tools that do not count days since 1899.
    const QDateTime start = DateTimeFromDays(r.StartTime);
    // The start is invalid when the day count is not finite or beyond three million; the line then
    // goes out without StartTimeIso.
    if (start.isValid()) {
        // Always as +hh:mm, also at UTC (where Qt would write "Z").
        const int offset = start.offsetFromUtc();
        // The sign is written separately, so hours and minutes are split from the absolute value:
        // -12600 s is 210 minutes, written -03:30.
        const int minutes = std::abs(offset) / 60;
        o.insert(QStringLiteral("StartTimeIso"),
                 start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                     QStringLiteral("%1%2:%3")
                         .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                         .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                         .arg(minutes % 60, 2, 10, QLatin1Char('0')));
    }
    // Days times 86400: half a day gives 43200 seconds.
    o.insert(QStringLiteral("WorkSeconds"), r.WorkTime * 86400.0);
    o.insert(QStringLiteral("PauseSeconds"), r.PauseTime * 86400.0);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QString PolishForm(qint64 n, const QString& one, const QString& few, const QString& many) {
    // The last two digits single out the teens: 22 takes `few`, but 12 and 112 take `many`. Zero
    // and 21 take `many` as well, since `one` is for exactly 1.
    const qint64 tens = n % 100;
    if (n == 1) return one;
    if (n % 10 >= 2 && n % 10 <= 4 && (tens < 12 || tens > 14)) return few;
    return many;
}
