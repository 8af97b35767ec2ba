// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/PackFixture.h"
#include "common/TestMedia.h"

#include "archive/ResDatFile.h"
#include "pack/BuildCommand.h"
#include "pack/CheckCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Builds archives from files below src and examines the results with the list and check commands
// and with the reader RESDATFILE. Build calls BuildCommand directly and always writes out.dat,
// while Pack goes through the command line; content must be put in place before either runs.
// Content that build would refuse is put together with ArchiveWriter instead, so that check can be
// shown an archive with damaged entries. Exit code 1 reports bad content, and 2 an input that
// cannot be used at all.
class PackToolTest : public PackFixture {
protected:
    // Seven files that build accepts, with the entry types 1, 2, 3, 4 and 255 among them, and with
    // capitals, a space and Polish letters in their names. Tests rely on the number: another file
    // here changes the expected listing, the offsets and the count in the first bytes of the
    // archive.
    void PutGoodContent() {
        Put("qel_Tivorn.txt", AnsiString::FromUtf8("POZIOM 1\n1 żółw\n1 kot\n").Bytes());
        Put("fot/żółw.jpg", MakeJpeg(12, 8));
        Put("fot/Kot.JPEG", MakeJpeg(8, 8));
        Put("std/clock_0_00.bmp", MakeBitmap(4, 4));
        Put("minął czas.wav", MakeWave(50));
        Put("_ping_dobrze.wav", MakeWave(10));
        Put("Ćwiczenie/notatka.bin", "anything");
    }
    /// The complete content as a source folder.
    void PutCompleteContent() {
        for (const auto& [stored, bytes] : CompleteEntries()) {
            // Stored names are in code page 1250 with backslashes, while the source folder needs
            // UTF-8 with slashes: fot\w3x1.jpg becomes fot/w3x1.jpg. Replacing single bytes after
            // the conversion is sound, since a backslash byte never occurs inside a longer UTF-8
            // character.
            std::string relative = AnsiString(stored).ToUtf8();
            std::replace(relative.begin(), relative.end(), '\\', '/');
            Put(relative, bytes);
        }
    }
    // Returns the exit code and replaces err with this run's messages; what the command writes to
    // its normal output is dropped.
    int Build(std::string& err) {
        std::ostringstream out, errors;
        const int code = BuildCommand(Path("src"), Path("out.dat")).Run(out, errors);
        err = errors.str();
        return code;
    }
};

TEST_F(PackToolTest, ListShowsBuiltEntriesSortedWithTypesAndTheReaderFindsThem) {
    PutGoodContent();
    const PackRun build =
        Pack({QString::fromStdString(Path("src")), QString::fromStdString(Path("out.dat"))});
    ASSERT_NE(build.exitCode, 0); // no command given
    const PackRun built = Pack(
        {"build", QString::fromStdString(Path("src")), QString::fromStdString(Path("out.dat"))});
    ASSERT_EQ(built.exitCode, 0) << built.err;

    const PackRun list = Pack({"list", QString::fromStdString(Path("out.dat"))});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // Code-page-1250 order of the lower-cased names: '_' < 'f' < ... < 'ć' (0xE6);
    // the names as stored.
    const struct {
        int type;
        std::string name;
    } expected[] = {
        {3, "_ping_dobrze.wav"},         {2, "fot\\Kot.JPEG"},  {2, "fot\\żółw.jpg"},
        {3, "minął czas.wav"},           {1, "qel_Tivorn.txt"}, {4, "std\\clock_0_00.bmp"},
        {255, "Ćwiczenie\\notatka.bin"},
    };
    std::istringstream lines(list.out);
    RESDATFILE archive(Path("out.dat"));
    // The loop below counts to a fixed 7 and indexes the expected table, so a different count has
    // to stop the test here.
    ASSERT_EQ(archive.Count(), 7);
    // The directory is a four-byte count, then 17 bytes and the name for each entry. With these
    // names that gives 4 + 119 + 107 = 230 as the offset of the first data, one byte for each
    // Polish letter.
    std::int64_t nextOffset = 4 + 7 * 17;
    for (const FILEENTRY& e : archive.Directory())
        nextOffset += e.name.Length();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(expected[i].name);
        int index = -1, type = -1;
        std::int64_t size = -1, offset = -1;
        std::string name;
        lines >> index >> type >> size >> offset;
        // The name is the last column and may hold spaces, as in minął czas.wav, so it is read to
        // the end of the line and not with >>.
        std::getline(lines >> std::ws, name);
        EXPECT_EQ(index, i);
        EXPECT_EQ(type, expected[i].type);
        EXPECT_EQ(name, expected[i].name);
        EXPECT_EQ(offset, nextOffset); // data follows the directory in directory order
        nextOffset += size;
        const std::string utf8 = expected[i].name;
        // The upper-cased name must find the same entry, Polish letters included, so the order
        // used by build and the lookup of the reader have to agree on how letters are folded.
        EXPECT_EQ(archive.FindEntry(AnsiString::FromUtf8(utf8).UpperCase()), i);
    }
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(archive.ReadEntry(archive.FindEntry(AnsiString::FromUtf8("FOT\\ŻÓŁW.JPG")), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), MakeJpeg(12, 8));
}

