// SPDX-License-Identifier: GPL-3.0-or-later
// The page Materiał through its widgets: items added, edited, moved and removed,
// the packer's verdict after each edit beside its item.

#include "host/material/MaterialPage.h"
#include "common/TestMedia.h"

#include "pack/CheckCommand.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// Drives the page as a person would, through child widgets found by object name. Those names and
// the table's columns are thus a contract with MaterialPage: renaming one breaks these tests
// though the page may still work.
class MaterialPageTest : public testing::Test {
protected:
    void SetUp() override {
        // Given before the material, so the default archive is there for the first verdict.
        page_.SetDefaultArchive(TIVORN_DEMO_ARCHIVE);
        page_.SetMaterial({}, QStringLiteral("Ewa"));
        photo_ = dir_.filePath(QStringLiteral("zdjęcie.jpg"));
        const std::string jpeg = MakeJpeg(1600, 1200);
        // Local to SetUp, so the photo is closed and complete before a test hands its path to the
        // page.
        QFile file(photo_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg.data(), static_cast<qint64>(jpeg.size()));
    }
    // Finds a widget by class and object name together. The check is an EXPECT because gtest's
    // ASSERT returns without a value and so fits void functions only.
    template <typename T> T* Child(const char* name) {
        T* child = page_.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Just fills in the form; the items change when materialAdd or materialSave is clicked
    // afterwards.
    void Fields(int level, const QString& word, const QString& associated, const QString& photo) {
        auto* levels = Child<QComboBox>("materialLevel");
        // Looked up by the level number stored with the entry, not by its position, so 12 finds
        // level 12 wherever it stands in the list.
        levels->setCurrentIndex(levels->findData(level));
        Child<QLineEdit>("materialWord")->setText(word);
        Child<QLineEdit>("materialAssociated")->setText(associated);
        Child<QLineEdit>("materialPhoto")->setText(photo);
    }
    // click() runs the connected slots before it returns, so the verdict can be read at once. On a
    // disabled button it does nothing.
    void Click(const char* button) { Child<QPushButton>(button)->click(); }
    void Select(int row) { Child<QTableWidget>("materialItems")->selectRow(row); }
    // Column 4 is where the page writes what the verdict says of the item in that row.
    QString Beside(int row) { return Child<QTableWidget>("materialItems")->item(row, 4)->text(); }
    /// What tivorn-pack check says of the archive the items make: its warnings.
    std::set<std::string> CheckedWarnings() {
        const QString archive = dir_.filePath(QStringLiteral("exported.dat"));
        QFile::remove(archive);
        // With a problem no archive is written, so there is nothing to check and the set is empty.
        if (!MaterialArchive::Build(page_.Items(), TIVORN_DEMO_ARCHIVE, archive).written) return {};
        std::ostringstream out, err;
        CheckCommand(archive.toStdString()).Run(out, err);
        std::set<std::string> warnings;
        std::istringstream lines(out.str());
        // A line reads "warning: place: text". The prefix is 9 characters long, so searching from
        // 9 passes over its own colon and finds the one after the place; 2 more skip that colon
        // and its space. What remains is the bare text, such as "3 items; a screen needs 4".
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("warning: ", 0) == 0)
                warnings.insert(line.substr(line.find(": ", 9) + 2));
        return warnings;
    }
    // Keeps the text alone, without place or item, to match CheckedWarnings(). As both are sets,
    // order and repeats don't count in the comparison.
    std::set<std::string> ShownWarnings() {
        std::set<std::string> shown;
        for (const auto& w : page_.Verdict().warnings)
            shown.insert(w.text.toStdString());
        return shown;
    }

    // Declared before page_ and so destroyed after it: the folder outlives the page.
    QTemporaryDir dir_;
    QString photo_;
    MaterialPage page_;
};

