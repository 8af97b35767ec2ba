// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/NewCommand.h"

#include "archive/ResDatFile.h"
#include "controls/BarBitmaps.h"
#include "engine/ContentLoader.h"
#include "engine/TivornNames.h"
#include "pack/ArchiveShape.h"
#include "pack/EntryName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

// Words of the demo's first two levels whose pictures the demo archive holds.
const char NewCommand::kDescriptor[] = "POZIOM 1\n"
                                       "1 mleko kot\n"
                                       "2 dach dom\n"
                                       "3 las lis\n"
                                       "4 mysz ser\n"
                                       "POZIOM 2\n"
                                       "1 buda pies\n"
                                       "2 wędka ryba\n"
                                       "3 jajko kura\n"
                                       "4 staw żaba\n";

NewCommand::NewCommand(std::string folder, std::string demoArchive)
    : folder_(std::move(folder)), demoArchive_(std::move(demoArchive)) {}

// Works in two stages: first everything is read into memory, then it is written. A missing entry
// therefore ends the run with 1 before the disk is touched, and only a failed write has anything
// to undo.
int NewCommand::Run(std::ostream& out, std::ostream& err) const {
    std::error_code ec;
    // An empty name (an unset variable in a script) would mean the current folder.
    if (folder_.empty()) {
        err << "tivorn-pack: an empty folder name is not a new or empty folder; nothing written\n";
        return 1;
    }
    if (fs::exists(folder_, ec) && !(fs::is_directory(folder_, ec) && fs::is_empty(folder_, ec))) {
        err << "tivorn-pack: " << folder_
            << " exists and is not an empty folder; nothing written\n";
        return 1;
    }
    const std::unique_ptr<RESDATFILE> archive = ArchiveShape::Open(demoArchive_, err);
    if (!archive) return 2;

    // What to copy: stored name in the archive, file below DIR.
    std::vector<std::pair<AnsiString, std::string>> copies;
    // Turns a stored name into a path below DIR, in UTF-8 with forward slashes: fot\kot.jpg
    // becomes fot/kot.jpg.
    auto asFile = [](const AnsiString& stored) {
        std::string file = stored.ToUtf8();
        std::replace(file.begin(), file.end(), '\\', '/');
        return file;
    };
    for (const char* sound : TivornNames::kSounds)
        copies.emplace_back(AnsiString::FromUtf8(sound), sound);
    for (const AnsiString& bitmap : BarBitmaps::All())
        copies.emplace_back(bitmap, asFile(bitmap));
    // The parser gets the text converted by AnsiString, while the file written below holds the
    // UTF-8 constant unchanged. Parsing the constant ties the pictures copied to the words in it:
    // two levels of four items give eight.
    std::istringstream lines(AnsiString::FromUtf8(kDescriptor).Bytes());
    CVektorPoziomow levels;
    ParseDescriptor(lines, levels);
    for (int level = 0; level < levels.Count(); ++level)
        for (int item = 0; item < levels.PairCount(level); ++item) {
            const AnsiString picture = PictureName(levels.GetPair(item, level), level);
            // The entry is looked up under the name this archive uses, but the file gets the
            // fallback name, so the folder's layout does not depend on which one was found.
            copies.emplace_back(PictureEntry(*archive, picture),
                                asFile(PictureEntriesFor(picture).fallback));
        }

    std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
    for (const auto& [stored, file] : copies) {
        std::vector<unsigned char> bytes;
        const int index = archive->FindEntry(stored);
        if (index < 0 || !archive->ReadEntry(index, bytes)) {
            err << "tivorn-pack: " << demoArchive_ << " has no usable "
                << EntryName::Printable(stored)
                << "; the starter folder is made from the demo archive\n";
            return 1;
        }
        files.emplace_back(file, std::move(bytes));
    }
    const std::string descriptor(kDescriptor);
    files.emplace_back(TivornNames::kDescriptor,
                       std::vector<unsigned char>(descriptor.begin(), descriptor.end()));

    // What this run made, so that a failure takes it all back: folders in the
    // order made (removed last first), files as written.
    std::vector<fs::path> made;
    // Climbs from `folder` to the nearest folder that exists, then creates the missing ones from
    // the top down. For a new a/b and the file a/b/fot/kot.jpg it collects a/b/fot, a/b, a and
    // makes them in reverse. Only folders this call created enter `made`, so a DIR that was there
    // before, empty, outlives a failure.
    auto makeFolders = [&](const fs::path& folder) {
        std::vector<fs::path> missing;
        for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path())
            missing.push_back(p);
        for (auto it = missing.rbegin(); it != missing.rend(); ++it)
            if (fs::create_directory(*it, ec)) made.push_back(*it);
        return !ec;
    };
    for (const auto& [file, bytes] : files) {
        const fs::path path = fs::path(folder_) / fs::u8path(file);
        bool ok = makeFolders(path.parent_path());
        if (ok) {
            std::ofstream stream(path, std::ios::binary);
            // Noted as soon as the file is open, before any byte goes out, so that a half-written
            // file is removed too.
            if (stream) made.push_back(path);
            stream.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
            // Closing flushes the buffer, and a full disk may show only then; the state is
            // therefore read after it.
            stream.close();
            ok = static_cast<bool>(stream);
        }
        if (!ok) {
            err << "tivorn-pack: cannot write " << path.string() << "; nothing kept\n";
            // Last made, first removed: fs::remove does not delete a folder that still holds
            // something, so the files must go before their folders.
            for (auto it = made.rbegin(); it != made.rend(); ++it)
                fs::remove(*it, ec);
            return 2;
        }
    }
    out << "tivorn-pack: " << files.size() << " files written to " << folder_
        << ": two levels of four items in " << TivornNames::kDescriptor
        << " (UTF-8), their pictures in fot/, the sounds and std/ bitmaps\n";
    return 0;
}
