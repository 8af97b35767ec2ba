// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveFixture.h"

#include "archive/ResDatFile.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Checks how RESDATFILE reads an archive's directory, finds entries by name and guards their data,
// using small archives built by ArchiveWriter. A test describes entries, writes them to a file,
// opens it and asks for indexes, fields or bytes. Indexes refer to the sorted directory and not to
// the order of adding, so tests look entries up by name first. Damaged, empty and unopenable files
// are covered as well. Cp turns a UTF-8 literal into the single-byte form in which the archive
// holds names.
std::string Cp(const char* utf8) {
    return AnsiString::FromUtf8(utf8).Bytes();
}

class ResDatFileTest : public ArchiveFixture {};

TEST_F(ResDatFileTest, LookupIgnoresCaseIncludingPolishCapitalsInNamesAndKeys) {
    ArchiveWriter w;
    w.Add("qel_Tivorn.txt", "POZIOM 1\n")
        .Add("STD\\CLOCK_0_00.BMP", "clock")
        .Add(Cp("MINĄŁ CZAS.WAV"), "late")
        .Add("fot\\dom.jpeg", "jpeg")
        .Add("fot\\dom.jpg", "jpg")
        .Add(Cp("prawidłowe wykonanie.wav"), "right")
        .Add("fot\\Kot.jpg", "cat");
    RESDATFILE archive(Write(w));
    ASSERT_EQ(archive.Status(), 0);
    ASSERT_EQ(archive.Count(), 7);

    // The rows without data show that a key has to match the whole name: a missing extension, a
    // missing folder, a name one letter short and a trailing space all fail.
    const struct {
        std::string key;
        std::string data; // empty: not found
    } cases[] = {
        {"std\\clock_0_00.bmp", "clock"},
        {"STD\\CLOCK_0_00.BMP", "clock"},
        {Cp("minął czas.wav"), "late"},
        {Cp("MINĄŁ CZAS.WAV"), "late"},
        {Cp("PRAWIDŁOWE WYKONANIE.WAV"), "right"},
        {"QEL_TIVORN.TXT", "POZIOM 1\n"},
        {"fot\\kot.jpg", "cat"},
        {"fot\\dom.jpg", "jpg"},
        {"fot\\DOM.JPEG", "jpeg"},
        {"fot\\dom", ""},
        {"dom.jpg", ""},
        {"fot\\kot.jp", ""},
        {"fot\\kot.jpg ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int index = archive.FindEntry(c.key);
        if (c.data.empty()) {
            EXPECT_EQ(index, -1);
            continue;
        }
        EXPECT_GE(index, 0);
        // EXPECT_GE does not leave the loop, so this skips the row before -1 is used as an index,
        // and the remaining rows still run.
        if (index < 0) continue;
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(archive.ReadEntry(index, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.data);
    }
}

TEST_F(ResDatFileTest, DirectoryIsLowerCasedAndSortedBytewise) {
    // 'ł' is 0xB3 in code page 1250: above every ASCII byte when compared unsigned.
    // Names alike in their first eight bytes and longer, or a prefix of eight.
    ArchiveWriter w;
    // As a signed char 0xB3 would be -77 and put the Polish name before "a"; unsigned it is 179
    // and follows 'z', which is 122.
    w.Add(Cp("Łza.wav"), "").Add("zebra.wav", "").Add("ab", "").Add("a", "").Add("B", "");
    w.Add("fot\kota.jpg", "").Add("fot\kot", "").Add("FOT\KOT.JPG", "").Add("fot\kot.", "");
    RESDATFILE archive(Write(w));
    std::vector<std::string> names;
    std::vector<std::string> stored;
    for (const FILEENTRY& e : archive.Directory()) {
        names.push_back(e.name.Bytes());
        // The name field holds the lower-cased form used for sorting and lookup, while Stored()
        // gives back the spelling in the file.
        stored.push_back(e.Stored().Bytes());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "ab", "b", "fot\kot", "fot\kot.", "fot\kot.jpg",
                                               "fot\kota.jpg", "zebra.wav", Cp("łza.wav")}));
    // The names as the file holds them stay beside them.
    EXPECT_EQ(stored,
              (std::vector<std::string>{"a", "ab", "B", "fot\kot", "fot\kot.", "FOT\KOT.JPG",
                                        "fot\kota.jpg", "zebra.wav", Cp("Łza.wav")}));
    // With no duplicates here, looking up a name has to give exactly its position in the sorted
    // directory.
    for (int i = 0; i < archive.Count(); ++i)
        EXPECT_EQ(archive.FindEntry(names[i]), i);
}

TEST_F(ResDatFileTest, EqualNamesKeepTheirOrderInTheFile) {
    ArchiveWriter w;
    // The three spellings are equal once lower-cased, so the sort has to be stable. Ordering ties
    // by their stored bytes would give DOM.JPG, Dom.jpg, dom.jpg instead, because capitals come
    // first in ASCII.
    w.Add("x", "").Add("dom.jpg", "1").Add("DOM.JPG", "2").Add("a", "").Add("Dom.jpg", "3");
    RESDATFILE archive(Write(w));
    std::vector<std::string> stored;
    for (const FILEENTRY& e : archive.Directory())
        stored.push_back(e.Stored().Bytes());
    EXPECT_EQ(stored, (std::vector<std::string>{"a", "dom.jpg", "DOM.JPG", "Dom.jpg", "x"}));
}

