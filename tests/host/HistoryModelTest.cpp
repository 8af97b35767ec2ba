// SPDX-License-Identifier: GPL-3.0-or-later
// The history table's figures and its CSV text for a small fixed set of trainings.

#include "host/history/HistoryModel.h"
#include "host/history/HistoryCsv.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds three fixed trainings, passes them through HistoryModel and HistoryCsv and compares the
// text that comes out, cell by cell or as a whole. Fixture() gives the bare records and
// WithNotes() the same ones with notes and workstations. The table tests go through SetTrainings()
// and data(), while the CSV test hands the records straight to HistoryCsv::Of(). The expected
// texts are worked out from the fixture's numbers, so a change to a record has to be carried into
// the table, the sort orders and both CSV texts.
TrainingRecord Training(QDateTime start, double workSeconds, int levelStart, int levelStop,
                        int correct, int incorrect, int corrections, int timeOuts, double score,
                        double avgTime, bool usrBreak) {
    TrainingRecord t;
    t.startTime = DaysFromDateTime(start);
    // The record keeps durations in days: 905.4 s becomes about 0.01048, which the table shows as
    // 0:15:05.
    t.workTime = workSeconds / 86400.0;
    t.levelStart = levelStart;
    t.levelStop = levelStop;
    t.correct = correct;
    t.incorrect = incorrect;
    t.total = correct + incorrect;
    t.corrections = corrections;
    t.timeExp = timeOuts;
    t.score = score;
    t.avgTime = avgTime;
    t.usrBreak = usrBreak;
    return t;
}

QList<TrainingRecord> Fixture() {
    // The dates are out of order, so that a rising sort has rows to move. The seconds 7 and 59
    // appear in the CSV but not in the table, whose dates stop at the minute. 31.125 has an exact
    // binary form and is expected as 31,13, the half rounded up.
    return {
        Training(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)), 905.4, 1, 2, 18, 2, 3, 0, 80.5, 7.25,
                 false),
        Training(QDateTime(QDate(2026, 2, 27), QTime(16, 40)), 3725, 2, 1, 4, 11, 9, 6, 21, 31.125,
                 true),
        // No task finished: no share of correct answers, not a division by zero.
        Training(QDateTime(QDate(2026, 3, 10), QTime(8, 0, 59)), 12, 3, 3, 0, 0, 0, 0, 0, 0, true),
    };
}

// The fixture with notes: one with the separator, a quote and a line break in it.
QList<TrainingRecord> WithNotes() {
    QList<TrainingRecord> t = Fixture();
    t[0].note = QStringLiteral("Chętnie; \"kot\" myli z „kotek”\nlepiej po przerwie");
    // The comma matters in the CSV alone: this note needs quotes where commas separate the fields
    // and none where semicolons do. The third training gets neither note nor workstation, which
    // covers the empty fields.
    t[1].note = QStringLiteral("zmęczona, przerwała");
    t[0].workstation = QStringLiteral("Gabinet 2");
    t[1].workstation = QStringLiteral("Dom");
    return t;
}

TEST(HistoryModel, ShowsEachTrainingsFigures) {
    HistoryModel model;
    model.SetTrainings(WithNotes());
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), HistoryModel::ColumnCount);
    // The note's line break is expected as a space, to keep the cell on one line. In the last row,
    // with a total of 0, the average time and the share are dashes while the score stays 0,00.
    const char* expected[3][HistoryModel::ColumnCount] = {
        {"02.03.2026 09:05", "0:15:05", "1", "2", "18", "2", "20", "3", "0", "80,50", "7,25", "nie",
         "90,00", "Chętnie; \"kot\" myli z „kotek” lepiej po przerwie", "Gabinet 2"},
        {"27.02.2026 16:40", "1:02:05", "2", "1", "4", "11", "15", "9", "6", "21,00", "31,13",
         "tak", "26,67", "zmęczona, przerwała", "Dom"},
        {"10.03.2026 08:00", "0:00:12", "3", "3", "0", "0", "0", "0", "0", "0,00", "—", "tak", "—",
         "", ""},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < HistoryModel::ColumnCount; ++column)
            EXPECT_EQ(model.data(model.index(row, column)).toString().toStdString(),
                      expected[row][column])
                << HistoryModel::Title(column).toStdString() << " of row " << row;
    EXPECT_DOUBLE_EQ(Fixture()[0].CorrectShare(), 90.0);
    // The share is the number 0 here although the table shows a dash for the same training, so the
    // number alone does not tell "none correct" from "none finished".
    EXPECT_DOUBLE_EQ(Fixture()[2].CorrectShare(), 0.0);
}

TEST(HistoryModel, SortsByValueNotByText) {
    HistoryModel model;
    model.SetTrainings(Fixture());
    const struct {
        int column;
        Qt::SortOrder order;
        std::vector<std::string> firstColumn;
    } cases[] = {
        // Dates as dates (the text "27.02." would sort after "10.03.").
        {HistoryModel::Date,
         Qt::AscendingOrder,
         {"27.02.2026 16:40", "02.03.2026 09:05", "10.03.2026 08:00"}},
        // Durations as durations ("0:15:05" < "1:02:05" but 12 s is the least).
        {HistoryModel::Duration,
         Qt::DescendingOrder,
         {"27.02.2026 16:40", "02.03.2026 09:05", "10.03.2026 08:00"}},
        // "21,00" would sort before "80,50" and after "0,00" either way; 9 vs 18 needs numbers.
        {HistoryModel::Correct,
         Qt::DescendingOrder,
         {"02.03.2026 09:05", "27.02.2026 16:40", "10.03.2026 08:00"}},
    };
    // One model is sorted again for each case, so every sort starts from the order the last one
    // left. Falling by correct answers means 18, 4, 0; as text, "4" would come before "18".
    for (const auto& c : cases) {
        model.sort(c.column, c.order);
        std::vector<std::string> got;
        for (int row = 0; row < model.rowCount(); ++row)
            got.push_back(model.data(model.index(row, 0)).toString().toStdString());
        EXPECT_EQ(got, c.firstColumn) << HistoryModel::Title(c.column).toStdString();
    }
}

