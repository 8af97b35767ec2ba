// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/PackFixture.h"
#include "common/TestMedia.h"

#include "archive/ResDatFile.h"

#include <algorithm>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the packer as a separate program and looks at what it leaves on disk: the target is
// replaced by a whole archive or not touched, and files beside it or in the source folder keep
// their content. Every test starts from a small folder "src" with one item and its picture, then
// adds links, pipes, large files or a write limit. Listing shows leftovers beside the target, and
// EntryNames opens the finished archive to see what was packed. Failures to read or write give
// exit code 2, and a folder whose content is refused gives 1.
class PackBuildSafetyTest : public PackFixture {
protected:
    void SetUp() override {
        // One item is too few for a screen, but that is a matter for a warning, so build still
        // returns 0.
        Put("qel_Tivorn.txt", "POZIOM 1\n1 kot\n");
        Put("fot/kot.jpg", MakeJpeg(8, 8));
    }
    PackRun Build(const std::string& target) { return Pack({"build", Q(Path("src")), Q(target)}); }
    /// Names in the test's folder (not below it).
    std::vector<std::string> Listing() const {
        // The order of a directory iterator is unspecified, so the names are sorted to allow
        // comparison with a fixed list. A temporary file left by build would show up here as an
        // extra name.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Path("")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> EntryNames(const std::string& archive) const {
        // Names come in the order of the archive's directory and are turned into UTF-8 for the
        // comparison.
        RESDATFILE reader(archive);
        std::vector<std::string> names;
        for (const FILEENTRY& e : reader.Directory())
            names.push_back(e.name.ToUtf8());
        return names;
    }
};

TEST_F(PackBuildSafetyTest, ExistingFilesBesideTheTargetAreNeverTouched) {
    // A name that a writer might well pick for its temporary file. Build has to get along without
    // it and leave its content alone.
    std::ofstream(Path("out.dat.part"), std::ios::binary) << "someone's file";
    std::ofstream(Path("out.dat"), std::ios::binary) << "the old archive";
    const PackRun run = Build(Path("out.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Read(Path("out.dat.part")), "someone's file");
    // The old target was not an archive, so reading two entries proves that it was replaced as a
    // whole. The names come back in lower case.
    EXPECT_EQ(EntryNames(Path("out.dat")),
              (std::vector<std::string>{"fot\\kot.jpg", "qel_tivorn.txt"}));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"out.dat", "out.dat.part", "src"}));
}

