// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FuzzFile.h"

#include "archive/ResDatFile.h"
#include "archive/memistream.h"

#include <cstdlib>

// Opens arbitrary bytes as an archive file and aborts if the open fails, names are out of order, a
// name cannot be found again, or a successful read has the wrong length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("directory");
    file.Write(std::string(reinterpret_cast<const char*>(data), size));

    RESDATFILE archive(file.Path());
    if (archive.Status() != 0) std::abort();
    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        if (i > 0 && archive.Entry(i - 1).name > e.name) std::abort();
        // Looks up without regard to case, and compares names rather than indexes because
        // duplicates may give another entry.
        const int found = archive.FindEntry(e.name.UpperCase());
        if (found < 0 || archive.Entry(found).name != e.name) std::abort();
        std::vector<unsigned char> bytes;
        if (archive.ReadEntry(i, bytes) && bytes.size() != static_cast<size_t>(e.size))
            std::abort();
    }
    // Results are ignored; the lookups need only return.
    archive.FindEntry("qel_Tivorn.txt");
    archive.FindEntry("");
    if (archive.Count() > 0) {
        memistream text(archive, archive.Entry(0).name);
        std::string line;
        while (std::getline(text.stream, line)) {
        }
    }
    return 0;
}
