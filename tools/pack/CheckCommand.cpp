#include "pack/CheckCommand.h"

#include "archive/ResDatFile.h"
#include "engine/ContentLoader.h"
#include "engine/TivornNames.h"
#include "pack/MediaValidator.h"
#include "platform/files/FileSystem.h"

#include <QTemporaryDir>
#include <ostream>
#include <vector>

CheckCommand::CheckCommand(std::string archive) : archive_(std::move(archive)) {}

int CheckCommand::Run(std::ostream& out, std::ostream& err) const {
    RESDATFILE archive(archive_);
    if (archive.Status() != 0) {
        err << "tivorn-pack: cannot open archive " << archive_ << '\n';
        return 2;
    }
    std::vector<std::string> problems;

    // The loader logs beneath the program folder; a check must not write into
    // the log of a module installed beside the tool.
    QTemporaryDir logless;
    const ScopedProgramFolder folder(logless.path().toStdString());
    CVektorPoziomow levels;
    if (LoadContent(archive, levels) != 1)
        problems.push_back(std::string(TivornNames::kDescriptor) + ": missing or does not load");

    for (int level = 0; level < levels.Count(); ++level) {
        const int items = levels.PairCount(level);
        out << "level " << level + 1 << ": " << items << " items\n";
        if (items < kMinItems)
            problems.push_back("level " + std::to_string(level + 1) + ": " + std::to_string(items) +
                               " items; a screen needs " + std::to_string(kMinItems));
    }
    if (levels.Count() < kLevels)
        problems.push_back(std::to_string(levels.Count()) + " levels; the exercise has " +
                           std::to_string(kLevels));

    const std::string missing = MissingPictures(archive, levels).ToUtf8();
    for (std::size_t pos = 0; pos < missing.size();) {
        std::size_t end = missing.find('\n', pos);
        if (end == std::string::npos) end = missing.size();
        if (end > pos) problems.push_back("missing picture: " + missing.substr(pos, end - pos));
        pos = end + 1;
    }

    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        if (e.type != ResType::Jpeg && e.type != ResType::Bitmap && e.type != ResType::Wave)
            continue;
        std::vector<unsigned char> bytes;
        std::string problem = archive.ReadEntry(i, bytes) ? MediaValidator::Problem(e.type, bytes)
                                                          : "data lies outside the archive";
        if (!problem.empty()) problems.push_back(e.name.ToUtf8() + ": " + problem);
    }

    for (const std::string& p : problems)
        out << "problem: " << p << '\n';
    if (!problems.empty()) {
        out << problems.size() << " problem(s)\n";
        return 1;
    }
    out << "complete: " << archive.Count() << " entries\n";
    return 0;
}
