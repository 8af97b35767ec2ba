// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/PackFixture.h"
#include "common/TestMedia.h"

#include "archive/ResDatFile.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the pack tool's commands through Pack, which takes a command line's arguments and hands
// back exit code, stdout and stderr, and compares these with what each case expects of help, list,
// check and extract. ArchiveWriter makes archives entry by entry, also ones with impossible counts
// or names, while the build command makes one from files put under src. Exit code 0 stands for
// done, 1 for content or a target folder that stands in the way, and 2 for unusable arguments or a
// file that is no archive. The extract cases also look at the disk, since a refused archive must
// leave no new file behind.
class PackListExtractTest : public PackFixture {};

TEST_F(PackListExtractTest, HelpTellsTheCommandsColumnsAndExitCodes) {
    const struct {
        QStringList arguments;
        int exitCode;
        std::vector<std::string> inOut; // on stdout
        std::vector<std::string> inErr; // on stderr
    } cases[] = {
        {{"--help"},
         0,
         {"tivorn-pack build [--fit PIXELS] DIR ARCHIVE",
          "tivorn-pack check [--json] [--strict] ARCHIVE", "tivorn-pack new DIR [ARCHIVE]",
          "tivorn-pack list ARCHIVE", "tivorn-pack extract [--force] ARCHIVE DIR",
          "Exit codes:", "  0  done", "  1  problems found", "  2  usage error"},
         {}},
        {{"-h"}, 0, {"tivorn-pack build [--fit PIXELS] DIR ARCHIVE", "Exit codes:"}, {}},
        {{"help"}, 0, {"tivorn-pack extract [--force] ARCHIVE DIR", "Exit codes:"}, {}},
        {{"help", "list"}, 0, {"INDEX", "TYPE", "SIZE", "OFFSET", "NAME", "\\xNN", "  2  "}, {}},
        {{"help", "check"}, 0, {"\"POZIOM 3: 4 items\"", "--json", "no \"#\" comment"}, {}},
        // Every file the exercise loads besides the descriptor and the pictures.
        {{"help", "check"},
         0,
         {"--strict", "    minął czas.wav\n",
          "    Proszę ustawić wyrazy przy właściwych obrazkach.wav\n", " std\\_głośnik.bmp",
          " std\\clock_0_00.bmp", " std\\clock_4_10.bmp", " std\\clock_7_3C.bmp"},
         {}},
        {{"help", "new"}, 0, {"tivorn-pack new DIR [ARCHIVE]", "two levels of four items"}, {}},
        {{"build", "--fit", "src", "out.dat"}, 2, {}, {"--fit needs a number of pixels"}},
        {{"build", "--fit", "0", "src", "out.dat"}, 2, {}, {"--fit needs a number of pixels"}},
        {{"new"}, 2, {}, {"wrong arguments for new"}},
        {{"help", "nothing"}, 2, {}, {"no command \"nothing\"", "usage:"}},
        {{}, 2, {}, {"no command given", "usage:"}},
        {{"pack"}, 2, {}, {"no command \"pack\""}},
        {{"list"}, 2, {}, {"wrong arguments for list"}},
        {{"list", "--json", "a.dat"}, 2, {}, {"unknown option --json"}},
    };
    // The texts are searched as substrings in no fixed order, so a help page may gain lines
    // without breaking a case, while renaming an option or changing an exit code listed here does
    // break one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const PackRun run = Pack(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        for (const std::string& s : c.inOut)
            EXPECT_NE(run.out.find(s), std::string::npos) << s << "\n" << run.out;
        for (const std::string& s : c.inErr)
            EXPECT_NE(run.err.find(s), std::string::npos) << s << "\n" << run.err;
        // Stdout must be empty exactly when the exit code is not 0. Help that was asked for goes
        // to stdout, but the usage text shown after a wrong command goes to stderr, so a caller
        // reading stdout never takes it for a result.
        EXPECT_EQ(run.out.empty(), c.exitCode != 0);
    }
}

