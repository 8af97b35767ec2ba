// SPDX-License-Identifier: GPL-3.0-or-later
// A person's own material: photographs made fit on import, an archive built by
// the packer's writer over the default one, and the packer's own verdict.

#include "host/material/MaterialArchive.h"
#include "common/TestMedia.h"
#include "host/material/MaterialPhoto.h"
#include "host/material/MaterialWords.h"

#include "archive/ResDatFile.h"
#include "engine/CVektorPoziomow.h"
#include "engine/ContentLoader.h"
#include "pack/CheckCommand.h"
#include "pack/NewCommand.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// One 8 by 8 JPEG, encoded afresh on each call. The length is passed along because JPEG data holds
// zero bytes, and QByteArray makes its own copy, so the result outlives the local string.
QByteArray Picture() {
    const std::string jpeg = MakeJpeg(8, 8);
    return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

// Four items on level 0, the number a screen needs, so that unchanged they draw no warning. The
// tests below change them by index, so their order matters: 0 is mama, 1 tata, 2 Burek, 3 żółw.
// The last has letters outside ASCII that code page 1250 does hold.
QList<MaterialItem> Kitchen() {
    return {{0, QStringLiteral("mama"), QStringLiteral("kuchnia"), Picture()},
            {0, QStringLiteral("tata"), QStringLiteral("garaż"), Picture()},
            {0, QStringLiteral("Burek"), QStringLiteral("buda"), Picture()},
            {0, QStringLiteral("żółw"), QStringLiteral("akwarium"), Picture()}};
}

// Puts findings into a failure message, one a line as "[1] place: text", with -1 in the brackets
// for a finding about the material as a whole.
std::string Joined(const QList<MaterialArchive::Finding>& findings) {
    std::string all;
    for (const auto& f : findings)
        all += "[" + std::to_string(f.item) + "] " + f.place.toStdString() + ": " +
               f.text.toStdString() + "\n";
    return all;
}

TEST(MaterialArchive, TheVerdictIsThePackersAndStandsBesideItsItem) {
    const struct {
        const char* name;
        // Applied to a fresh copy of Kitchen(), so a case states just its difference from good
        // material.
        std::function<void(QList<MaterialItem>&)> change;
        // Decides three things below: whether the verdict says written, whether the file exists,
        // and which of the two lists is searched for the finding.
        bool usable;
        int item;            // the finding's item, -1 for the material
        const char* finding; // in a problem when not usable, else in a warning
        const char* polish;  // what the page says of it
    } cases[] = {
        {"good", [](QList<MaterialItem>&) {}, true, -1, "", ""},
        {"a word too long for the fields",
         [](QList<MaterialItem>& m) { m[1].word = QString(26, QLatin1Char('k')); }, false, 1,
         "is longer than 25 characters", "jest dłuższe niż 25 znaków"},
        {"a character code page 1250 lacks",
         [](QList<MaterialItem>& m) { m[2].associated = QStringLiteral("日本"); }, false, 2,
         "has no code page 1250 form", "nie ma w stronie kodowej 1250"},
        // As another host may have stored it: a word that names a path.
        {"a word that would lead out of the folder",
         [](QList<MaterialItem>& m) { m[2].word = QStringLiteral("../../../tmp/Burek"); }, false, 2,
         "not one word of a level", "nie może być wyrazem"},
        {"a duplicate word", [](QList<MaterialItem>& m) { m[3].word = QStringLiteral("mama"); },
         true, -1, "at most 3 items can share a screen", "najwyżej 3 z nich"},
        {"three items on a level", [](QList<MaterialItem>& m) { m.removeLast(); }, true, -1,
         "3 items; a screen needs 4", "wyrazów: 3; ekran potrzebuje 4"},
        {"a missing picture",
         [](QList<MaterialItem>& m) {
             // The finding names the picture by the item's word, so xyzzy is expected back as
             // fot\xyzzy.jpg. A missing picture is a warning and the archive is still written.
             m[0].word = QStringLiteral("xyzzy");
             m[0].picture.clear();
         },
         true, 0, "no picture fot\\xyzzy.jpg", "brak zdjęcia (fot\\xyzzy.jpg)"},
    };
    // One folder and one archive name serve all the cases, which is why the loop removes the file
    // before building.
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<MaterialItem> items = Kitchen();
        c.change(items);
        const QString archive = dir.filePath(QStringLiteral("own.dat"));
        // Without this, the archive written by the good case would still be there for the too long
        // word after it, and the check that no file exists would fail.
        QFile::remove(archive);
        const MaterialArchive::Verdict verdict =
            MaterialArchive::Build(items, TIVORN_DEMO_ARCHIVE, archive);
        // Failure is kept apart from problems: material that is refused still leaves it empty, so
        // this holds for the unusable cases too.
        ASSERT_TRUE(verdict.failure.isEmpty()) << verdict.failure.toStdString();
        EXPECT_EQ(verdict.written, c.usable) << Joined(verdict.problems);
        EXPECT_EQ(QFile::exists(archive), c.usable);
        // Usable material can have warnings alone, since a problem keeps the archive from being
        // written.
        const auto& findings = c.usable ? verdict.warnings : verdict.problems;
        if (*c.finding == '\0') {
            EXPECT_TRUE(findings.isEmpty()) << Joined(findings);
        } else {
            // Other findings may stand in the same list; the first whose text holds the expected
            // words is the one whose item is compared.
            const auto found = std::find_if(findings.begin(), findings.end(), [&](const auto& f) {
                return f.text.contains(QString::fromUtf8(c.finding));
            });
            // An ASSERT, because the iterator is dereferenced next and end() must not be.
            ASSERT_NE(found, findings.end()) << Joined(findings);
            EXPECT_EQ(found->item, c.item) << Joined(findings);
            // The Polish wording is made from the finding's English text, so a change to the
            // packer's wording has to be matched in MaterialWords.
            EXPECT_TRUE(MaterialWords::Polish(found->text).contains(QString::fromUtf8(c.polish)))
                << MaterialWords::Polish(found->text).toStdString();
        }
        if (!c.usable) continue;
        // What tivorn-pack check says of the archive is what the host showed.
        std::ostringstream out, err;
        // With these flags a warning alone gives exit code 1. The page test runs the command with
        // its default flags and expects 0 for an archive that still draws a warning.
        EXPECT_EQ(CheckCommand(archive.toStdString(), false, true).Run(out, err),
                  verdict.warnings.isEmpty() ? 0 : 1);
        for (const auto& w : verdict.warnings)
            EXPECT_NE(out.str().find(w.text.toStdString()), std::string::npos)
                << out.str() << "\n"
                << w.text.toStdString();
    }
}

