// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/PackFixture.h"
#include "common/TestMedia.h"

#include "archive/ResDatFile.h"
#include "pack/BuildCommand.h"
#include "pack/CheckCommand.h"
#include "pack/NewCommand.h"
#include "platform/ui/TJPEGImage.h"

#include <QImage>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Entries = std::map<std::string, std::string>; // stored name, bytes

/// Folders as authors write them: build and check must give one verdict.
class PackAuthorFolderTest : public PackFixture {
protected:
    /// Writes `entries` as the source folder "src".
    void PutFolder(const Entries& entries) {
        // The table test calls this once per case, so a file left from an earlier case, such as
        // the extra fot/żółw.jpg, would be packed into the next archive and spoil its entry count.
        std::filesystem::remove_all(Path("src"));
        for (const auto& [stored, bytes] : entries) {
            // Stored names are code page 1250 bytes with backslashes, while Put takes UTF-8 with
            // '/'. The name is decoded first and the separators are replaced after that, so
            // fot\w1x0.jpg becomes fot/w1x0.jpg.
            std::string relative = AnsiString(stored).ToUtf8();
            std::replace(relative.begin(), relative.end(), '\\', '/');
            Put(relative, bytes);
        }
    }
    /// The same entries packed as they are, without build's checks.
    std::string RawArchive(const Entries& entries, const std::string& name) {
        // Faults stay in the archive this way, so check can be tried on content that build
        // refuses. The type of an entry is worked out from its name in lower case.
        ArchiveWriter w;
        for (const auto& [stored, bytes] : entries)
            w.Add(stored, bytes, RESDATFILE::TypeFromName(AnsiString(stored).LowerCase()));
        return Write(w, name);
    }
};

std::string Level1(const std::string& items) {
    const std::string text = CompleteEntries().at("qel_Tivorn.txt");
    return "POZIOM 1\n" + items + text.substr(text.find("POZIOM 2\n"));
}