TEST_F(ResDatFileTest, FieldsAreReadPastTheSkippedBytes) {
    ArchiveWriter w;
    // The skipped bytes get a nonzero pattern, so a field read from the wrong place would show up
    // as a wrong offset, size or type.
    w.SetSpare(0x12345678).Add("a.txt", "hello", 1).AddRaw("b.jpg", 4, 2, 2);
    RESDATFILE archive(Write(w));
    ASSERT_EQ(archive.Count(), 2);
    const FILEENTRY& a = archive.Entry(archive.FindEntry("a.txt"));
    EXPECT_EQ(a.offset, w.DataOffset(0));
    EXPECT_EQ(a.size, 5);
    EXPECT_EQ(a.type, 1);
    const FILEENTRY& b = archive.Entry(archive.FindEntry("b.jpg"));
    EXPECT_EQ(b.offset, 4);
    EXPECT_EQ(b.size, 2);
}

TEST_F(ResDatFileTest, TypeComesFromTheLowestByteOrTheExtension) {
    // A lowest byte of 255 means that the type is taken from the extension; other values stand,
    // even 0. So 0xABCD0102 gives 2 although .txt would give 1, and 0x000001FF ends in 0xFF and
    // gives 4 for .bmp. The last dot counts, case does not matter, and a dot in a folder name is
    // no extension.
    const struct {
        const char* name;
        std::uint32_t stored;
        int expected;
    } cases[] = {
        {"a.JPEG", 255, 2},        {"b.jpg", 255, 2},        {"c.Txt", 255, 1},
        {"d.WAV", 255, 3},         {"e.bmp", 255, 4},        {"f.png", 255, 255},
        {"noextension", 255, 255}, {"fot.d\\g", 255, 255},   {"h.jpg.bak", 255, 255},
        {"i.jpg", 7, 7},           {"j.txt", 0xABCD0102, 2}, {"k.bmp", 0x000001FF, 4},
        {"l.wav", 0, 0},           {"v:\\m.jpeg", 255, 2},   {".txt", 255, 1},
    };
    ArchiveWriter w;
    for (const auto& c : cases)
        w.Add(c.name, "x", c.stored);
    RESDATFILE archive(Write(w));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = archive.FindEntry(c.name);
        EXPECT_GE(index, 0);
        if (index < 0) continue;
        EXPECT_EQ(archive.Entry(index).type, c.expected);
    }
}