TEST_F(PackBuildSafetyTest, TargetInsideTheSourceFolderOrEqualToASourceIsRefused) {
    const std::string descriptor = Read(Path("src/qel_Tivorn.txt"));
    fs::create_directories(Path("src/sub"));
    // A second name outside "src" for the same file. Comparing paths would not find this, yet
    // writing to it would destroy the source picture.
    ASSERT_EQ(::link(Path("src/fot/kot.jpg").c_str(), Path("hardlink.jpg").c_str()), 0);
    // The third target hides its place behind "..", so paths must be resolved before they are
    // compared. The last two are refused with the system's own reason.
    const struct {
        std::string target;
        const char* message;
    } cases[] = {
        {Path("src/qel_Tivorn.txt"), "lies inside the source folder"},
        {Path("src/out.dat"), "lies inside the source folder"},
        {Path("src/sub/../sub/out.dat"), "lies inside the source folder"},
        {Path("hardlink.jpg"), "is the source fot/kot.jpg"},
        {Path("src"), "Is a directory"},
        {Path("no-such-folder/out.dat"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const PackRun run = Build(c.target);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The message has to give the target as it was typed, not in resolved form.
        EXPECT_NE(run.err.find(c.target), std::string::npos) << run.err;
    }
    EXPECT_EQ(Read(Path("src/qel_Tivorn.txt")), descriptor);
    // MakeJpeg is called again for the comparison, which relies on it giving the same bytes for
    // the same size.
    EXPECT_EQ(Read(Path("hardlink.jpg")), MakeJpeg(8, 8));
    EXPECT_FALSE(fs::exists(Path("src/out.dat")));
    EXPECT_TRUE(fs::is_empty(Path("src/sub")));
}

TEST_F(PackBuildSafetyTest, LinksOutOfTheFolderOrIntoALoopPipesAndArchivesAreSkipped) {
    fs::create_directories(Path("outside"));
    std::ofstream(Path("outside/secret.txt")) << "not for packing";
    fs::create_directory_symlink(Path("outside"), Path("src/out"));
    // The target is relative to the link's own folder, so ".." in src/fot means src, and following
    // it would lead to fot/up/fot/up without end.
    fs::create_directory_symlink("..", Path("src/fot/up"));
    // Points at src itself, the shortest loop.
    fs::create_directory_symlink(".", Path("src/here"));
    fs::create_symlink(Path("src/fot/kot.jpg"), Path("src/fot/kot2.jpg")); // inside: packed
    fs::create_symlink(Path("nothing"), Path("src/dangling.wav"));
    // Opening a pipe for reading waits for a writer, and none comes here, so build must look at
    // the file type before it opens anything.
    ASSERT_EQ(mkfifo(Path("src/pipe.txt").c_str(), 0600), 0);
    // The ending is in capitals to show that case does not matter when archives are left out.
    std::ofstream(Path("src/old.DAT"), std::ios::binary) << "an earlier archive";

    const PackRun run = Build(Path("out.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A link to a file inside the folder is packed as an entry under its own name, kot2.jpg.
    EXPECT_EQ(EntryNames(Path("out.dat")),
              (std::vector<std::string>{"fot\\kot.jpg", "fot\\kot2.jpg", "qel_tivorn.txt"}));
    for (const char* note :
         {"out: a symbolic link out of the folder; skipped",
          "fot/up: a symbolic link into a loop; skipped",
          "here: a symbolic link into a loop; skipped",
          "dangling.wav: a symbolic link to nothing; skipped",
          "pipe.txt: not a regular file; skipped", "old.DAT: left out: a .dat file is an archive"})
        EXPECT_NE(run.err.find(note), std::string::npos) << note << "\n" << run.err;
}

TEST_F(PackBuildSafetyTest, AFolderWithoutDescriptorOrWithAnOversizedFileIsRefused) {
    // SetUp wrote the descriptor, so it is taken away for the first half and put back for the
    // second.
    fs::remove(Path("src/qel_Tivorn.txt"));
    PackRun run = Build(Path("out.dat"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("qel_Tivorn.txt: missing; the exercise loads its content from it"),
              std::string::npos)
        << run.err;

    // A sparse file: refused by its size, so its 3 GB are never read.
    Put("qel_Tivorn.txt", "POZIOM 1\n1 kot\n");
    // Put creates an empty file, which resize_file then extends without writing data. The size is
    // above 2147483647, the largest value of a signed 32-bit number.
    Put("huge.jpg", "");
    fs::resize_file(Path("src/huge.jpg"), 3'000'000'000ull);
    run = Build(Path("out.dat"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("huge.jpg: 3000000000 bytes; an entry holds at most 2147483647"),
              std::string::npos)
        << run.err;
    // Neither of the two refused builds may leave an archive or a temporary file.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"src"}));
}

TEST_F(PackBuildSafetyTest, AWriteThatFailsPartWayLeavesNoFileAndTheOldArchive) {
    // With 200,000 bytes of padding the archive goes well past the limit of 65,536, so the write
    // fails after it has begun.
    Put("padding.bin", std::string(200'000, 'p'));
    std::ofstream(Path("out.dat"), std::ios::binary) << "the old archive";
    // The child may write files of at most 64 KiB: the archive stops part way.
    const PackRun run = Build(Path("out.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.err; // the same build without the limit works
    // The build without the limit has replaced the target, so the old content is put back before
    // the run that must keep it.
    std::ofstream(Path("out.dat"), std::ios::binary | std::ios::trunc) << "the old archive";

    const PackRun limited = Pack({"build", Q(Path("src")), Q(Path("out.dat"))}, [] {
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(limited.exitCode, 2);
    // "File too large" is the system's text for EFBIG, the error of a write past the limit. The
    // program must outlive the SIGXFSZ signal to report it.
    EXPECT_NE(limited.err.find("cannot write " + Path("out.dat") + ": File too large"),
              std::string::npos)
        << limited.err;
    EXPECT_EQ(Read(Path("out.dat")), "the old archive");
    // The part written before the failure must be gone too, under whatever name it was kept.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"out.dat", "src"}));
}

// Without a writer, a plain open of the pipe would wait, and the run would use up the 120 seconds
// that Pack allows.
TEST_F(PackBuildSafetyTest, ListAndCheckOnAPipeOrAFolderFailAtOnce) {
    ASSERT_EQ(mkfifo(Path("pipe.dat").c_str(), 0600), 0);
    for (const std::string& path : {Path("pipe.dat"), Path("src")})
        for (const char* command : {"list", "check", "extract"}) {
            SCOPED_TRACE(std::string(command) + " " + path);
            QStringList arguments{command, Q(path)};
            // Extract gets a target folder as well, so that it fails on the archive and not on a
            // missing argument.
            if (std::string(command) == "extract") arguments << Q(Path("x"));
            const PackRun run = Pack(arguments);
            EXPECT_EQ(run.exitCode, 2);
            // The text stops after the colon because the reason that follows need not be the same
            // for a pipe and a folder.
            EXPECT_NE(run.err.find("cannot open archive " + path + ": "), std::string::npos)
                << run.err;
        }
}

} // namespace
