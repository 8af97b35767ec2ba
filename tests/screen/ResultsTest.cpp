// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a training: the closing log record and the record the host gets.
#include "ScreenFixture.h"

#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "platform/text/Cp1250.h"
#include "platform/text/LongString.h"

#include <fstream>
#include <iterator>

namespace {

// Ends trainings under a controlled clock and compares the two outputs of FinishTraining: the log
// records and the record passed to ResultsCallback. FinishScreen supplies finished screens without
// playing them, and LogRecord reads the log file back as UTF-8. Collect has no context of its own,
// so it stores what it gets in the file-level vectors, which SetUp empties before each test.
constexpr double kSecond = 1.0 / 86400.0;

std::vector<TRN_RESULTS> received;
std::vector<std::string> receivedProps;

void Collect(TRN_RESULTS& results) {
    received.push_back(results);
    // The text is kept separately because the stored copy of the record holds just the Props
    // pointer, which must not be read after the call.
    receivedProps.push_back(LongString::FromChars(results.Props).ToUtf8());
}

class Results : public ScreenFixture {
protected:
    void SetUp() override {
        received.clear();
        receivedProps.clear();
        WriteArchive("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n");
        CreateLogFolders(TivornNames::kLog);
    }
    /// The text of the last log record that starts with `start` ("" when none).
    std::string LogRecord(const std::string& start) const {
        std::ifstream in(LogFilePath(TivornNames::kLog), std::ios::binary);
        const std::string log = Cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
        // Searching from the end finds the newest record when several begin alike. The 3 below
        // skips " > ": with a match at 20 and the line end at 60, the result is the 37 characters
        // from 23.
        const std::size_t at = log.rfind(" > " + start);
        if (at == std::string::npos) return {};
        return log.substr(at + 3, log.find("\r\n", at) - at - 3);
    }
    void FinishScreen(TTivornMainForm& form, bool correct) {
        // The start time is taken before the clock moves, so the screen counts as two seconds of
        // work.
        form.engine.task.taskStart = Time();
        clock_.Advance(2000);
        form.engine.task.screenCorrect = correct;
        form.RecordTask();
    }
};

TEST_F(Results, ATrainingClosedAtOnceStillReachesTheHost) {
    TTivornMainForm& form = Open();
    form.ResultsCallback = &Collect;
    form.engine.StartRecord(11, 0);
    form.engine.ResetTraining();
    clock_.Advance(5000);
    form.userBreak = true;
    form.FinishTraining();

    EXPECT_EQ(LogRecord("Zamknięcie"),
              "Zamknięcie: Ekranow=0;CzasPracy=00:00:05;Percent=0;UsrBreak=1;Props=Script=;");
    ASSERT_EQ(received.size(), 1u);
    const TRN_RESULTS& r = received[0];
    EXPECT_EQ(r.Total, 0);
    EXPECT_EQ(r.Percent, 0.0);
    EXPECT_EQ(r.UsrBreak, 1);
    EXPECT_EQ(r.HostParam1, 11);
    // Times are fractions of a day, so five seconds are 5 / 86400. The tolerance of 1e-9 days is
    // below a tenth of a millisecond.
    EXPECT_NEAR(r.WorkTime, 5 * kSecond, 1e-9);
    // Reset after the delivery, host values kept.
    EXPECT_EQ(form.results.WorkTime, 0.0);
    EXPECT_EQ(form.results.HostParam1, 11);
    EXPECT_EQ(form.results.Props, nullptr);
}

TEST_F(Results, EnoughScreensCountAndTheBlockGoesIntoTheRecord) {
    TTivornMainForm& form = Open();
    form.ResultsCallback = &Collect;
    form.engine.ResetTraining();
    form.engine.SetStartLevel(1);
    FinishScreen(form, true);
    FinishScreen(form, true);
    FinishScreen(form, false);
    // Three screens of two seconds and this one more give the 00:00:07 in the closing record.
    clock_.Advance(1000);
    form.userBreak = false;
    form.FinishTraining();

    EXPECT_EQ(LogRecord("Ustawienia"),
              "Ustawienia: LevelStart=1;LevelStop=1;Correct=2;Incorrect=1;Total=3;TimeExp=0;");
    EXPECT_EQ(LogRecord("Zamknięcie"),
              "Zamknięcie: Ekranow=3;CzasPracy=00:00:07;Percent=99;UsrBreak=0;Props=Script=;");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Total, 3);
    EXPECT_EQ(received[0].Correct, 2);
    EXPECT_EQ(received[0].Percent, 99.0);
    EXPECT_EQ(received[0].UsrBreak, 0);
    // Finishing also empties the engine's result lists, so the next training does not start with
    // these screens.
    EXPECT_TRUE(form.engine.TaskResults().empty());
    EXPECT_TRUE(form.engine.BlockResults().empty());
}

TEST_F(Results, WithoutAHostFunctionTheRecordIsOnlyReset) {
    TTivornMainForm& form = Open();
    FinishScreen(form, true);
    form.FinishTraining();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(form.results.Total, 0);
    // The log does not depend on a host: the closing record is written even when no callback is
    // set.
    EXPECT_NE(LogRecord("Zamknięcie"), "");
}

} // namespace