TEST_F(MaterialPageTest, EditsAreJudgedAsTivornPackCheckJudgesTheArchive) {
    // Counts the edits through the whole test; the total is compared at the end.
    QSignalSpy edited(&page_, &MaterialPage::materialEdited);
    const char* words[][2] = {
        {"mama", "kuchnia"}, {"tata", "garaż"}, {"Burek", "buda"}, {"żółw", "akwarium"}};
    for (const auto& [word, associated] : words) {
        Fields(0, QString::fromUtf8(word), QString::fromUtf8(associated), photo_);
        Click("materialAdd");
        EXPECT_TRUE(page_.Verdict().problems.isEmpty());
        // Compared after each add, so the warnings for one, two and three items on the level are
        // covered as well as the full four.
        EXPECT_EQ(ShownWarnings(), CheckedWarnings());
    }
    ASSERT_EQ(page_.Items().size(), 4);
    EXPECT_EQ(edited.count(), 4);
    EXPECT_EQ(page_.Items()[3].word, QStringLiteral("żółw"));
    EXPECT_EQ(page_.Items()[3].picture.isEmpty(), false);
    EXPECT_TRUE(Child<QLabel>("materialVerdict")->text().startsWith("Materiał bez problemów"));

    // Too long a word: a problem beside its item, and nothing to train with.
    Select(1);
    // 26 letters, one over the limit. The empty photo field means "keep the picture", which is
    // checked below.
    Fields(0, QString(26, QLatin1Char('k')), QStringLiteral("garaż"), QString());
    Click("materialSave");
    ASSERT_FALSE(page_.Verdict().problems.isEmpty());
    for (const auto& p : page_.Verdict().problems) // the word, and the picture named by it
        EXPECT_EQ(p.item, 1) << p.text.toStdString();
    EXPECT_TRUE(Beside(1).startsWith(QStringLiteral("Problem: "))) << Beside(1).toStdString();
    EXPECT_TRUE(Child<QLabel>("materialVerdict")->text().startsWith("Problemów: "));
    EXPECT_FALSE(page_.Items()[1].picture.isEmpty()) << "the picture stays when none is named";

    // Moved to a set: the level left with three items is warned of, as check does.
    Fields(12, QStringLiteral("tata"), QStringLiteral("garaż"), QString());
    // Nothing is selected anew: row 1 is still the item being edited after the save above.
    Click("materialSave");
    // Still at index 1. A new level does not move the item in the page's list, unlike in the
    // archive, where items are grouped by level.
    EXPECT_EQ(page_.Items()[1].level, 12);
    EXPECT_TRUE(page_.Verdict().problems.isEmpty());
    EXPECT_EQ(ShownWarnings(), CheckedWarnings());
    EXPECT_TRUE(ShownWarnings().count("3 items; a screen needs 4"));

    // Exported, it is an archive tivorn-pack check accepts; with a problem, none is written.
    const QString exported = dir_.filePath(QStringLiteral("Ewa.dat"));
    ASSERT_TRUE(page_.Export(exported));
    std::ostringstream out, err;
    // 0 although level 0 is left with three items: with the default flags a warning does not fail
    // the check.
    EXPECT_EQ(CheckCommand(exported.toStdString()).Run(out, err), 0) << out.str();
    // Imported elsewhere, the same items come back, pictures and all, by level.
    MaterialPage other;
    other.SetDefaultArchive(TIVORN_DEMO_ARCHIVE);
    other.SetMaterial({}, QStringLiteral("Ewa"));
    ASSERT_TRUE(other.Import(exported));
    // The page holds mama, tata, Burek, żółw with tata on level 12; the archive gives back mama,
    // Burek, żółw, tata. The sort must be stable, to keep the order within level 0.
    QList<MaterialItem> byLevel = page_.Items();
    std::stable_sort(byLevel.begin(), byLevel.end(),
                     [](const auto& a, const auto& b) { return a.level < b.level; });
    // Asserted, since the loop indexes both lists by the same i.
    ASSERT_EQ(other.Items().size(), byLevel.size());
    for (int i = 0; i < other.Items().size(); ++i) {
        EXPECT_EQ(other.Items()[i].level, byLevel[i].level);
        EXPECT_EQ(other.Items()[i].word, byLevel[i].word);
        EXPECT_EQ(other.Items()[i].associated, byLevel[i].associated);
        // Byte for byte: a picture comes out of the archive as it went in.
        EXPECT_EQ(other.Items()[i].picture, byLevel[i].picture);
    }
    EXPECT_FALSE(other.Import(dir_.filePath(QStringLiteral("brak.dat"))));
    Select(0);
    // Characters outside code page 1250 make a problem, so Export has to refuse and leave no file
    // behind.
    Fields(0, QStringLiteral("mama"), QStringLiteral("日本"), QString());
    Click("materialSave");
    EXPECT_FALSE(page_.Export(dir_.filePath(QStringLiteral("bad.dat"))));
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("bad.dat"))));
    // Mends item 0 again, so that the removal below is judged on material without problems.
    Fields(0, QStringLiteral("mama"), QStringLiteral("kuchnia"), QString());
    Click("materialSave");

    // Row 3 is żółw. Without it mama, tata and Burek remain, and level 0 is down to two items.
    Select(3);
    Click("materialRemove");
    ASSERT_EQ(page_.Items().size(), 3);
    EXPECT_EQ(page_.Items()[2].word, QStringLiteral("Burek"));
    EXPECT_EQ(ShownWarnings(), CheckedWarnings());
    // Four adds, four saves and one removal. The two saves that left a problem count as well,
    // since the items did change; exporting adds nothing.
    EXPECT_EQ(edited.count(), 9);
}

// Unlike a word that is too long, which is taken in and marked with a problem, these inputs are
// turned down before they become items, and the reason stands in the verdict label.
TEST_F(MaterialPageTest, WhatCannotBeAnItemIsSaidAndNotAdded) {
    const struct {
        const char* name;
        QString word;
        QString photo;
        const char* said;
    } cases[] = {
        {"a word of two", QStringLiteral("mała mama"), QString(), "jednym słowem"},
        {"a slash", QStringLiteral("a/b"), QString(), "jednym słowem"},
        {"no word", QString(), QString(), "jednym słowem"},
        {"a photo that is not there", QStringLiteral("mama"), QStringLiteral("/nie/ma.jpg"),
         "nie jest plikiem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fields(0, c.word, QString(), c.photo);
        Click("materialAdd");
        // The page is shared by all the cases, so the list must still be empty after each of them.
        EXPECT_TRUE(page_.Items().isEmpty());
        EXPECT_TRUE(Child<QLabel>("materialVerdict")->text().contains(QString::fromUtf8(c.said)))
            << Child<QLabel>("materialVerdict")->text().toStdString();
    }
}

} // namespace

namespace {

TEST_F(MaterialPageTest, StoredMaterialIsCheckedWhenThePageIsFirstShown) {
    // Choosing a person costs no check until the page is looked at.
    page_.SetMaterial({{0, QString(26, QLatin1Char('k')), QString(), QByteArray()}},
                      QStringLiteral("Ewa"));
    // The word has 26 letters and would be a problem; no problems here means that nothing has been
    // judged yet.
    EXPECT_TRUE(page_.Verdict().problems.isEmpty());
    // The show event arrives within show() itself, so the verdict is there on the next line
    // without running an event loop.
    page_.show();
    EXPECT_FALSE(page_.Verdict().problems.isEmpty());
    EXPECT_TRUE(Beside(0).startsWith(QStringLiteral("Problem: "))) << Beside(0).toStdString();
}

} // namespace