// Each case changes one thing in a complete set of entries, then sends the result through build
// and check. Both must give the same exit code. The messages differ in places, because build names
// the source file (fot/w1x0.jpg) and check the stored entry (fot\w1x0.jpg).
TEST_F(PackAuthorFolderTest, BuildAndCheckGiveOneVerdict) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = CompleteEntries().at("qel_Tivorn.txt");
    // Cases with code 0 may still carry warnings, and code 1 stands for problems that stop the
    // build. The 176 entries of the complete set are 88 pictures, 1 descriptor, 6 sounds, the
    // loudspeaker bitmap and 80 clock bitmaps.
    const struct {
        const char* label;
        std::function<void(Entries&)> change;
        int code;                 // of build and of check
        std::string buildMessage; // in build's output
        std::string checkMessage; // in check's report
    } cases[] = {
        {"complete", [](Entries&) {}, 0, "entries written", "complete: 176 entries"},
        {"no associated words",
         [](Entries& e) { e["qel_Tivorn.txt"] = Level1("1 w1x0\n1 w1x1\n1 w1x2\n1 w1x3\n"); }, 0,
         "warning: POZIOM 1: at most 1 items can share a screen, which needs 4: no item has an "
         "associated word",
         "warning: POZIOM 1: at most 1 items can share a screen, which needs 4: no item has an "
         "associated word"},
        {"equal associated words",
         [](Entries& e) {
             // Two different associated words, a and b, are spread over four items. Items with the
             // same word cannot share a screen, so at most 2 fit where 4 are needed.
             e["qel_Tivorn.txt"] = Level1("1 a w1x0\n1 a w1x1\n1 b w1x2\n1 b w1x3\n");
         },
         0, "warning: POZIOM 1: at most 2 items can share a screen",
         "warning: POZIOM 1: at most 2 items can share a screen"},
        {"one level",
         [&](Entries& e) { e["qel_Tivorn.txt"] = text.substr(0, text.find("POZIOM 2\n")); }, 0,
         "warning: qel_Tivorn.txt: 1 levels; the exercise has 22",
         "warning: qel_Tivorn.txt: 1 levels; the exercise has 22"},
        {"a missing bitmap", [](Entries& e) { e.erase("std\\clock_3_00.bmp"); }, 0,
         "warning: std\\clock_3_00.bmp: missing; the control bar or its clock shows it",
         "warning: std\\clock_3_00.bmp: missing; the control bar or its clock shows it"},
        {"a missing sound",
         [](Entries& e) { e.erase(AnsiString::FromUtf8("_ping_zle.wav").Bytes()); }, 0,
         "warning: _ping_zle.wav: missing; the exercise plays it",
         "warning: _ping_zle.wav: missing; the exercise plays it"},
        {"a picture over 2000 pixels", [](Entries& e) { e["fot\\w1x0.jpg"] = MakeJpeg(2400, 900); },
         0, "warning: fot/w1x0.jpg: 2400 x 900 pixels, over 2000 on its longer side",
         "warning: fot\\w1x0.jpg: 2400 x 900 pixels, over 2000 on its longer side"},
        {"a picture that does not decode", [](Entries& e) { e["fot\\w1x0.jpg"] = "zdjęcie"; }, 1,
         "problem: fot/w1x0.jpg: not decodable", "problem: fot\\w1x0.jpg: not decodable"},
        {"a UTF-8 descriptor",
         [](Entries& e) {
             // The last item brings a new picture, żółw, and the picture of the replaced item w1x3
             // stays in the folder. That gives 176 + 1 = 177 entries, and the unused picture
             // raises no warning.
             e["qel_Tivorn.txt"] = Level1("1 s0 w1x0\n1 s1 w1x1\n1 s2 w1x2\n1 mały żółw\n");
             // Keys of Entries are stored names, so a name with Polish letters has to be turned
             // into code page 1250 here. A plain UTF-8 literal would be a different key.
             e[AnsiString::FromUtf8("fot\\żółw.jpg").Bytes()] = MakeJpeg(6, 6);
         },
         0, "qel_Tivorn.txt: UTF-8, stored in code page 1250", "complete: 177 entries"},
        {"a UTF-8 descriptor with a byte-order mark",
         [&](Entries& e) { e["qel_Tivorn.txt"] = bom + text; }, 0,
         "qel_Tivorn.txt: UTF-8, stored in code page 1250", "complete: 176 entries"},
        {"a character outside code page 1250",
         [](Entries& e) {
             // Columns count characters, not bytes: "1 żółw " has 7 characters, so 日 is at column
             // 8, although it is the 11th byte of the line. Build tries the conversion and names
             // the character, while check sees the raw UTF-8 bytes in the archive.
             e["qel_Tivorn.txt"] = Level1("1 s0 w1x0\n1 s1 w1x1\n1 s2 w1x2\n1 żółw 日本\n");
         },
         1, "problem: qel_Tivorn.txt line 5, column 8: \"日\" has no code page 1250 form",
         "problem: qel_Tivorn.txt line 5: the text is UTF-8"},
        {"code page 1250 and UTF-8 on one line",
         [](Entries& e) {
             // The first żółw is in code page 1250 and starts at column 3, the second is in UTF-8
             // and starts at column 8. No single encoding reads both, so build has to name both
             // places rather than choose one.
             e["qel_Tivorn.txt"] = Level1("1 s0 w1x0\n1 s1 w1x1\n1 s2 w1x2\n1 " +
                                          AnsiString::FromUtf8("żółw").Bytes() + " żółw\n");
         },
         1,
         "problem: qel_Tivorn.txt line 5, column 8: \"ż\" is written in UTF-8, but \"ż\" at line "
         "5, column 3 in code page 1250",
         "problem: qel_Tivorn.txt line 5, column 8: \"ż\" is written in UTF-8"},
    };
    // The cases share the folder "src" and the path built.dat, so both are set up afresh on each
    // pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Entries entries = CompleteEntries();
        c.change(entries);
        PutFolder(entries);
        const std::string built = Path("built.dat");
        // An archive from an earlier case would otherwise still be there after a refused build,
        // and the check below that a refusal leaves no file would fail.
        std::filesystem::remove(built);
        std::ostringstream buildOut, buildErr;
        EXPECT_EQ(BuildCommand(Path("src"), built).Run(buildOut, buildErr), c.code);
        // The two streams are joined because the table does not say on which of them build writes
        // a message.
        const std::string buildReport = buildOut.str() + buildErr.str();
        EXPECT_NE(buildReport.find(c.buildMessage), std::string::npos) << buildReport;
        EXPECT_EQ(std::filesystem::exists(built), c.code == 0);

        // What build refused is refused by check as well, in the raw archive.
        const std::string checked = c.code == 0 ? built : RawArchive(entries, "raw.dat");
        // A refused build leaves no archive to check, so the entries are packed raw for those
        // cases. The others check the very file that build wrote.
        std::ostringstream checkOut, checkErr;
        EXPECT_EQ(CheckCommand(checked).Run(checkOut, checkErr), c.code);
        EXPECT_NE(checkOut.str().find(c.checkMessage), std::string::npos) << checkOut.str();
        // Taken from check's report and used twice: to compare with build's warnings and to work
        // out the strict exit code.
        const bool warned = checkOut.str().find("warning: ") != std::string::npos;
        // Compared just for builds that succeed. The note that a descriptor was stored in code
        // page 1250 must therefore not be worded as a warning, since check finds nothing to warn
        // of in the converted text.
        if (c.code == 0)
            EXPECT_EQ(buildReport.find("warning: ") != std::string::npos, warned) << buildReport;
        std::ostringstream strictOut;
        // The last argument asks for the strict verdict, in which a warning alone gives 1. A
        // complete archive stays at 0, and one with problems gives 1 either way.
        EXPECT_EQ(CheckCommand(checked, false, true).Run(strictOut, checkErr), warned ? 1 : c.code);
    }
}

