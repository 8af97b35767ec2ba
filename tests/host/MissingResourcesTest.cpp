// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/module/MissingResources.h"

#include "platform/text/AnsiString.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

/// Writes a log file as the module does (code page 1250), dated `age` seconds back.
void WriteLog(const QString& path, const char* utf8, int age) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Polish letters become single bytes, so a reader that took the file for UTF-8 would garble
    // them.
    file.write(QByteArray::fromStdString(AnsiString::FromUtf8(utf8).Bytes()));
    // The bytes must be out before the time is set: a write left for the closing of the file would
    // make it new again.
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
}

// Three things must be passed over: an older log, an earlier record in the same log, and a newer
// file whose name does not end in .log. Line ends are mixed on purpose, as both kinds have to be
// read.
TEST(MissingResourcesTest, TheLatestRecordOfTheNewestLogIsRead) {
    QTemporaryDir dir;
    WriteLog(dir.filePath("1.12.2026.log"),
             "08:00:00 > Lista brakujących zasobów:\nPoziom: 9\t9:\tfot\\stary.jpg\n", 7200);
    WriteLog(dir.filePath("2.12.2026.log"),
             "09:00:00 > Lista brakujących zasobów:\r\nPoziom: 1\t1:\tfot\\kot.jpg\r\n"
             "09:05:00 > Rozpoczęcie ładowania zasobów.\n"
             "09:05:01 > Lista brakujących zasobów:\r\nPoziom: 1\t2:\tfot\\żółw.jpg\r\n"
             "Poziom: 3\t1:\tfot\\dom.jpg\r\n"
             "09:06:00 > Ustawienia: ...\n",
             60);
    // Newer, but not a log.
    WriteLog(dir.filePath("2.12.2026.log.txt"),
             "10:00:00 > Lista brakujących zasobów:\nPoziom: 5\t5:\tfot\\inny.jpg\n", 0);
    // The record stops at the next line with a time. Its lines come back without their line ends
    // but with the tabs kept, and neither stary, kot nor inny is among them.
    EXPECT_EQ(MissingResources::FromLog(dir.path()),
              (QStringList{QString::fromUtf8("Poziom: 1\t2:\tfot\\żółw.jpg"),
                           QStringLiteral("Poziom: 3\t1:\tfot\\dom.jpg")}));
}

// An empty result stands for a missing folder as well as for nothing missing, and an empty list
// makes an empty notice, so a caller need not tell them apart.
TEST(MissingResourcesTest, NothingMissingOrNoLogGivesNoNotice) {
    QTemporaryDir dir;
    EXPECT_TRUE(MissingResources::FromLog(dir.filePath("nowhere")).isEmpty());
    // The last record has no lines under it. The kot.jpg of the earlier one must not come back in
    // its place.
    WriteLog(dir.filePath("2.12.2026.log"),
             "09:00:00 > Lista brakujących zasobów:\nPoziom: 1\t1:\tfot\\kot.jpg\n"
             "09:05:01 > Lista brakujących zasobów:\n09:06:00 > Ustawienia: ...\n",
             0);
    EXPECT_TRUE(MissingResources::FromLog(dir.path()).isEmpty());
    EXPECT_TRUE(MissingResources::Notice({}).isEmpty());
}

TEST(MissingResourcesTest, TheNoticeNamesTheFirstLinesAndCountsTheRest) {
    QStringList lines;
    for (int i = 1; i <= 7; ++i)
        lines << QStringLiteral("Poziom: 1\t%1:\tfot\\w%1.jpg").arg(i);
    const QString notice = MissingResources::Notice(lines, 5);
    // The tabs of the log are shown as single spaces, and each line stands on its own.
    EXPECT_TRUE(notice.contains(QStringLiteral("\nPoziom: 1 5: fot\\w5.jpg\n")))
        << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("w6.jpg"))) << notice.toStdString();
    // Seven lines with a limit of 5 leave 2 to be counted.
    EXPECT_TRUE(notice.endsWith(QString::fromUtf8("… i 2 więcej."))) << notice.toStdString();
}

