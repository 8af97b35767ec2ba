// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/ArchiveShape.h"

#include "archive/RegularFile.h"
#include "archive/ResDatFile.h"
#include "pack/EntryName.h"

#include <ostream>

// Decides whether a file can be treated as an archive, and hands out an opened one only on that
// condition. Open first makes sure that the file could be opened, then passes it to Problem, which
// tests the size, the stated count, the entries found and at last their names. The first test that
// fails supplies the text, which Open puts at the end of its message before it returns null.
std::string ArchiveShape::Problem(const RESDATFILE& archive) {
    if (archive.FileSize() < 4)
        return "the file holds " + std::to_string(archive.FileSize()) +
               " bytes, too few for an entry count";
    const std::int32_t stated = archive.StatedCount();
    if (stated < 0) return "the entry count " + std::to_string(stated) + " is negative";
    if (archive.Count() < stated) {
        // Either bound can cut the directory short, so the message names the smaller one.
        const std::int64_t room =
            std::min<std::int64_t>(archive.FileSize(), RESDATFILE::DirectoryLimit);
        return "the directory states " + std::to_string(stated) + " entries, but only " +
               std::to_string(archive.Count()) + " lie within the first " + std::to_string(room) +
               " bytes";
    }
    for (const FILEENTRY& e : archive.Directory())
        if (!EntryName::IsText(e.Stored()))
            return "the entry name \"" + EntryName::Printable(e.Stored()) + "\" is not text";
    return {};
}

std::unique_ptr<RESDATFILE> ArchiveShape::Open(const std::string& path, std::ostream& err) {
    auto archive = std::make_unique<RESDATFILE>(path);
    if (archive->Status() != 0) {
        err << "tivorn-pack: cannot open archive " << path << ": "
            << RegularFile::Reason(archive->OpenError()) << '\n';
        return nullptr;
    }
    if (const std::string problem = Problem(*archive); !problem.empty()) {
        err << "tivorn-pack: " << path << " is not an archive: " << problem << '\n';
        return nullptr;
    }
    return archive;
}