TEST_F(PackAuthorFolderTest, AUtf8DescriptorIsStoredInCodePage1250) {
    Entries entries = CompleteEntries();
    // One line ends in CR LF and the others in LF, so a conversion that unified line ends would
    // show. The last item has letters that take two bytes in UTF-8.
    entries["qel_Tivorn.txt"] = Level1("1 s0 w1x0\r\n1 s1 w1x1\n1 s2 w1x2\n1 mały żółw\n");
    PutFolder(entries);
    std::ostringstream out, err;
    ASSERT_EQ(BuildCommand(Path("src"), Path("built.dat")).Run(out, err), 0) << err.str();
    RESDATFILE archive(Path("built.dat"));
    std::vector<unsigned char> bytes;
    // Reads the entry back through the archive reader, so the test sees the stored bytes and not
    // build's report of them.
    ASSERT_TRUE(archive.ReadEntry(archive.FindEntry("qel_Tivorn.txt"), bytes));
    const std::string stored(bytes.begin(), bytes.end());
    // The 20 bytes are 9 for the heading with its newline, 9 for "1 s0 w1x0" and 2 for CR LF.
    EXPECT_EQ(stored.substr(0, 20), "POZIOM 1\n1 s0 w1x0\r\n"); // line ends as they were
    // The next heading is part of the searched text, which shows that the conversion did not
    // disturb what follows the Polish letters.
    EXPECT_NE(stored.find(Cp("1 mały żółw\nPOZIOM 2\n")), std::string::npos);
    EXPECT_EQ(stored.size(), entries["qel_Tivorn.txt"].size() - 4); // ł, ż, ó, ł: one byte each
}