// What the latest training logged when its level had no items.
TEST(MissingResourcesTest, TheLatestTrainingsEmptyLevelRecordIsRead) {
    // The sentence comes back without its time. A set is logged by its own number: Poziom=14 goes
    // with Zestaw 3. A later line of Właściwości starts another training, so a record from before
    // it no longer counts, as in the third case.
    const struct {
        const char* name;
        const char* log;
        const char* expected;
    } cases[] = {
        {"a level",
         "09:05:00 > Właściwości: Poziom=5;\r\n"
         "09:05:03 > Poziom 5 nie ma wyrazów w archiwum.\r\n"
         "09:05:11 > Zamknięcie: Ekranow=0;\r\n",
         "Poziom 5 nie ma wyrazów w archiwum."},
        {"a set",
         "09:05:00 > Właściwości: Poziom=14;\r\n"
         "09:05:03 > Zestaw 3 nie ma wyrazów w archiwum.\r\n",
         "Zestaw 3 nie ma wyrazów w archiwum."},
        {"an earlier training's",
         "09:05:00 > Właściwości: Poziom=5;\r\n"
         "09:05:03 > Poziom 5 nie ma wyrazów w archiwum.\r\n"
         "09:06:00 > Właściwości: Poziom=1;\r\n"
         "09:09:00 > Zamknięcie: Ekranow=3;\r\n",
         ""},
        {"none", "09:05:00 > Właściwości: Poziom=1;\r\n09:05:03 > Lista brakujących zasobów:\r\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        WriteLog(dir.filePath("2.12.2026.log"), c.log, 0);
        EXPECT_EQ(MissingResources::EmptyLevelFromLog(dir.path()), QString::fromUtf8(c.expected));
    }
    QTemporaryDir empty;
    // A folder that does not exist is the same as no record.
    EXPECT_TRUE(MissingResources::EmptyLevelFromLog(empty.filePath("nowhere")).isEmpty());
}

// A day's log grows with every start: what is read of it is the same however long it is.
TEST(MissingResourcesTest, ALongLogGivesWhatAShortOneGives) {
    // Whole lines of ordinary entries, at least 200 KiB in UTF-8. In the file it comes to about
    // 180 KiB, because the seven Polish letters of a line take one byte instead of two: 61 bytes
    // for 68.
    std::string filler;
    while (filler.size() < 200 * 1024)
        filler += "09:10:00 > Ekran: żółw, kot, dom, łódź; odpowiedź poprawna.\r\n";
    // In the first case the empty level record has two fillers after it and must still be found,
    // as no later training starts. In the second the old record lies before two fillers and the
    // newest is at the very end, so the old one must not be returned.
    const struct {
        const char* name;
        std::string log;
        QStringList missing;
        const char* emptyLevel;
    } cases[] = {
        {"the record first, then a long day",
         "08:00:00 > Właściwości: Poziom=5;\r\n08:00:01 > Poziom 5 nie ma wyrazów w archiwum.\r\n" +
             filler + "09:00:00 > Lista brakujących zasobów:\r\nPoziom: 1\t1:\tfot\\kot.jpg\r\n" +
             filler,
         {QStringLiteral("Poziom: 1\t1:\tfot\\kot.jpg")},
         "Poziom 5 nie ma wyrazów w archiwum."},
        {"an old record far back, the newest at the end",
         "08:00:00 > Lista brakujących zasobów:\r\nPoziom: 9\t9:\tfot\\stary.jpg\r\n" + filler +
             "09:00:00 > Właściwości: Poziom=1;\r\n" + filler +
             "10:00:00 > Lista brakujących zasobów:\r\nPoziom: 2\t1:\tfot\\żółw.jpg\r\n",
         {QString::fromUtf8("Poziom: 2\t1:\tfot\\żółw.jpg")},
         ""},
        {"nothing of the kind", filler, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        WriteLog(dir.filePath("2.12.2026.log"), c.log.c_str(), 0);
        // Both readers go over the same file, and neither result may depend on how far back the
        // record lies.
        EXPECT_EQ(MissingResources::FromLog(dir.path()), c.missing);
        EXPECT_EQ(MissingResources::EmptyLevelFromLog(dir.path()), QString::fromUtf8(c.emptyLevel));
    }
}

} // namespace
