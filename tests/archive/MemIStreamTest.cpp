// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveFixture.h"

#include "archive/ResDatFile.h"
#include "archive/memistream.h"

#include <fstream>
#include <sys/stat.h>

namespace {

// Tests the stream that serves an archive entry or a plain file from memory. Each test writes its
// archive into the fixture's temporary folder, opens it and reads through memistream, checking
// both the reported size and the bytes. An entry that can't be used gives a single zero byte,
// whereas an empty entry gives nothing at all.
class MemIStreamTest : public ArchiveFixture {
protected:
    std::vector<std::string> Lines(std::istream& in) {
        std::vector<std::string> lines;
        std::string line;
        // getline splits at the line feed alone, so a carriage return stays in the line; a last
        // line without a line end is still returned.
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
};

TEST_F(MemIStreamTest, ReadsAnEntryLineByLineUpToItsSize) {
    ArchiveWriter w;
    // 8 + 2 + 3 + 1 + 9 = 23 bytes. The second entry would show up in the last line if reading ran
    // past that size.
    w.Add("qel_tivorn.txt", "POZIOM 1\r\nkot\nlast line").Add("next.txt", "NOT PART");
    RESDATFILE archive(Write(w));
    memistream text(archive, "QEL_TIVORN.TXT");
    EXPECT_EQ(text.size, 23);
    EXPECT_EQ(Lines(text.stream), (std::vector<std::string>{"POZIOM 1\r", "kot", "last line"}));
    EXPECT_TRUE(text.stream.eof());
}

TEST_F(MemIStreamTest, AbsentOrUnusableEntryGivesOneZeroByte) {
    ArchiveWriter w;
    w.AddRaw("beyond.txt", 0, 5000).AddRaw("negative.txt", 0, -3);
    RESDATFILE archive(Write(w));
    RESDATFILE missing(Path("missing.dat"));
    const std::string pipe = Path("pipe.txt");
    // Opening a pipe that has no writer normally blocks, so a reader that simply opened it would
    // hang this test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* label;
        RESDATFILE& archive;
        AnsiString name;
        bool fromFile;
    } cases[] = {
        {"absent entry", archive, "qel_tivorn.txt", false},
        {"data beyond the end", archive, "beyond.txt", false},
        {"negative size", archive, "negative.txt", false},
        {"missing archive", missing, "qel_tivorn.txt", false},
        {"missing file", archive, AnsiString(Path("nothing.txt")), true},
        {"named pipe", archive, AnsiString(pipe), true},
        {"folder", archive, AnsiString(Path("")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        memistream text(c.archive, c.name, c.fromFile);
        // Size 1 tells this case from an empty entry, whose size is 0.
        EXPECT_EQ(text.size, 1);
        EXPECT_EQ(text.stream.get(), 0);
        EXPECT_EQ(text.stream.get(), std::char_traits<char>::eof());
        EXPECT_TRUE(text.stream.eof());
    }
}

TEST_F(MemIStreamTest, ReadsAWholeFileWhenAskedToAndOutlivesTheArchive) {
    const std::string path = Path("plain.txt");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // memistream reads them.
    std::ofstream(path, std::ios::binary) << "one\ntwo";
    ArchiveWriter w;
    w.Add("a.txt", "entry");
    auto archive = std::make_unique<RESDATFILE>(Write(w));
    memistream file(*archive, AnsiString(path), true);
    memistream entry(*archive, "a.txt");
    // Both streams are read after the archive is gone, so they must not depend on it for their
    // data.
    archive.reset();
    EXPECT_EQ(file.size, 7);
    EXPECT_EQ(Lines(file.stream), (std::vector<std::string>{"one", "two"}));
    std::string word;
    entry.stream >> word;
    EXPECT_EQ(word, "entry");
}

TEST_F(MemIStreamTest, EmptyEntryIsAnEmptyStreamAndSeekingStaysInside) {
    ArchiveWriter w;
    w.Add("empty.txt", "").Add("abc.txt", "abc");
    RESDATFILE archive(Write(w));
    memistream empty(archive, "empty.txt");
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(empty.stream.get(), std::char_traits<char>::eof());

    memistream abc(archive, "abc.txt");
    abc.stream.seekg(0, std::ios::end);
    EXPECT_EQ(abc.stream.tellg(), 3);
    abc.stream.seekg(1);
    EXPECT_EQ(abc.stream.get(), 'b');
    // Position 3, the end, is allowed; 10 is outside the three bytes and must set the fail state.
    abc.stream.seekg(10);
    EXPECT_TRUE(abc.stream.fail());
}

} // namespace
