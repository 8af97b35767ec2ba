// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ArchiveWriter.h"
#include "engine/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"
#include "screen/TTivornMainForm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// TDateTime values count days, so a second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;

std::vector<TRN_RESULTS> received;

// Copies the record, because the form resets its own right after the call.
void Collect(TRN_RESULTS& results) {
    received.push_back(results);
}

class MainForm : public testing::Test {
protected:
    void SetUp() override { received.clear(); }

    // Call this before constructing the form, which loads its content in the constructor. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void WriteArchive(const std::string& descriptor) {
        ASSERT_TRUE(ArchiveWriter()
                        .Add("qel_Tivorn.txt", descriptor)
                        .WriteTo(folder_.path().toStdString() + "/qel_Tivorn.dat"));
    }
    // A missing log reads as empty, the same as a log without the message.
    QByteArray TodaysLog() const {
        QFile log(QString::fromStdString(LogFilePath("qel_Tivorn")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // Order matters from here on: the program folder is taken from folder_ and useClock_ refers to
    // clock_. Destruction runs in reverse, so both overrides end before what they depend on.
    QTemporaryDir folder_;
    ScopedProgramFolder programFolder_{folder_.path().toStdString()};
    VirtualClock clock_{TDateTime(45000.25)};
    ScopedClock useClock_{clock_};
    ScopedDialogAnswerer dialogs_;
};

TEST_F(MainForm, ContentDecidesLoadFailed) {
    const struct {
        const char* name;
        bool archive;
        const char* descriptor;
        bool loadFailed;
    } cases[] = {
        {"no archive", false, "", true},
        {"item before heading", true, "kot\nPOZIOM 1\nA kot\n", true},
        {"valid", true, "POZIOM 1\nA kot\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so an archive or log left by an earlier row would decide the
        // next one's result.
        QFile::remove(folder_.filePath("qel_Tivorn.dat"));
        QFile::remove(QString::fromStdString(LogFilePath("qel_Tivorn")));
        if (c.archive) WriteArchive(c.descriptor);
        TTivornMainForm form(nullptr);
        EXPECT_EQ(form.loadFailed, c.loadFailed);
        // The status tells the two failures apart: an archive with a bad descriptor still opens
        // with 0, and only its content is refused.
        EXPECT_EQ(form.engine.archive.Status(), c.archive ? 0 : -1);
        // Missing pictures are checked (and logged) only for loaded content.
        EXPECT_EQ(TodaysLog().contains("Lista brakuj"), !c.loadFailed);
        EXPECT_EQ(form.ResultsCallback, nullptr);
        EXPECT_EQ(form.results.LevelStart, 100);
    }
}

TEST_F(MainForm, ClosingSendsTheRecordWithTheTimeSinceShowing) {
    WriteArchive("POZIOM 1\nA kot\n");
    TTivornMainForm form(nullptr);
    form.ResultsCallback = &Collect;
    form.engine.StartRecord(7, -8);
    clock_.Advance(5000); // before showing: not working time

    // ShowModal blocks until the window closes, so the steps are queued first and run inside its
    // event loop.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.isVisible());
        clock_.Advance(90000);
        form.Close();
    });
    form.ShowModal();

    ASSERT_EQ(received.size(), 1u);
    const TRN_RESULTS& r = received[0];
    // 90000 ms is 90 s, about 0.00104 of a day. Counting the 5 s before showing would give 95 s,
    // far outside the tolerance of about 0.09 ms.
    EXPECT_NEAR(r.WorkTime, 90 * kSecond, 1e-9);
    EXPECT_EQ(r.HostParam1, 7);
    EXPECT_EQ(r.HostParam2, -8);
    EXPECT_EQ(r.Percent, 0.0);
    EXPECT_EQ(r.UsrBreak, 0);
    // Reset right after the delivery.
    EXPECT_EQ(form.results.WorkTime, 0.0);
    EXPECT_DOUBLE_EQ(form.results.StartTime, clock_.Now().Val);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainForm, EscapeEndsTheTrainingAsAUserBreak) {
    WriteArchive("POZIOM 1\nA kot\n");
    TTivornMainForm form(nullptr);
    form.ResultsCallback = &Collect;
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClick(&form, Qt::Key_A); // other keys leave the window open
        EXPECT_TRUE(form.isVisible());
        // The first Escape announces the end; a second one closes at once.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    form.ShowModal();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].UsrBreak, 1);
    EXPECT_FALSE(form.isVisible());

    // The flag belongs to that training only.
    QTimer::singleShot(0, &form, [&] { form.Close(); });
    // The same form is shown again, and received keeps the first record, hence two in total.
    form.ShowModal();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].UsrBreak, 0);
}

TEST_F(MainForm, UnloadedContentClosesTheWindowAtOnce) {
    // No archive was written to this test's fresh folder, so loading fails.
    TTivornMainForm form(nullptr);
    ASSERT_TRUE(form.loadFailed);
    form.ResultsCallback = &Collect;
    // Nothing is queued to close the window, so the test would hang here if it stayed open.
    form.ShowModal(); // returns by itself
    EXPECT_FALSE(form.isVisible());
    // A record is delivered even though no training took place.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(dialogs_.Count(), 0);
}

} // namespace
