// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFolderFixture.h"

#include "archive/ResDatFile.h"
#include "engine/ContentLoader.h"

#include <sstream>
#include <string_view>

using namespace std::string_literals;

namespace {

/// Every level as "number:" then " first|second|third" per item, one level a line.
std::string Dump(const CVektorPoziomow& levels) {
    // Levels are fetched by position but printed with their stored number, so a gap in the
    // numbering shows up. Empty texts keep their bars: an item with only a first text "B" on level
    // 0 prints as "0: B||".
    std::string out;
    for (int l = 0; l < levels.Count(); ++l) {
        const CPoziom level = levels.GetLevel(l);
        out += std::to_string(level.number) + ":";
        for (const CPara& p : level.pairs)
            out += " " + p.first.Bytes() + "|" + p.second.Bytes() + "|" + p.third.Bytes();
        out += "\n";
    }
    return out;
}

/// Headings 1 to `count`, each followed by one item named after its number.
std::string Headings(int count) {
    // The leading "x" is there to be dropped: of two tokens the parser keeps the last, so "x w1"
    // becomes an item whose first text is "w1".
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "POZIOM " + std::to_string(n) + "\nx w" + std::to_string(n) + "\n";
    return text;
}

// The dump expected after loading Headings(count). Numbers are one lower than in the headings, so
// heading 1 is stored as level 0.
std::string LevelsUpTo(int count) {
    std::string dump;
    for (int n = 1; n <= count; ++n) {
        const std::string w = "w" + std::to_string(n);
        // "x wN" on a phrase level: wN is the word before an empty phrase.
        const bool phrase = n >= 10 && n <= 12;
        // Without a picture token, a phrase level's third text is the second, a blank and the
        // first. With an empty first text the blank remains, so heading 10 gives "9: |w10|w10 ".
        dump += std::to_string(n - 1) + ": " + (phrase ? "|" + w + "|" + w + " " : w + "||") + "\n";
    }
    return dump;
}

class ContentLoaderTest : public LogFolderFixture {
protected:
    // Goes through a real archive file on disk. The archive object ends with this call, while the
    // levels stay in the fixture for the test to inspect.
    int Load(const std::string& descriptor) {
        WriteArchive(ArchiveWriter().Add("qel_tivorn.txt", descriptor, 1));
        RESDATFILE archive(ArchivePath());
        return LoadContent(archive, levels_);
    }

