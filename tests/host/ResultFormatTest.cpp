// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/ResultFormat.h"

#include "platform/text/LongString.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// One second as a part of a day: 90 of them make a work time of a minute and a half.
constexpr double kSecond = 1.0 / 86400.0;

TEST(ResultFormat, Durations) {
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {0.0, "0:00:00.000"},
        {65.25 * kSecond, "0:01:05.250"},
        {1.0 + 2 * 3600 * kSecond, "26:00:00.000"},
        {-3 * kSecond, "-0:00:03.000"},
        {0.0004 * kSecond, "0:00:00.000"},
    };
    // Hours run on past a day, so one day and two hours give 26:00:00.000. A negative time carries
    // its sign in front, and 0.4 ms shows as zero.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDuration(c.days).toStdString(), c.text) << c.days;
}

TEST(ResultFormat, DateTimes) {
    // Day 0 is 30 December 1899, and the fraction is the time of day: .5 is noon.
    EXPECT_EQ(FormatDateTime(0.0).toStdString(), "30.12.1899 00:00:00.000");
    EXPECT_EQ(FormatDateTime(45000.5).toStdString(), "15.03.2023 12:00:00.000");
    // Out of any calendar: shown as the number instead of a made-up date.
    EXPECT_EQ(FormatDateTime(1e300).toStdString(), "1e+300");
}

TEST(ResultFormat, TextsComeFromCodePage1250) {
    // The Polish letters are there to catch a wrong code page; plain ASCII would look the same in
    // either.
    const LongString props(AnsiString::FromUtf8("Poziom=2; Tempo=wolne; Żółć"));
    TRN_RESULTS r{};
    r.Props = props.Chars();
    r.Script = nullptr;
    const QList<ResultField> fields = DecodeResults(r);
    auto find = [&](const char* name) {
        for (const ResultField& f : fields)
            if (f.name == QLatin1String(name)) return f.text.toStdString();
        // A marker of its own, so an absent field is not mistaken for an empty one, as the null
        // Script below must give.
        return std::string("<missing>");
    };
    EXPECT_EQ(find("Props"), "Poziom=2; Tempo=wolne; Żółć");
    EXPECT_EQ(find("Script"), "");
    EXPECT_EQ(fields.size(), 22);
}

TEST(ResultFormat, JsonLineHoldsEveryField) {
    const LongString props(AnsiString::FromUtf8("Zestawy=tak;"));
    TRN_RESULTS r{};
    r.StartTime = 45000.25;
    r.WorkTime = 90 * kSecond;
    r.HostParam1 = -7;
    r.HostParam2 = 2147483647;
    r.LevelStart = 100;
    r.Score = -12.5f;
    r.MinTime = 60.0f;
    r.Props = props.Chars();
    r.Percent = 99.0;
    r.UsrBreak = 1;
    const QByteArray line = ResultsJsonLine(r);
    // One record is one line, so a reader can split the output at line ends.
    EXPECT_FALSE(line.contains('\n'));
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    // Three more than the 22 fields of the list: StartTimeIso, WorkSeconds and PauseSeconds.
    EXPECT_EQ(o.size(), 25);
    EXPECT_DOUBLE_EQ(o["StartTime"].toDouble(), 45000.25);
    EXPECT_DOUBLE_EQ(o["WorkTime"].toDouble(), 90 * kSecond);
    EXPECT_EQ(o["HostParam1"].toInt(), -7);
    EXPECT_EQ(o["HostParam2"].toInt(), 2147483647);
    EXPECT_EQ(o["LevelStart"].toInt(), 100);
    // A half is exact in a float, so nothing is lost on the way to a double.
    EXPECT_DOUBLE_EQ(o["Score"].toDouble(), -12.5);
    EXPECT_DOUBLE_EQ(o["MinTime"].toDouble(), 60.0);
    EXPECT_EQ(o["Props"].toString().toStdString(), "Zestawy=tak;");
    EXPECT_EQ(o["Script"].toString().toStdString(), "");
    EXPECT_DOUBLE_EQ(o["Percent"].toDouble(), 99.0);
    EXPECT_EQ(o["UsrBreak"].toInt(), 1);
    // Beside the day counts: the same times for people and for tools.
    EXPECT_TRUE(o["StartTimeIso"].toString().startsWith(QLatin1String("2023-03-15T06:00:00.000")))
        << o["StartTimeIso"].toString().toStdString();
    const QDateTime parsed = QDateTime::fromString(o["StartTimeIso"].toString(), Qt::ISODateWithMs);
    ASSERT_TRUE(parsed.isValid());
    // Compared as local time, so the check holds in whatever zone it runs: 45000.25 is a quarter
    // of a day past midnight, 06:00.
    EXPECT_EQ(parsed.toLocalTime().date(), QDate(2023, 3, 15));
    EXPECT_EQ(parsed.toLocalTime().time(), QTime(6, 0));
    EXPECT_DOUBLE_EQ(o["WorkSeconds"].toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(o["PauseSeconds"].toDouble(), 0.0);

    // A start out of any calendar has no readable form, and nothing breaks.
    r.StartTime = 1e300;
    const QJsonObject odd = QJsonDocument::fromJson(ResultsJsonLine(r)).object();
    EXPECT_FALSE(odd.contains(QLatin1String("StartTimeIso")));
    // The raw number is still written, so the record keeps its start even without a readable date.
    EXPECT_DOUBLE_EQ(odd["StartTime"].toDouble(), 1e300);
}

} // namespace

TEST(ResultFormat, PolishWordsAgreeWithTheirCount) {
    const struct {
        qint64 n;
        const char* form;
    } cases[] = {
        {0, "zapisów"},  {1, "zapis"},    {2, "zapisy"},   {4, "zapisy"},
        {5, "zapisów"},  {11, "zapisów"}, {12, "zapisów"}, {14, "zapisów"},
        {21, "zapisów"}, {22, "zapisy"},  {104, "zapisy"}, {112, "zapisów"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(PolishForm(c.n, QStringLiteral("zapis"), QStringLiteral("zapisy"),
                             QStringLiteral("zapisów"))
                      .toStdString(),
                  c.form);
    }
}