TEST_F(PackListExtractTest, ListShowsStoredNamesWithControlCharactersEscaped) {
    ArchiveWriter w;
    // The bytes a, b and c lie in the file in the order of these Add calls, while the rows follow
    // the lower-cased names bell, duży, two. So the first row has offset data + 2 and the second
    // has data itself.
    w.Add(Cp("Duży KOT.jpg"), "a").Add("two\nlines.txt", "b").Add("bell\x01\t.wav", "c");
    const PackRun run = Pack({"list", Q(Write(w))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::int32_t data = w.DataOffset(0);
    // The columns are index, type, size, offset and name, and each size is 1 because each entry
    // holds one byte. The newline must come out as an escape, since written raw it would break one
    // row into two.
    EXPECT_EQ(run.out, "0 3 1 " + std::to_string(data + 2) + " bell\\x01\\t.wav\n" + "1 2 1 " +
                           std::to_string(data) + " Duży KOT.jpg\n" + "2 1 1 " +
                           std::to_string(data + 1) + " two\\nlines.txt\n");
}

TEST_F(PackListExtractTest, AFileThatIsNotAnArchiveIsRefused) {
    // SetCount changes the stated count while one entry is really there, so 1000 promises entries
    // the file cannot hold and -1 is no count.
    ArchiveWriter tooMany;
    tooMany.Add("a.txt", "x").SetCount(1000);
    ArchiveWriter negative;
    negative.Add("a.txt", "x").SetCount(-1);
    // Byte 0x81 stands for no character in code page 1250, so this name cannot be shown as text.
    // The next archive has control characters alone, which must be enough for the same refusal.
    ArchiveWriter binaryName;
    binaryName.Add("\x81\x02", "x");
    ArchiveWriter controlsOnly;
    controlsOnly.Add("\x02\x03", "x");
    // An archive without entries is just its four-byte count, so cutting four bytes leaves an
    // empty file. The sound has a null reason, so for it just the common part of the message is
    // checked.
    const struct {
        const char* label;
        std::string path;
        const char* reason;
    } cases[] = {
        {"a sound", Write(ArchiveWriter(), "sound.wav"), nullptr},
        {"too many entries", Write(tooMany, "many.dat"),
         "the directory states 1000 entries, but only 1 lie within the first"},
        {"negative count", Write(negative, "negative.dat"), "the entry count -1 is negative"},
        {"a name with an undefined byte", Write(binaryName, "binary.dat"),
         "the entry name \"\\x81\\x02\" is not text"},
        {"a name of control characters", Write(controlsOnly, "controls.dat"), "is not text"},
        {"an empty file", Write(ArchiveWriter().TruncateBy(4), "empty.dat"),
         "the file holds 0 bytes, too few for an entry count"},
    };
    // The table wrote an empty archive under this name to get its path; a real sound replaces it
    // here, before the loop reads it. This line relies on the sound being the first case.
    std::ofstream(cases[0].path, std::ios::binary | std::ios::trunc) << MakeWave(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both commands must refuse with 2 and not with the 1 that check gives for problems inside
        // an archive it could open.
        for (const char* command : {"list", "check"}) {
            const PackRun run = Pack({command, Q(c.path)});
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(c.path + " is not an archive: "), std::string::npos) << run.err;
            if (c.reason) {
                EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
            }
        }
    }
}

TEST_F(PackListExtractTest, ExtractThenBuildGivesTheSameArchive) {
    // The demo archive, and a small one with Polish names, folders and odd case.
    Put("qel_Tivorn.txt", Cp("POZIOM 1\n1 żółw\n"));
    Put("fot/żółw.JPG", MakeJpeg(12, 8));
    Put("Ćwiczenie/Ó/notatka.bin", "anything");
    Put("minął czas.wav", MakeWave(30));
    const PackRun small = Pack({"build", Q(Path("src")), Q(Path("small.dat"))});
    ASSERT_EQ(small.exitCode, 0) << small.err;
    std::vector<std::string> archives{Path("small.dat")};
#ifdef TIVORN_DEMO_ARCHIVE
    archives.push_back(TIVORN_DEMO_ARCHIVE);
#endif
    for (const std::string& archive : archives) {
        SCOPED_TRACE(archive);
        EXPECT_TRUE(fs::exists(archive));
        // The length of the archive's path makes the folder name, and the check after the loop
        // works out the same name again from small.dat, so the two must change together. extract
        // runs without --force here and would refuse a folder that already held these files.
        const std::string folder = Path("back" + std::to_string(archive.size()));
        const PackRun extracted = Pack({"extract", Q(archive), Q(folder)});
        EXPECT_EQ(extracted.exitCode, 0) << extracted.err;
        // For the archives to match, extract must turn a stored name such as fot\żółw.JPG back
        // into a UTF-8 path with its case kept, and build must then choose the same order, types
        // and offsets again.
        const PackRun rebuilt = Pack({"build", Q(folder), Q(Path("again.dat"))});
        EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.err;
        // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both binary
        // archives.
        EXPECT_TRUE(Read(Path("again.dat")) == Read(archive));
    }
    EXPECT_EQ(Read(Path("back" + std::to_string(Path("small.dat").size()) + "/fot/żółw.JPG")),
              MakeJpeg(12, 8));
}

TEST_F(PackListExtractTest, ExtractRefusesEscapingNamesAndExistingFilesAndWritesNothing) {
    const struct {
        const char* label;
        std::string name;
        const char* reason;
    } cases[] = {
        {"parent", "..\\evil.txt", "would leave the folder (a \"..\" part)"},
        {"deeper parent", "fot\\..\\..\\evil.txt", "would leave the folder (a \"..\" part)"},
        {"absolute", "\\etc\\evil.txt", "would leave the folder (an absolute name)"},
        {"empty part", "fot\\\\kot.jpg", "has an empty or \".\" part"},
        {"a slash", "fot/../../evil.txt", "holds a '/'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ArchiveWriter w;
        // A harmless entry goes along with the refused one, so an empty folder afterwards shows
        // that one bad name stops the whole extraction and is not merely skipped.
        w.Add("good.txt", "fine").Add(c.name, "bad");
        const std::string folder = Path(std::string("out-") + c.label);
        const PackRun run = Pack({"extract", Q(Write(w)), Q(folder)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing extracted"), std::string::npos) << run.err;
        // is_empty throws for a path that does not exist, so this also needs extract to have made
        // the folder before it refused.
        EXPECT_TRUE(fs::is_empty(folder));
    }
    // Seen from a folder such as out-parent, ..\evil.txt leads to evil.txt right beside that
    // folder, and fot\..\..\evil.txt leads to the same place. The first path looked at here is one
    // level higher still.
    EXPECT_FALSE(fs::exists(Path("../evil.txt")));
    EXPECT_FALSE(fs::exists(Path("evil.txt")));

    ArchiveWriter w;
    w.Add("fot\\kot.jpg", "new cat").Add("dom.txt", "new house");
    const std::string archive = Write(w);
    fs::create_directories(Path("x/fot"));
    std::ofstream(Path("x/fot/kot.jpg")) << "old cat";
    PackRun run = Pack({"extract", Q(archive), Q(Path("x"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(Path("x") + "/fot/kot.jpg exists; --force replaces it"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Read(Path("x/fot/kot.jpg")), "old cat");
    // dom.txt sorts before fot\kot.jpg, so writing in directory order until the existing file was
    // met would have left dom.txt behind. Its absence shows that the whole target is examined
    // before the first write.
    EXPECT_FALSE(fs::exists(Path("x/dom.txt")));

    run = Pack({"extract", "--force", Q(archive), Q(Path("x"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Read(Path("x/fot/kot.jpg")), "new cat");
    EXPECT_EQ(Read(Path("x/dom.txt")), "new house");
}

TEST_F(PackListExtractTest, ExtractNeverFollowsALinkInsideTheFolder) {
    fs::create_directories(Path("elsewhere"));
    fs::create_directories(Path("x"));
    // x/fot leads out of the target folder, so plain writing of fot\kot.jpg would put the cat into
    // elsewhere. --force lifts the ban on replacing files but not the one on links.
    fs::create_directory_symlink(Path("elsewhere"), Path("x/fot"));
    ArchiveWriter w;
    w.Add("a.txt", "first").Add("fot\\kot.jpg", "cat");
    const PackRun run = Pack({"extract", "--force", Q(Write(w)), Q(Path("x"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("fot\\kot.jpg: its folder " + Path("x") +
                           "/fot is a symbolic link; links are not followed"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_empty(Path("elsewhere")));
    // a.txt sorts before the entry behind the link, so it would be here if links were noticed only
    // when their turn came.
    EXPECT_FALSE(fs::exists(Path("x/a.txt")));
}

// Every path below `folder`, sorted.
std::vector<std::string> Tree(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        paths.push_back(e.path().string());
    // A directory iterator gives its entries in no fixed order; without the sort two listings of
    // an unchanged folder could differ.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Names that no file can have, found before the first file is written: the archive
// below sorts "a" before "a\b.txt" and the long name after the good one.
TEST_F(PackListExtractTest, ExtractRefusesFolderClashesAndLongPartsBeforeWritingAny) {
    // With .jpg added the part has 252 + 4 = 256 bytes, one more than a file name may have.
    const std::string longPart(252, 'k');
    // With .txt added the name takes 134 bytes in the archive but 264 on disk, so measuring the
    // stored name would let it pass.
    std::string polish;
    for (int i = 0; i < 130; ++i)
        polish += Cp("ż"); // 130 bytes stored, 260 in UTF-8
    const struct {
        const char* label;
        std::vector<std::string> names;
        const char* existing; // a file made in DIR first, if any
        std::string says;
    } cases[] = {
        {"a part over 255 bytes",
         {"good.txt", "fot\\" + longPart + ".jpg"},
         nullptr,
         "has a part of 256 bytes in UTF-8; a file name holds at most 255"},
        {"a part over 255 bytes in UTF-8 only",
         {"good.txt", polish + ".txt"},
         nullptr,
         "has a part of 264 bytes in UTF-8; a file name holds at most 255"},
        {"an entry beside a folder of that name",
         {"a", "a\\b.txt"},
         nullptr,
         "a\\b.txt: its folder DIR/a is also a file of the archive"},
        {"a file in DIR where a folder goes",
         {"good.txt", "a\\b.txt"},
         "a",
         "a\\b.txt: its folder DIR/a is a file"},
        {"a folder in DIR where a file goes",
         {"good.txt", "fot"},
         "fot/kot.jpg",
         "DIR/fot is a folder; --force replaces only files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string folder = Path(std::string("out-") + c.label);
        fs::create_directories(folder);
        if (c.existing) {
            const fs::path existing = fs::path(folder) / c.existing;
            fs::create_directories(existing.parent_path());
            std::ofstream(existing) << "kept";
        }
        // Taken after the existing file is made and before the run, so the comparison at the end
        // allows for that file and for nothing new.
        const std::vector<std::string> listing = Tree(folder);
        ArchiveWriter w;
        for (const std::string& name : c.names)
            w.Add(name, "data");
        // --force changes none of these refusals: it lets a file replace a file, but neither a
        // file take a folder's place nor a folder a file's.
        const PackRun run = Pack({"extract", "--force", Q(Write(w, "clash.dat")), Q(folder)});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        std::string says = c.says;
        // DIR marks where the case's own folder belongs, whose path is known only at run time. The
        // messages about long parts do not contain it and stay as they are.
        if (const auto dir = says.find("DIR"); dir != std::string::npos)
            says.replace(dir, 3, folder);
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing extracted"), std::string::npos) << run.err;
        EXPECT_EQ(Tree(folder), listing);
    }

    // A part of 255 bytes is a file name, and --force replaces it.
    ArchiveWriter w;
    // 255 bytes is the limit itself, so a temporary name made by adding even one byte to this one
    // would no longer be a valid file name.
    w.Add("fot\\" + std::string(255, 'n'), "longest");
    const std::string archive = Write(w, "longest.dat");
    // The order matters: the run without --force needs the file to be absent, and the second run
    // then finds it there to replace.
    for (const QStringList& arguments :
         {QStringList{"extract", Q(archive), Q(Path("longest"))},
          QStringList{"extract", "--force", Q(archive), Q(Path("longest"))}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const PackRun run = Pack(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    EXPECT_EQ(Read(Path("longest/fot/" + std::string(255, 'n'))), "longest");
}

} // namespace