// The own items take the place of level 0, while the other levels must come through pair for pair
// as in the default archive, which is loaded beside for comparison.
TEST(MaterialArchive, TheModuleReadsTheOwnItemsAndTheDefaultLevelsBeside) {
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("own.dat"));
    ASSERT_TRUE(MaterialArchive::Build(Kitchen(), TIVORN_DEMO_ARCHIVE, archive).written);
    RESDATFILE own(archive.toStdString());
    CVektorPoziomow levels;
    // LoadContent reports success as 1, not 0 as the pack commands do.
    ASSERT_EQ(LoadContent(own, levels), 1);
    RESDATFILE demo(TIVORN_DEMO_ARCHIVE);
    CVektorPoziomow demoLevels;
    ASSERT_EQ(LoadContent(demo, demoLevels), 1);
    ASSERT_EQ(levels.Count(), demoLevels.Count());
    // Must hold before pair 3 is fetched below.
    ASSERT_EQ(levels.PairCount(0), 4);
    // GetPair takes the item first and the level second: (3, 0) is the fourth item of level 0.
    EXPECT_EQ(levels.GetPair(3, 0).first, AnsiString::FromUtf8("żółw"));
    EXPECT_EQ(levels.GetPair(3, 0).second, AnsiString::FromUtf8("akwarium"));
    // FindEntry gives an index, so 0 is a hit too. The entry is named by the word, Polish letters
    // included.
    EXPECT_GE(own.FindEntry(AnsiString::FromUtf8("fot\\żółw.jpg")), 0);
    // Starts at 1 because level 0 holds the own items and is meant to differ.
    for (int level = 1; level < levels.Count(); ++level) {
        // Equal counts are asserted first, so that index i is valid in both sets of levels.
        ASSERT_EQ(levels.PairCount(level), demoLevels.PairCount(level)) << level;
        for (int i = 0; i < levels.PairCount(level); ++i)
            EXPECT_EQ(levels.GetPair(i, level), demoLevels.GetPair(i, level));
    }
}