    CVektorPoziomow levels_;
};

// Once the descriptor entry is found, the log gets the start record and then one of the two
// outcomes. When the archive or the entry is missing, the failure record comes alone.
const std::string kStart = "Rozpoczęcie ładowania zasobów.";
const std::string kDone = "Ładowanie zasobów zakończone pomyślnie.";
const std::string kFailed = "Wystąpił błąd przy ładowaniu zasobów.";

TEST_F(ContentLoaderTest, Descriptors) {
    const std::string longToken = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    // A token keeps its first 25 characters; this one has 30, so "Z0123" is lost.
    const std::string cut = longToken.substr(0, 25);
    // The word POZIOM begins after 3 + 9995 + 4 = 10002 characters, past the line limit. If the
    // cut-off rest were read as a line of its own, it would open another level and "C" would go
    // astray; instead "C" must join "B" on level 0.
    const std::string longLine = "A B" + std::string(9995, ' ') + "    POZIOM 7 late\nA C\n";
    // Exceeds both limits at once: 25 of the 12000 characters are kept, the rest of the line
    // including "late" is skipped, and the next line is read normally.
    const std::string hugeToken = "A " + std::string(12000, 'x') + " late\nA C\n";
    // On ordinary levels the first of several tokens is dropped, the last becomes the first text
    // and those between become the second; a token starting with a slash supplies the third. So "A
    // B C /D" gives "C|B|D". On headings 10 to 12 the second token becomes the second text and the
    // tokens after it the first.
    const struct {
        const char* what;
        std::string descriptor;
        bool ok;
        // Checked for failing descriptors too: parsing stops at the bad line, but what was read
        // before it stays in the levels.
        std::string dump;
    } cases[] = {
        {"two tokens", "POZIOM 1\nA B\n", true, "0: B||\n"},
        {"one token", "POZIOM 1\nA\n", true, "0: A||\n"},
        {"picture token", "POZIOM 1\nA B C /D\n", true, "0: C|B|D\n"},
        {"association of several words", "POZIOM 1\nA B C D E\n", true, "0: E|B C D|\n"},
        {"slash inside the last token", "POZIOM 1\nA B x/y\n", true, "0: B||/y\n"},
        {"only a picture token", "POZIOM 1\n/pic\n", true, "0: ||pic\n"},
        {"code page 1250 kept", "POZIOM 1\nA \xBF\xF3\xB3w\n", true, "0: \xBF\xF3\xB3w||\n"},
        {"seventh token is the last", "POZIOM 1\nT0 T1 T2 T3 T4 T5 T6 T7 /pic\n", true,
         "0: T6|T1 T2 T3 T4 T5|\n"},
        {"picture as seventh token", "POZIOM 1\nT0 T1 T2 T3 T4 T5 /pic\n", true,
         "0: T5|T1 T2 T3 T4|pic\n"},
        {"phrase level", Headings(9) + "POZIOM 10\nA B C D E\n", true,
         LevelsUpTo(9) + "9: C D E|B|B C D E\n"},
        {"phrase level with picture", Headings(9) + "POZIOM 10\nA B C /pic\n", true,
         LevelsUpTo(9) + "9: C|B|pic\n"},
        {"phrase levels end at 12", Headings(12) + "POZIOM 13\nA B C\n", true,
         LevelsUpTo(12) + "12: C|B|\n"},
        {"sets after twelve levels", Headings(12) + "ZESTAWY 13\nA B\n", true,
         LevelsUpTo(12) + "12: B||\n"},
        {"repeated heading joins", "POZIOM 1\nA x\nPOZIOM 2\nA y\nPOZIOM 1\nA z\n", true,
         "0: x|| z||\n1: y||\n"},
        // Level 3 lands at position 1; its item has no level 2 to go to. Heading 2
        // then finds position 1 taken, so its item joins the level stored there.
        {"gap in the headings", "POZIOM 1\nA B\nPOZIOM 3\nA C\nPOZIOM 2\nA D\n", true,
         "0: B||\n2: D||\n"},
        {"last line without line feed", "POZIOM 1\nA B", true, "0: B||\n"},
        {"CR LF and tabs", "POZIOM\t1\r\n\tA\tB \r\n", true, "0: B||\n"},
        {"blank lines skipped", "\n \t\r\nPOZIOM 1\n\n\nA B\n\n", true, "0: B||\n"},
        {"heading with sign", "POZIOM +1\nA B\n", true, "0: B||\n"},
        {"heading words beyond the number", "POZIOM 1 extra\nA B\n", true, "0: B||\n"},
        {"empty descriptor", "", true, ""},
        {"over-long token is cut", "POZIOM 1\nA " + longToken + " C\n", true,
         "0: C|" + cut + "|\n"},
        {"over-long line is cut", "POZIOM 1\n" + longLine, true, "0: B|| C||\n"},
        {"over-long token in an over-long line", "POZIOM 1\n" + hugeToken, true,
         "0: " + std::string(25, 'x') + "|| C||\n"},
        {"zero byte ends the line", "POZIOM 1\nA B\0C D\nA E\n"s, true, "0: B|| E||\n"},
        {"heading without number", "POZIOM 1\nA B\nPOZIOM\nA C\n", false, "0: B||\n"},
        {"heading with letters", "POZIOM 1\nA B\nZESTAWY x2\nA C\n", false, "0: B||\n"},
        {"heading with a fraction", "POZIOM 1.5\nA B\n", false, ""},
        {"heading with trailing letter", "POZIOM 2a\nA B\n", false, ""},
        {"heading number out of range", "POZIOM 99999999999\nA B\n", false, ""},
        {"item before the first heading", "A B\nPOZIOM 1\nA C\n", false, ""},
        {"lower-case heading is an item", "poziom 1\nA B\n", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Records are appended to the log, so the previous case's file has to go before the exact
        // comparison below. The second condition covers the first case, when there is no file yet.
        EXPECT_TRUE(DeleteFile(LogFilePath(TivornNames::kLog)) ||
                    !FileExists(LogFilePath(TivornNames::kLog)));
        // Starts from an empty list, so the dump shows this case's levels alone.
        levels_ = CVektorPoziomow();
        EXPECT_EQ(Load(c.descriptor), c.ok ? 1 : 0);
        EXPECT_EQ(Dump(levels_), c.dump);
        EXPECT_EQ(LogBytes(), Record(kStart) + Record(c.ok ? kDone : kFailed));
    }
}

TEST_F(ContentLoaderTest, MissingDescriptorEntryFailsBeforeStarting) {
    // A valid archive with some other entry, so the failure comes from the missing descriptor and
    // not from opening the file.
    WriteArchive(ArchiveWriter().Add("fot\\kot.jpg", "x", 2));
    RESDATFILE archive(ArchivePath());
    EXPECT_EQ(LoadContent(archive, levels_), 0);
    EXPECT_EQ(levels_.Count(), 0);
    EXPECT_EQ(LogBytes(), Record(kFailed));
}

TEST_F(ContentLoaderTest, MissingArchiveFailsBeforeStarting) {
    RESDATFILE archive(Folder() + "/none.dat");
    ASSERT_EQ(archive.Status(), -1);
    EXPECT_EQ(LoadContent(archive, levels_), 0);
    EXPECT_EQ(LogBytes(), Record(kFailed));
}

TEST_F(ContentLoaderTest, UnreadableDescriptorFails) {
    WriteArchive(ArchiveWriter().AddRaw("qel_tivorn.txt", 1 << 20, 100, 1));
    RESDATFILE archive(ArchivePath());
    // The entry is found, and under a name with different letter case, so the load gets past the
    // lookup and fails only on reading. That is why the start record is expected here.
    ASSERT_GE(archive.FindEntry("qel_Tivorn.txt"), 0);
    EXPECT_EQ(LoadContent(archive, levels_), 0);
    EXPECT_EQ(levels_.Count(), 0);
    EXPECT_EQ(LogBytes(), Record(kStart) + Record(kFailed));
}

TEST(ParseDescriptor, ReadsAnyStream) {
    // The parser needs neither an archive nor a log, so descriptor rules can be tried on a plain
    // string stream.
    std::istringstream text("POZIOM 1\nA B\nPOZIOM 2\nA C /d\n");
    CVektorPoziomow levels;
    EXPECT_TRUE(ParseDescriptor(text, levels));
    EXPECT_EQ(Dump(levels), "0: B||\n1: C||d\n");
}

TEST(PictureName, ThirdElseSecondOnPhraseLevelsElseFirst) {
    const CPara withPicture("f", "s", "t");
    const CPara without("f", "s", "");
    // A third text wins on every level tried, phrase level or not.
    EXPECT_EQ(PictureName(withPicture, 0), AnsiString("t"));
    EXPECT_EQ(PictureName(withPicture, 10), AnsiString("t"));
    // Positions 8 and 12 are the neighbours just outside the phrase levels.
    for (int level : {0, 8, 12, 21})
        EXPECT_EQ(PictureName(without, level), AnsiString("f")) << level;
    // Positions count from 0, so these are headings 10 to 12. The first text there is a phrase of
    // possibly several words, and the single word in the second names the picture.
    for (int level : {9, 10, 11})
        EXPECT_EQ(PictureName(without, level), AnsiString("s")) << level;
}

class CheckResourcesTest : public ContentLoaderTest {
protected:
    // Adds the descriptor to the pictures a test supplies, loads the levels and then runs the
    // check. A failed ASSERT leaves only this helper, so the calling test still goes on to compare
    // the log.
    void Check(ArchiveWriter writer) {
        WriteArchive(writer.Add("qel_tivorn.txt", kDescriptor, 1));
        RESDATFILE archive(ArchivePath());
        ASSERT_EQ(LoadContent(archive, levels_), 1);
        // Removes the records written by loading, so that the log holds the check's record alone.
        ASSERT_TRUE(DeleteFile(LogFilePath(TivornNames::kLog)));
        CheckResources(archive, levels_);
    }

    // Level 1: kot (plain), pies (picture token Pies2); level 2: dom.
    const std::string kDescriptor = "POZIOM 1\nA kot\nA pies /Pies2\nPOZIOM 2\nA dom\n";
};

TEST_F(CheckResourcesTest, AllPresentLogsTheBareHeading) {
    // "kot" counts as present under "v:\" although missing pictures are listed under "fot\", and
    // "Pies2" matches an entry written in lower case.
    Check(ArchiveWriter()
              .Add("v:\\kot.jpg", "x", 2)
              .Add("fot\\pies2.jpg", "x", 2)
              .Add("fot\\dom.jpg", "x", 2));
    EXPECT_EQ(LogBytes(), Record("Lista brakujących zasobów:"));
}

TEST_F(CheckResourcesTest, EachMissingPictureGetsALine) {
    // The entry for "pies" does not help, because that item's picture token replaces its word as
    // the name. The list keeps the token's own spelling, "Pies2", and gives the item's place
    // within its level, here 2.
    Check(ArchiveWriter().Add("v:\\kot.jpg", "x", 2).Add("fot\\pies.jpg", "x", 2));
    EXPECT_EQ(LogBytes(), Record("Lista brakujących zasobów:\nPoziom: 1\t2:\tfot\\Pies2.jpg"
                                 "\nPoziom: 2\t1:\tfot\\dom.jpg"));
}

TEST_F(CheckResourcesTest, MissingListNamesLevelAndItemFromOne) {
    CVektorPoziomow levels;
    // Stored level 0 and item 0 are both printed as 1.
    levels.AddLevel(CPoziom(0));
    levels.AddPair(0, CPara("kot", "", ""));
    WriteArchive(ArchiveWriter().Add("other", "x"));
    RESDATFILE archive(ArchivePath());
    EXPECT_EQ(MissingPictures(archive, levels), AnsiString("\nPoziom: 1\t1:\tfot\\kot.jpg"));
    // With no levels the result is empty; the heading seen in the log is added by CheckResources.
    EXPECT_EQ(MissingPictures(archive, CVektorPoziomow()), AnsiString());
}

} // namespace