TEST_F(ResDatFileTest, EmptyOrMissingArchiveAnswersMinusOneWithoutThrowing) {
    // Both writers do contain an entry, so an empty directory can come only from the count being
    // zero or negative.
    ArchiveWriter zeroCount;
    zeroCount.SetCount(0).AddRaw("a.txt", 0, 4);
    ArchiveWriter negativeCount;
    negativeCount.SetCount(-5).AddRaw("a.txt", 0, 4);
    // A pipe without a writer would block a plain open for ever.
    const std::string pipe = Path("pipe.dat");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A writer without entries produces just the four-byte count, so cutting 4 leaves an empty
    // file and cutting 1 leaves three bytes. Both still open with status 0; status -1 is for paths
    // that cannot be opened as a regular file, with the reason in OpenError().
    const struct {
        const char* label;
        std::string path;
        int status;
        int error;
    } cases[] = {
        {"count 0", Write(zeroCount, "zero.dat"), 0, 0},
        {"negative count", Write(negativeCount, "negative.dat"), 0, 0},
        {"empty file", Write(ArchiveWriter().TruncateBy(4), "empty.dat"), 0, 0},
        {"three bytes", Write(ArchiveWriter().TruncateBy(1), "short.dat"), 0, 0},
        {"missing file", Path("missing.dat"), -1, ENOENT},
        {"folder", Path(""), -1, EISDIR},
        {"named pipe", pipe, -1, ENODEV},
        {"device", "/dev/zero", -1, ENODEV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared outside EXPECT_NO_THROW so that the archive outlives the macro; it stays null
        // if the constructor throws.
        std::unique_ptr<RESDATFILE> archive;
        EXPECT_NO_THROW(archive = std::make_unique<RESDATFILE>(c.path));
        if (archive == nullptr) continue;
        EXPECT_EQ(archive->Status(), c.status);
        EXPECT_EQ(archive->OpenError(), c.error);
        EXPECT_EQ(archive->Count(), 0);
        EXPECT_EQ(archive->FindEntry("a.txt"), -1);
        EXPECT_EQ(archive->FindEntry(""), -1);
        EXPECT_EQ(archive->PlayWave("a.wav", 1), -1);
        // By index the failure value is 0, whereas the lookup by name above gives -1.
        EXPECT_EQ(archive->PlayWaveAt(0, 1), 0);
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(archive->ReadEntry(0, bytes));
    }
}

TEST_F(ResDatFileTest, DamagedDirectoryEndsAtTheLastWholeEntry) {
    // Returns a fresh writer on each call, so the damage done for one case does not carry over to
    // the next.
    auto twoEntries = [] {
        ArchiveWriter w;
        w.AddRaw("first.txt", 0, 4).AddRaw("second.txt", 0, 4);
        return w;
    };
    // The count promises 1000 entries but the file ends after two, so reading has to stop at the
    // end of the data and not trust the count.
    const auto countTooLarge = twoEntries().SetCount(1000);
    auto nameWithoutZero = twoEntries();
    nameWithoutZero.AddRaw("third.txt", 0, 4).CutAfterLastName();
    auto fieldsCut = twoEntries();
    // Raw entries bring no data of their own, so the file ends with the directory and the cut
    // falls into the third entry's fields.
    fieldsCut.AddRaw("third.txt", 0, 4).TruncateBy(5);
    // The count announces a third entry of which just three bytes exist, too few even for the part
    // that is skipped.
    auto onlySpareBytes = twoEntries().SetCount(3);
    onlySpareBytes.AppendDirectoryBytes("\1\2\3");

    const struct {
        const char* label;
        ArchiveWriter writer;
    } cases[] = {
        {"count too large", countTooLarge},
        {"name without zero byte", nameWithoutZero},
        {"fields cut", fieldsCut},
        {"spare bytes cut", onlySpareBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RESDATFILE archive(Write(c.writer));
        EXPECT_EQ(archive.Count(), 2);
        EXPECT_EQ(archive.FindEntry("first.txt"), 0);
        EXPECT_EQ(archive.FindEntry("second.txt"), 1);
        EXPECT_EQ(archive.FindEntry("third.txt"), -1);
    }
}

TEST_F(ResDatFileTest, DirectoryIsReadOnlyFromTheFirst256KiB) {
    // Entries of 17 + 15 bytes: 8191 fit into 262,140 bytes after the count;
    // the next one starts inside the limit and ends beyond it.
    ArchiveWriter w;
    // 262,140 / 32 is 8191.875, so 8191 whole entries fit. They end at byte 262,116, and the next
    // would end at 262,148, four bytes past the limit.
    const int fitting = (RESDATFILE::DirectoryLimit - 4) / 32;
    for (int i = 0; i < fitting + 2; ++i) {
        // One letter, ten digits, ".wav" and the closing zero fill the 16 bytes exactly; a longer
        // name would be cut by snprintf and change the entry size worked out above.
        char name[16];
        std::snprintf(name, sizeof name, "n%010d.wav", i);
        w.AddRaw(name, 0, 4);
    }
    RESDATFILE archive(Write(w));
    EXPECT_EQ(archive.Count(), fitting);
    EXPECT_GE(archive.FindEntry("n0000000000.wav"), 0);
    // Numbering starts at 0, so 8190 is the last entry that fits.
    EXPECT_GE(archive.FindEntry("N0000008190.WAV"), 0);
    EXPECT_EQ(archive.FindEntry("n0000008191.wav"), -1);
}

TEST_F(ResDatFileTest, EntryDataOutsideTheFileIsNotUsable) {
    ArchiveWriter w;
    // An entry is usable when its whole range lies in the file, and an empty range counts. For
    // huge.txt, offset plus size is 0xFFFFFFE0, which wraps to -32 in signed 32-bit arithmetic and
    // would pass a plain comparison with the file size. The cut at the end leaves truncated.txt 7
    // of its 10 bytes.
    w.Add("a-good.txt", "abc")
        .AddRaw("beyond.txt", 10, 1000)
        .AddRaw("negative-size.txt", 4, -1)
        .AddRaw("negative-offset.txt", -4, 2)
        .AddRaw("huge.txt", 0x7FFFFFF0, 0x7FFFFFF0)
        .Add("z-empty.txt", "")
        .Add("truncated.txt", "0123456789")
        .TruncateBy(3);
    RESDATFILE archive(Write(w));
    const struct {
        const char* name;
        bool usable;
    } cases[] = {
        {"a-good.txt", true},           {"beyond.txt", false}, {"negative-size.txt", false},
        {"negative-offset.txt", false}, {"huge.txt", false},   {"truncated.txt", false},
        {"z-empty.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = archive.FindEntry(c.name);
        EXPECT_GE(index, 0);
        // The damaged entries stay in the directory and can be found; it is their data that is
        // refused.
        if (index < 0) continue;
        std::vector<unsigned char> bytes{'?'};
        EXPECT_EQ(archive.Usable(index), c.usable);
        EXPECT_EQ(archive.ReadEntry(index, bytes), c.usable);
    }
    EXPECT_EQ(archive.FindEntry("a-good.txt"), 0);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(archive.ReadEntry(0, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    // Valid indexes run from 0 to Count() - 1, so the values just outside both ends are answered
    // with false.
    EXPECT_FALSE(archive.Usable(-1));
    EXPECT_FALSE(archive.Usable(archive.Count()));
}

} // namespace
