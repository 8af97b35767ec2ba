// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of every fuzz target from a built archive (the demo
// archive), one folder per target:  FuzzSeeds ARCHIVE OUTDIR
#include "common/ArchiveWriter.h"
#include "common/ContentInput.h"

#include "archive/ResDatFile.h"
#include "platform/text/Cp1250.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An entry that cannot be read gives an empty string, so callers write an empty seed or entry
// instead of stopping.
std::string EntryBytes(RESDATFILE& archive, int index) {
    std::vector<unsigned char> bytes;
    if (!archive.ReadEntry(index, bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
}

// Creates missing parent folders too; a seed of the same name from an earlier run is overwritten.
void Put(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Usable entries of one type, smallest first, so callers that take the first few get the smallest
// seeds and back() is the largest.
std::vector<int> OfType(const RESDATFILE& archive, std::uint8_t type) {
    std::vector<int> found;
    for (int i = 0; i < archive.Count(); ++i)
        if (archive.Entry(i).type == type && archive.Usable(i)) found.push_back(i);
    std::sort(found.begin(), found.end(),
              [&](int a, int b) { return archive.Entry(a).size < archive.Entry(b).size; });
    return found;
}

/// The descriptor cut before every heading line.
std::vector<std::string> Sections(const std::string& text) {
    std::vector<std::string> sections;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline ends at the text's size; the step past it then ends the
        // loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        // The test against start keeps a heading that opens the current section from cutting off
        // an empty one. Lines a, POZIOM 1, b, POZIOM 2 give three sections: a alone, POZIOM 1 with
        // b, and POZIOM 2.
        if (at > start && (line.rfind("POZIOM", 0) == 0 || line.rfind("ZESTAWY", 0) == 0)) {
            sections.push_back(text.substr(start, at - start));
            start = at;
        }
        at = end + 1;
    }
    // The rest after the last cut; a text without headings comes back whole, and an empty one as a
    // single empty section.
    sections.push_back(text.substr(start));
    return sections;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: FuzzSeeds ARCHIVE OUTDIR\n");
        return 2;
    }
    RESDATFILE archive(argv[1]);
    const int descriptorIndex = archive.FindEntry("qel_Tivorn.txt");
    if (archive.Status() != 0 || descriptorIndex < 0) {
        std::fprintf(stderr, "FuzzSeeds: %s is not an archive with a descriptor\n", argv[1]);
        return 1;
    }
    const fs::path out = argv[2];
    const std::string descriptor = EntryBytes(archive, descriptorIndex);

    // The whole directory with a few bytes of every entry, and the root entries cut short.
    ArchiveWriter directory, root;
    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        directory.Add(e.name.Bytes(), EntryBytes(archive, i).substr(0, 32), e.type);
        if (e.name.Bytes().find('\\') == std::string::npos)
            root.Add(e.name.Bytes(), EntryBytes(archive, i).substr(0, 2048), e.type);
    }
    Put(out / "ArchiveDirectoryFuzzer", "demo-directory", directory.Bytes());
    Put(out / "ArchiveDirectoryFuzzer", "demo-root", root.Bytes());

    const std::vector<int> jpegs = OfType(archive, ResType::Jpeg);
    for (std::size_t i = 0; i < jpegs.size() && i < 3; ++i)
        Put(out / "JpegLoaderFuzzer", "demo-" + std::to_string(i), EntryBytes(archive, jpegs[i]));
    const std::vector<int> bitmaps = OfType(archive, ResType::Bitmap);
    for (std::size_t i = 0; i < bitmaps.size() && i < 2; ++i)
        Put(out / "BitmapLoaderFuzzer", "demo-" + std::to_string(i),
            EntryBytes(archive, bitmaps[i]));
    const std::vector<int> waves = OfType(archive, ResType::Wave);
    for (std::size_t i = 0; i < waves.size() && i < 2; ++i)
        Put(out / "WaveEntryFuzzer", "demo-" + std::to_string(i), EntryBytes(archive, waves[i]));
    if (!waves.empty())
        Put(out / "WaveEntryFuzzer", "demo-cut", EntryBytes(archive, waves.back()).substr(0, 4096));

    ContentInput content;
    for (int i = 0; i < archive.Count(); ++i)
        if (i != descriptorIndex) content.names.push_back(archive.Entry(i).name.Bytes());
    content.text = descriptor;
    Put(out / "DescriptorLinesFuzzer", "demo-full", descriptor);
    Put(out / "ContentLoadFuzzer", "demo-full", content.Text());
    const std::vector<std::string> sections = Sections(descriptor);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Put(out / "DescriptorLinesFuzzer", "demo-section-" + std::to_string(i), sections[i]);
        content.text = sections[i];
        Put(out / "ContentLoadFuzzer", "demo-section-" + std::to_string(i), content.Text());
    }
    // The descriptor as editors save it: in code page 1250, in UTF-8 with and
    // without a byte-order mark, and the two mixed.
    const std::string utf8 = Cp1250ToUtf8(descriptor);
    Put(out / "DescriptorEncodingFuzzer", "demo-cp1250", descriptor);
    Put(out / "DescriptorEncodingFuzzer", "demo-utf8", utf8);
    Put(out / "DescriptorEncodingFuzzer", "demo-bom", "\xEF\xBB\xBF" + utf8.substr(0, 4096));
    Put(out / "DescriptorEncodingFuzzer", "demo-mixed",
        utf8.substr(0, 2048) + descriptor.substr(0, 2048));

    const char* addresses[] = {"/var/lib/tivorn/store.sqlite",
                               "postgresql://terapeuta@serwer.poradnia.local:5433/tivorn",
                               "postgresql://dom@serwer/tivorn?sslmode=verify-full",
                               "postgresql://terapeuta@x/tivorn?host=/run/postgresql",
                               "postgresql://terapeuta:haslo@serwer/tivorn"};
    for (std::size_t i = 0; i < std::size(addresses); ++i)
        Put(out / "StoreLocationFuzzer", "address-" + std::to_string(i), addresses[i]);

    // Every action of a play script once.
    Put(out / "PlayScriptFuzzer", "every-action",
        "# komentarz\nset TivornEPoziom 5\nset TivornCBSzybkosc szybkie\nstart\n"
        "shotwhen \"Następne zadania będą łatwiejsze.\" level-message\nwaitfor GOTOWE 40\n"
        "0.3 key Enter\nkey KP*\nclick Start\nclick PRzecz7 right\nclickat 10 20\n"
        "answer pace normalne\nshot first\n2.5\n");

    std::printf("FuzzSeeds: seeds for 9 targets in %s\n", argv[2]);
    return 0;
}