TEST(HistoryModel, ValuesOutOfRangeShowAsADash) {
    TrainingRecord bad;
    bad.startTime = 1e300;          // no calendar has it
    bad.workTime = -106751991167.0; // would print as -2562047788015215:-30:-8
    bad.levelStart = 100;           // the reset value: no task was finished
    bad.levelStop = -3;
    bad.correct = -1;
    // Still fits a 32-bit int (at most 2147483647), so it reaches the model unchanged and is
    // turned down for its size, not after an overflow.
    bad.incorrect = 2000000000;
    bad.total = 5;
    bad.corrections = -7;
    bad.timeExp = 3;
    // NaN compares false with everything, so a plain "less than 0" test would let it through.
    bad.score = std::numeric_limits<double>::quiet_NaN();
    bad.avgTime = -4;
    HistoryModel model;
    model.SetTrainings({bad});
    // The total of 5 and the 3 time-outs are in range and must still show: one bad value does not
    // blank the row. The share is a dash although the total is not 0, as the count of correct
    // answers is -1.
    const char* expected[HistoryModel::ColumnCount] = {"—", "—", "—", "—",   "—", "—", "5", "—",
                                                       "3", "—", "—", "nie", "—", "",  ""};
    for (int column = 0; column < HistoryModel::ColumnCount; ++column)
        EXPECT_EQ(model.data(model.index(0, column)).toString().toStdString(), expected[column])
            << HistoryModel::Title(column).toStdString();
    // A duration beyond any training, and one too big for whole milliseconds.
    for (double days : {400.0, 1e18, std::numeric_limits<double>::infinity()}) {
        // 400 days are 3.456e10 ms and fit 64 bits; 1e18 days are 8.64e25 ms and do not.
        // Converting such a double to an integer is undefined in C++, so the range has to be
        // checked before the conversion.
        bad.workTime = days;
        model.SetTrainings({bad});
        EXPECT_EQ(model.data(model.index(0, HistoryModel::Duration)).toString().toStdString(), "—");
    }
}

TEST(HistoryModel, CsvForASpreadsheetAndForTools) {
    // The byte order mark has a literal of its own because a \x escape takes in every hex digit
    // after it, and "Da" of "Data" would count as two more. Inside the quoted note the line break
    // stays a bare \n, while records end in \r\n.
    const QByteArray spreadsheet =
        "\xEF\xBB\xBF"
        "Data;Czas trwania;Poziom początkowy;Poziom końcowy;Poprawne;Błędne;Razem;Poprawki;"
        "Przekroczenia czasu;Wynik;Średni czas zadania [s];Przerwany klawiszem Esc;"
        "% poprawnych;Notatka;Stanowisko;Osoba;Identyfikator;Data urodzenia\r\n"
        "2026-03-02 09:05:07;0:15:05;1;2;18;2;20;3;0;80,50;7,25;nie;90,00;"
        "\"Chętnie; \"\"kot\"\" myli z „kotek”\nlepiej po przerwie\";Gabinet 2;\u2068\u2069;;\r\n"
        "2026-02-27 16:40:00;1:02:05;2;1;4;11;15;9;6;21,00;31,13;tak;26,67;zmęczona, przerwała;"
        "Dom;\u2068\u2069;;\r\n"
        "2026-03-10 08:00:59;0:00:12;3;3;0;0;0;0;0;0,00;—;tak;—;;;\u2068\u2069;;\r\n";
    EXPECT_EQ(HistoryCsv::Of(WithNotes()).toStdString(), spreadsheet.toStdString());
    // Here there is no mark, decimals have a point, and the dashes of the other form become 0.00
    // for the average time and an empty field for the share. The empty person's name also comes
    // without the two invisible characters around it.
    const QByteArray tools =
        "Data,Czas trwania,Poziom początkowy,Poziom końcowy,Poprawne,Błędne,Razem,Poprawki,"
        "Przekroczenia czasu,Wynik,Średni czas zadania [s],Przerwany klawiszem Esc,"
        "% poprawnych,Notatka,Stanowisko,Osoba,Identyfikator,Data urodzenia\r\n"
        "2026-03-02 09:05:07,0:15:05,1,2,18,2,20,3,0,80.50,7.25,nie,90.00,"
        "\"Chętnie; \"\"kot\"\" myli z „kotek”\nlepiej po przerwie\",Gabinet 2,,,\r\n"
        "2026-02-27 16:40:00,1:02:05,2,1,4,11,15,9,6,21.00,31.13,tak,26.67,"
        "\"zmęczona, przerwała\",Dom,,,\r\n"
        "2026-03-10 08:00:59,0:00:12,3,3,0,0,0,0,0,0.00,0.00,tak,,,,,,\r\n";
    EXPECT_EQ(HistoryCsv::Of(WithNotes(), CsvFormat::Rfc4180).toStdString(), tools.toStdString());
    // Without trainings: the header alone (after the mark, in the spreadsheet's form).
    EXPECT_EQ(HistoryCsv::Of({}, CsvFormat::Rfc4180).toStdString(),
              tools.left(tools.indexOf('\n') + 1).toStdString());
    // No column title holds a line break, so the text up to the first \n is the whole header with
    // its \r\n.
    EXPECT_EQ(HistoryCsv::Of({}).toStdString(),
              spreadsheet.left(spreadsheet.indexOf('\n') + 1).toStdString());
}

} // namespace