// The path returned stands for the material: the same items give the same path, a changed
// associated word gives another, and items with a problem give an empty one.
TEST(MaterialArchive, TheCachedArchiveIsRebuiltOnlyWhenTheMaterialChanges) {
    QTemporaryDir dir;
    QList<MaterialItem> items = Kitchen();
    MaterialArchive::Verdict verdict;
    const QString first =
        MaterialArchive::Cached(items, TIVORN_DEMO_ARCHIVE, dir.filePath("cache"), verdict);
    ASSERT_FALSE(first.isEmpty()) << Joined(verdict.problems);
    EXPECT_EQ(MaterialArchive::Cached(items, TIVORN_DEMO_ARCHIVE, dir.filePath("cache"), verdict),
              first);
    // The word and picture stay as they were, so the associated word alone has to be enough to
    // change the path.
    items[0].associated = QStringLiteral("ogród");
    const QString changed =
        MaterialArchive::Cached(items, TIVORN_DEMO_ARCHIVE, dir.filePath("cache"), verdict);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_NE(changed, first);
    // 30 letters against a limit of 25. The empty path comes with the reasons in verdict, which
    // the call fills in.
    items[0].word = QString(30, QLatin1Char('x'));
    EXPECT_TRUE(MaterialArchive::Cached(items, TIVORN_DEMO_ARCHIVE, dir.filePath("cache"), verdict)
                    .isEmpty());
    EXPECT_FALSE(verdict.problems.isEmpty());
}

TEST(MaterialPhoto, APhonePhotoIsStoredUprightAtTheFittedSize) {
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("IMG_0001.jpg"));
    {
        // Stored lying down, with an Exif orientation of 6 that asks for a quarter turn. Upright
        // it is 12240 by 16320; divided by 15.9375 that is the 768 by 1024 expected below. Decoded
        // whole, its 200 million pixels would take some 800 MB at four bytes each.
        const std::string bytes = WithExifOrientation(MakeLargeJpeg(16320, 12240), 6);
        // The file closes at the end of this block, so all its bytes are on disk before Import
        // reads them.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QByteArray jpeg;
    QString problem;
    ASSERT_TRUE(MaterialPhoto::Import(photo, jpeg, problem)) << problem.toStdString();
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // QImageReader::size() gives the stored size, before any Exif turn. Together with the missing
    // transformation it shows that the pixels themselves were turned and not merely marked.
    EXPECT_EQ(reader.size(), QSize(768, 1024));
    EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
    // Baseline: a start-of-frame 0xFFC0, no progressive 0xFFC2.
    EXPECT_TRUE(jpeg.contains("\xFF\xC0"));
    EXPECT_FALSE(jpeg.contains("\xFF\xC2"));

    // Text under a .jpg name: the content has to decide, not the extension.
    const QString text = dir.filePath(QStringLiteral("notatka.jpg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("zdjęcie");
    file.close();
    // Three ways to fail: not an image, no such file, and a folder. In each case the message must
    // name the path.
    for (const QString& bad : {text, dir.filePath(QStringLiteral("brak.jpg")), dir.path()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(MaterialPhoto::Import(bad, jpeg, problem));
        EXPECT_TRUE(problem.contains(bad)) << problem.toStdString();
    }
}

} // namespace

namespace {

TEST(MaterialArchive, AnAuthorsFolderIsReadAsBuildPacksIt) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("mine"));
    std::ostringstream out, err;
    // Writes a starter folder from the default archive, which gives Read something that build
    // accepts.
    ASSERT_EQ(NewCommand(folder.toStdString(), TIVORN_DEMO_ARCHIVE).Run(out, err), 0) << err.str();
    QList<MaterialItem> items;
    QString problem;
    ASSERT_TRUE(MaterialArchive::Read(folder, TIVORN_DEMO_ARCHIVE, items, problem))
        << problem.toStdString();
    ASSERT_EQ(items.size(), 8); // the starter's two levels of four
    EXPECT_EQ(items[0].word, QStringLiteral("kot"));
    EXPECT_EQ(items[0].associated, QStringLiteral("mleko"));
    // Items come level by level: after the four of level 0, the last of the eight is on level 1.
    EXPECT_EQ(items[7].level, 1);
    for (const MaterialItem& item : items)
        EXPECT_FALSE(item.picture.isEmpty()) << item.word.toStdString();

    // A folder build refuses is refused, with build's reason.
    QFile::remove(folder + QStringLiteral("/qel_Tivorn.txt"));
    // Emptied first, so that the last check shows a refused read adding nothing to the list.
    items.clear();
    EXPECT_FALSE(MaterialArchive::Read(folder, TIVORN_DEMO_ARCHIVE, items, problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("qel_Tivorn.txt"))) << problem.toStdString();
    EXPECT_TRUE(items.isEmpty());
}

} // namespace