TEST_F(PackToolTest, OutputIsDeterministicWithZeroSpareBytes) {
    PutGoodContent();
    std::string err;
    ASSERT_EQ(Build(err), 0) << err;
    std::ifstream first(Path("out.dat"), std::ios::binary);
    const std::string a((std::istreambuf_iterator<char>(first)), {});
    // Moved aside so that the second build has to create out.dat anew and both files remain for
    // the listing below.
    fs::rename(Path("out.dat"), Path("first.dat"));
    ASSERT_EQ(Build(err), 0) << err;
    std::ifstream second(Path("out.dat"), std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(second)), {});
    EXPECT_EQ(a, b);
    ASSERT_GT(a.size(), 8u);
    // The first four bytes are the count 7, low byte first, and the next four must be zero. The
    // literal needs its length: without it the string would end at the first zero byte, after one
    // character.
    EXPECT_EQ(a.substr(0, 8), std::string("\x07\0\0\0\0\0\0\0", 8));
    // Nothing but the archive and the sources: no temporary file left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"first.dat", "out.dat", "src"}));
}

TEST_F(PackToolTest, BadContentIsReportedAndNothingIsWritten) {
    PutGoodContent();
    Put("fot/zepsuty.jpg", "not a picture");
    Put("std/zepsuty.bmp", "BM");
    // The RIFF size of 4 covers just the word WAVE, so no format and no samples follow. The
    // explicit length 12 keeps the zero bytes.
    Put("cisza.wav", std::string("RIFF\x04\0\0\0WAVE", 12));
    // Two files on a case-sensitive file system, but one name in the archive, where case does not
    // count.
    Put("Kot.wav", MakeWave(5));
    Put("kot.WAV", MakeWave(5));
    Put("fot/日本.jpg", MakeJpeg(4, 4));
    // Replaces the good descriptor: its first line is an item with no level above it, and its
    // second opens level 2 when there was no level 1.
    Put("qel_Tivorn.txt", "1 kot\nPOZIOM 2\n");
    std::string err;
    EXPECT_EQ(Build(err), 1);
    // The messages are all expected from a single run, so build has to go on after the first
    // problem and collect the rest.
    for (const char* expected : {"fot/zepsuty.jpg: not decodable", "std/zepsuty.bmp: not decodable",
                                 "cisza.wav: not playable", "same name as", "code page 1250 lacks",
                                 "qel_Tivorn.txt line 1: item line before",
                                 "qel_Tivorn.txt line 2: heading 2 skips level 1"}) {
        EXPECT_NE(err.find(expected), std::string::npos) << expected << "\n" << err;
    }
    EXPECT_EQ(err.find("żółw"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(Path("out.dat")));
}

TEST_F(PackToolTest, DirectoryMustFitInTheFirst256KiB) {
    // 1200 entries of 17 + 220 bytes: 284,404 bytes of directory.
    for (int i = 0; i < 1200; ++i) {
        char name[16];
        // Four digits, 212 letters and .bin make 220 bytes, and the digits keep the names
        // distinct. The files are empty, so the directory alone breaks the limit: 1106 entries
        // would take 262,126 bytes and still fit, one more would not.
        std::snprintf(name, sizeof name, "%04d", i);
        Put(std::string(name) + std::string(212, 'x') + ".bin", "");
    }
    std::string err;
    EXPECT_EQ(Build(err), 1);
    EXPECT_NE(err.find("it must fit in the first 262144 bytes"), std::string::npos) << err;
}

TEST_F(PackToolTest, CheckPassesOnlyCompleteArchives) {
    PutCompleteContent();
    std::string err;
    ASSERT_EQ(Build(err), 0) << err;
    std::ostringstream out, errors;
    EXPECT_EQ(CheckCommand(Path("out.dat")).Run(out, errors), 0) << out.str();
    EXPECT_NE(out.str().find("POZIOM 1: 4 items\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ZESTAWY 22: 4 items\n"), std::string::npos) << out.str();

    // A missing picture and a sound the module cannot play; built raw, since
    // build itself would refuse the sound.
    ArchiveWriter w;
    {
        RESDATFILE complete(Path("out.dat"));
        for (const FILEENTRY& e : complete.Directory()) {
            // Leaves one picture out while the descriptor still names it, which check reports as a
            // warning and not as a problem.
            if (e.name == AnsiString("fot\\w3x1.jpg")) continue;
            std::vector<unsigned char> bytes;
            ASSERT_TRUE(complete.ReadEntry(complete.FindEntry(e.name), bytes));
            w.Add(e.name.Bytes(), std::string(bytes.begin(), bytes.end()), e.type);
        }
    }
    // The sound breaks off after the name of its format chunk. The second entry claims 1 << 20 =
    // 1,048,576 bytes that the file does not have.
    w.Add("cisza.wav", "RIFF....WAVEfmt ").AddRaw("beyond.bmp", 0, 1 << 20);
    std::ostringstream damagedOut, damagedErr;
    EXPECT_EQ(CheckCommand(Write(w, "damaged.dat")).Run(damagedOut, damagedErr), 1);
    const std::string report = damagedOut.str();
    for (const char* expected :
         {"warning: qel_Tivorn.txt line 13 (POZIOM 3, item 2): no picture fot\\w3x1.jpg",
          "problem: cisza.wav: not playable", "problem: beyond.bmp: its data lies outside"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

TEST_F(PackToolTest, CheckReportsContentThatDoesNotLoad) {
    ArchiveWriter w;
    w.Add("qel_tivorn.txt", "POZIOM 1\n1 kot\n");
    std::ostringstream out, errors, strict;
    // The exercise runs on it, short of levels, pictures and sounds: warnings only.
    EXPECT_EQ(CheckCommand(Write(w)).Run(out, errors), 0);
    // The last argument makes the check strict. The report stays the same word for word, but
    // warnings alone now give 1 where they gave 0.
    EXPECT_EQ(CheckCommand(Write(w, "strict.dat"), false, true).Run(strict, errors), 1);
    EXPECT_EQ(strict.str(), out.str());
    EXPECT_NE(out.str().find("POZIOM 1: 1 items"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("warning: POZIOM 1: 1 items; a screen needs 4"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("warning: qel_Tivorn.txt: 1 levels; the exercise has 22"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("warning: qel_Tivorn.txt line 2 (POZIOM 1, item 1): no picture "
                             "fot\\kot.jpg (nor v:\\kot.jpg)"),
              std::string::npos)
        << out.str();

    // An archive with no entries opens well, so this is judged as content: the missing descriptor
    // is a problem and gives 1 even without the strict mode, while the file that does not exist
    // below gives 2.
    std::ostringstream emptyOut;
    EXPECT_EQ(CheckCommand(Write(ArchiveWriter(), "empty.dat")).Run(emptyOut, errors), 1);
    EXPECT_NE(emptyOut.str().find("problem: qel_Tivorn.txt: missing"), std::string::npos)
        << emptyOut.str();
    EXPECT_EQ(CheckCommand(Path("missing.dat")).Run(emptyOut, errors), 2);
}

TEST_F(PackToolTest, UnreadableInputsFailWithAMessage) {
    const PackRun list = Pack({"list", QString::fromStdString(Path("missing.dat"))});
    EXPECT_NE(list.exitCode, 0);
    // The path and the system's own reason must both be in the message, so that a mistyped name
    // can be told from other failures to open.
    EXPECT_NE(
        list.err.find("cannot open archive " + Path("missing.dat") + ": No such file or directory"),
        std::string::npos)
        << list.err;
    EXPECT_TRUE(list.out.empty());

    const PackRun build = Pack({"build", QString::fromStdString(Path("no-folder")),
                                QString::fromStdString(Path("out.dat"))});
    EXPECT_NE(build.exitCode, 0);
    EXPECT_NE(
        build.err.find("cannot read folder " + Path("no-folder") + ": No such file or directory"),
        std::string::npos)
        << build.err;
    std::ofstream(Path("plain.txt")) << "text";
    const PackRun plain = Pack({"build", QString::fromStdString(Path("plain.txt")),
                                QString::fromStdString(Path("out.dat"))});
    // The path exists, so the system reports no error by itself; build has to notice that it is a
    // file and not a folder.
    EXPECT_EQ(plain.exitCode, 2);
    EXPECT_NE(plain.err.find(Path("plain.txt") + " is not a folder"), std::string::npos)
        << plain.err;
}

} // namespace
