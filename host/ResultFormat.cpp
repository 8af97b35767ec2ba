/*
 * Turns one training result record into text in two ways: DecodeResults gives name and text pairs
 * for reading, and ResultsJsonLine gives a JSON object that keeps the stored numbers. Times are
 * held in days, and the two Format functions round them to whole milliseconds before splitting
 * them into parts. Both outputs pass the record's strings through RecordText.
 */
#include "host/ResultFormat.h"

#include "host/TrainingRecord.h"
#include "platform/text/Cp1250.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

#include <cmath>
#include <cstring>

namespace {

constexpr double kMsPerDay = 86400000.0;

QString Number(double value) {
    // Up to ten significant digits without trailing zeros, so 2.50 is written as "2.5".
    return QString::number(value, 'g', 10);
}

} // namespace

QString FormatDuration(double days) {
    // Rounded before it is split, so a carry reaches the higher parts: 59.9996 seconds become
    // 60000 ms and print as 0:01:00.000, never as 60 seconds.
    const double ms = std::round(std::fabs(days) * kMsPerDay);
    const auto total = static_cast<long long>(ms);
    // Hours are not wrapped at a day: 1.5 days print as 36:00:00.000.
    const long long hours = total / 3600000;
    const QString text = QStringLiteral("%1:%2:%3.%4")
                             .arg(hours)
                             .arg(total / 60000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(total / 1000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(total % 1000, 3, 10, QLatin1Char('0'));
    // A negative value that rounds to zero milliseconds gets no sign.
    return days < 0 && total != 0 ? QLatin1Char('-') + text : text;
}

QString FormatDateTime(double value) {
    // The bound keeps the cast to whole days within range; anything beyond it, infinity and NaN
    // included, is shown as the bare number.
    if (!std::isfinite(value) || std::fabs(value) > 3e6) return Number(value);
    // The fraction is the time of day also for dates before the epoch.
    const double wholeDays = std::trunc(value);
    // For example, -1.25 splits into -1 day and 0.25 of a day, which gives 29.12.1899
    // 06:00:00.000.
    const double fraction = std::fabs(value - wholeDays);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(wholeDays));
    // Capped at 86399999, because a fraction just under 1 could round up to a full day, which is
    // no valid QTime.
    const int ms = static_cast<int>(std::min(std::round(fraction * kMsPerDay), kMsPerDay - 1));
    return date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
           QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString RecordText(const char* chars) {
    if (chars == nullptr) return {};
    // The length comes from strlen, so the text must end in a zero byte.
    return QString::fromStdString(Cp1250ToUtf8(std::string_view(chars, std::strlen(chars))));
}

QList<ResultField> DecodeResults(const TRN_RESULTS& r) {
    auto count = [](int32_t v) { return QString::number(v); };
    return {
        {QStringLiteral("StartTime"), FormatDateTime(r.StartTime)},
        {QStringLiteral("WorkTime"), FormatDuration(r.WorkTime)},
        {QStringLiteral("PauseTime"), FormatDuration(r.PauseTime)},
        {QStringLiteral("HostParam1"), count(r.HostParam1)},
        {QStringLiteral("HostParam2"), count(r.HostParam2)},
        {QStringLiteral("LevelStart"), count(r.LevelStart)},
        {QStringLiteral("LevelStop"), count(r.LevelStop)},
        {QStringLiteral("Correct"), count(r.Correct)},
        {QStringLiteral("Incorrect"), count(r.Incorrect)},
        {QStringLiteral("Total"), count(r.Total)},
        {QStringLiteral("TimeExp"), count(r.TimeExp)},
        {QStringLiteral("Pauses"), count(r.Pauses)},
        {QStringLiteral("SoundRepeats"), count(r.SoundRepeats)},
        {QStringLiteral("Corrections"), count(r.Corrections)},
        {QStringLiteral("Score"), Number(r.Score)},
        {QStringLiteral("MinTime"), Number(r.MinTime) + QStringLiteral(" s")},
        {QStringLiteral("MaxTime"), Number(r.MaxTime) + QStringLiteral(" s")},
        {QStringLiteral("AvgTime"), Number(r.AvgTime) + QStringLiteral(" s")},
        {QStringLiteral("Script"), RecordText(r.Script)},
        {QStringLiteral("Props"), RecordText(r.Props)},
        {QStringLiteral("Percent"), Number(r.Percent)},
        {QStringLiteral("UsrBreak"), count(r.UsrBreak)},
    };
}

QByteArray ResultsJsonLine(const TRN_RESULTS& r) {
    // QJsonObject keeps its keys sorted, so the order of the inserts does not show in the output.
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
    o.insert(QStringLiteral("UsrBreak"), static_cast<int>(r.UsrBreak));
    // Readable forms for people and tools that do not count days since 1899.
    const QDateTime start = DateTimeFromDays(r.StartTime);
    if (start.isValid()) {
        // Always as +hh:mm, also at UTC (where Qt would write "Z").
        const int offset = start.offsetFromUtc();
        // Worked out without the sign, which is written separately: an offset of -12600 seconds
        // gives 210 minutes and so "-03:30".
        const int minutes = std::abs(offset) / 60;
        o.insert(QStringLiteral("StartTimeIso"),
                 start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                     QStringLiteral("%1%2:%3")
                         .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                         .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                         .arg(minutes % 60, 2, 10, QLatin1Char('0')));
    }
    // A day has 86400 seconds, so a stored 0.5 becomes 43200; unlike the readable form, the value
    // is not rounded to milliseconds.
    o.insert(QStringLiteral("WorkSeconds"), r.WorkTime * 86400.0);
    o.insert(QStringLiteral("PauseSeconds"), r.PauseTime * 86400.0);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