TEST_F(PackAuthorFolderTest, FitStoresLargePicturesSmallerWithTheirAspect) {
    Entries entries = CompleteEntries();
    // The longer side becomes 1024 and the other follows in proportion: 900 * 1024 / 2400 = 384.
    entries["fot\\w1x0.jpg"] = MakeJpeg(2400, 900); // landscape
    // Here the height is the longer side: 700 * 1024 / 2100 is 341.3, stored as 341.
    entries["fot\\w1x1.jpg"] = MakeJpeg(700, 2100); // portrait
    entries["fot\\w1x2.jpg"] = MakeJpeg(1000, 600); // small enough already
    // Taken upright by a camera that stores its sensor's landscape and orientation 6.
    entries["fot\\w1x3.jpg"] = WithExifOrientation(MakeJpeg(1200, 600), 6);
    // Fitting must work from the large source itself: 8000 * 1024 / 9000 is 910.2, stored as 910.
    entries["fot\\w2x0.jpg"] = MakeLargeJpeg(9000, 8000); // 72 MP, more than the module reads
    PutFolder(entries);
    const PackRun run = Pack({"build", "--fit", "1024", Q(Path("src")), Q(Path("fit.dat"))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without fitting, the 2400 and 2100 pixel pictures would be reported as over 2000 on their
    // longer side.
    EXPECT_EQ(run.err.find("warning: "), std::string::npos) << run.err;

    RESDATFILE archive(Path("fit.dat"));
    const struct {
        const char* name;
        int width, height;
    } expected[] = {{"fot\\w1x0.jpg", 1024, 384},
                    {"fot\\w1x1.jpg", 341, 1024},
                    {"fot\\w1x2.jpg", 1000, 600},
                    {"fot\\w1x3.jpg", 512, 1024},
                    {"fot\\w2x0.jpg", 1024, 910}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(archive.ReadEntry(archive.FindEntry(e.name), bytes));
        // The size is taken from the decoded picture. For w1x3.jpg this means that the turn is in
        // the pixels: 1200 x 600 upright is 600 x 1200, which fits as 512 x 1024.
        const QImage picture = TJPEGImage::Decode(bytes.data(), bytes.size());
        EXPECT_EQ(picture.width(), e.width);
        EXPECT_EQ(picture.height(), e.height);
    }
    // Upright: the sensor's lower left corner (green, no red) is at the top left.
    std::vector<unsigned char> turned;
    ASSERT_TRUE(archive.ReadEntry(archive.FindEntry("fot\\w1x3.jpg"), turned));
    // Width and height alone would not tell a turn to the right from one to the left, so a corner
    // is looked at too. The colour is held against limits because JPEG does not keep exact values.
    const QColor topLeft = TJPEGImage::Decode(turned.data(), turned.size()).pixelColor(3, 3);
    EXPECT_GT(topLeft.green(), 200);
    EXPECT_LT(topLeft.red(), 50);
    std::vector<unsigned char> kept;
    ASSERT_TRUE(archive.ReadEntry(archive.FindEntry("fot\\w1x2.jpg"), kept));
    // A picture within the limit must keep its bytes. Encoding it again would lose quality for no
    // gain in size.
    EXPECT_EQ(std::string(kept.begin(), kept.end()), entries["fot\\w1x2.jpg"]);
    std::ostringstream out, err;
    // The strict check returns 0 just when there are neither problems nor warnings.
    EXPECT_EQ(CheckCommand(Path("fit.dat"), false, true).Run(out, err), 0) << out.str();
}

#ifdef TIVORN_DEMO_ARCHIVE
TEST_F(PackAuthorFolderTest, ANewFolderBuildsAndChecks) {
    // From the demo archive beside the packer, as an author runs it.
    const PackRun made = Pack({"new", Q(Path("mine"))});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The descriptor must be the built-in text byte for byte. The two files below stand for the
    // pictures and the bitmaps, one of them with a Polish letter in its name.
    EXPECT_EQ(Read(Path("mine/qel_Tivorn.txt")), NewCommand::kDescriptor);
    EXPECT_TRUE(std::filesystem::exists(Path("mine/fot/żaba.jpg")));
    EXPECT_TRUE(std::filesystem::exists(Path("mine/std/clock_7_3C.bmp")));

    const PackRun built = Pack({"build", Q(Path("mine")), Q(Path("mine.dat"))});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const PackRun checked = Pack({"check", Q(Path("mine.dat"))});
    EXPECT_EQ(checked.exitCode, 0) << checked.out;
    // Only the levels it does not have yet.
    EXPECT_NE(checked.out.find("POZIOM 1: 4 items\nPOZIOM 2: 4 items\nwarning: qel_Tivorn.txt: 2 "
                               "levels; the exercise has 22"),
              std::string::npos)
        << checked.out;
    // The single warning is the one about levels, so no sound, bitmap or picture that check looks
    // for is missing from a new folder.
    EXPECT_NE(checked.out.find("usable: 96 entries, 1 warning(s)"), std::string::npos)
        << checked.out;

    // An author's folder is never written over.
    const std::string before = Read(Path("mine/qel_Tivorn.txt"));
    // The added line makes the file differ from the one "new" writes, so a second write over it
    // would be noticed.
    std::ofstream(Path("mine/qel_Tivorn.txt"), std::ios::app) << "1 mój wyraz\n";
    const PackRun again = Pack({"new", Q(Path("mine")), TIVORN_DEMO_ARCHIVE});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("is not an empty folder; nothing written"), std::string::npos);
    // The old text plus the added line proves that the refused run neither replaced nor cut the
    // file.
    EXPECT_EQ(Read(Path("mine/qel_Tivorn.txt")), before + "1 mój wyraz\n");
}

TEST_F(PackAuthorFolderTest, NewRefusesAnEmptyNameAndTakesBackAFailedWrite) {
    // An unset variable in a script: the current folder holds a file of the user's.
    Put("_ping_dobrze.wav", "the user's own");
    // A plain string, so that the child's function can hold its own copy of the path.
    const std::string cwd = Path("src");
    // The function runs in the child, so the test's own working folder stays as it is. If chdir
    // fails, the child leaves with 99, which the expected exit code 1 cannot hide.
    const PackRun empty = Pack({"new", "", TIVORN_DEMO_ARCHIVE}, [cwd] {
        if (chdir(cwd.c_str()) != 0) _exit(99);
    });
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("nothing written"), std::string::npos) << empty.err;
    EXPECT_EQ(Read(Path("src/_ping_dobrze.wav")), "the user's own");
    // Counts the names in the folder: the user's file must be the single one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cwd),
                            std::filesystem::directory_iterator()),
              1);

    // A disk that fills part way (files of at most 64 KiB): what was written goes
    // again, a new folder and the empty one given alike.
    std::filesystem::create_directory(Path("empty"));
    // "mine" does not exist yet and "empty" does, which matters for what has to be left behind
    // after the failure.
    for (const std::string& folder : {Path("mine"), Path("empty")}) {
        SCOPED_TRACE(folder);
        const PackRun full = Pack({"new", Q(folder), TIVORN_DEMO_ARCHIVE}, [] {
            const rlimit limit{64 * 1024, 64 * 1024};
            // Going over this limit raises SIGXFSZ, which by default ends the process, and Pack
            // would then give -1. Exit code 2 with a message shows that the program lived on to
            // take its files back.
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(full.exitCode, 2);
        EXPECT_NE(full.err.find("cannot write"), std::string::npos) << full.err;
    }
    // The folder that the run made is gone as well, while the one that was there before stays and
    // is empty.
    EXPECT_FALSE(std::filesystem::exists(Path("mine")));
    EXPECT_TRUE(std::filesystem::is_empty(Path("empty")));
}
#endif

// Two ways for the source archive to fail: one that cannot be opened gives 2, and one that opens
// but lacks a needed file gives 1. In both cases the target folder must not even be created.
TEST_F(PackAuthorFolderTest, NewNeedsAnArchiveToTakeTheFilesFrom) {
    const PackRun run = Pack({"new", Q(Path("mine")), Q(Path("missing.dat"))});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot open archive"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("mine")));

    // An archive without the demo's files: nothing is written either.
    PutFolder(CompleteEntries());
    std::ostringstream out, err;
    // This archive passes build, so the refusal below comes from its content and not from damage.
    // Its pictures are named w1x0 and so on, so it has no kot.jpg.
    ASSERT_EQ(BuildCommand(Path("src"), Path("other.dat")).Run(out, err), 0) << err.str();
    const PackRun other = Pack({"new", Q(Path("mine")), Q(Path("other.dat"))});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("has no usable fot\\kot.jpg"), std::string::npos) << other.err;
    EXPECT_FALSE(std::filesystem::exists(Path("mine")));
}

} // namespace
