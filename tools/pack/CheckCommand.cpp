#include "pack/CheckCommand.h"

#include "archive/RegularFile.h"
#include "archive/ResDatFile.h"
#include "engine/ContentLoader.h"
#include "engine/TivornNames.h"
#include "pack/ArchiveShape.h"
#include "pack/DescriptorSyntax.h"
#include "pack/EntryName.h"
#include "pack/MediaValidator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <ostream>
#include <sstream>

namespace {

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

CheckCommand::CheckCommand(std::string archive, bool json)
    : archive_(std::move(archive)), json_(json) {}

int CheckCommand::Run(std::ostream& out, std::ostream& err) const {
    RESDATFILE archive(archive_);
    if (archive.Status() != 0) {
        err << "tivorn-pack: cannot open archive " << archive_ << ": "
            << RegularFile::Reason(archive.OpenError()) << '\n';
        return 2;
    }
    if (const std::string problem = ArchiveShape::Problem(archive); !problem.empty()) {
        err << "tivorn-pack: " << archive_ << " is not an archive: " << problem << '\n';
        return 2;
    }
    Report report;
    report.entries = archive.Count();
    auto problem = [&](std::string place, std::string what) {
        report.problems.push_back({std::move(place), std::move(what)});
    };
    const std::string descriptor = TivornNames::kDescriptor;

    // The descriptor: the syntax check first, then the module's own parser.
    CVektorPoziomow levels;
    DescriptorSyntax::Outline outline;
    const int index = archive.FindEntry(descriptor);
    std::vector<unsigned char> bytes;
    if (index < 0) {
        problem(descriptor, "missing; the exercise loads its content from it");
    } else if (!archive.ReadEntry(index, bytes)) {
        problem(descriptor, "its data lies outside the archive");
    } else {
        const std::string text(bytes.begin(), bytes.end());
        const std::vector<std::string> syntax = DescriptorSyntax::Check(text, &outline);
        for (const std::string& p : syntax) {
            const std::size_t colon = p.find(": ");
            problem(descriptor + " " + p.substr(0, colon), p.substr(colon + 2));
        }
        std::istringstream lines(text);
        if (!ParseDescriptor(lines, levels) && syntax.empty())
            problem(descriptor, "the module's content loader refuses it");
    }
    auto heading = [&](int levelIndex) {
        const auto it = outline.headings.find(levelIndex);
        return it != outline.headings.end() ? it->second
                                            : "level " + std::to_string(levelIndex + 1);
    };

    for (int level = 0; level < levels.Count(); ++level) {
        const std::string name = heading(levels.GetLevel(level).number);
        const int items = levels.PairCount(level);
        report.levels.push_back({name, items});
        if (items < kMinItems)
            problem(name,
                    std::to_string(items) + " items; a screen needs " + std::to_string(kMinItems));
    }
    if (index >= 0 && levels.Count() < kLevels)
        problem(descriptor, std::to_string(levels.Count()) + " levels; the exercise has " +
                                std::to_string(kLevels));

    // Pictures are looked up as the module does, by the item's place in the list.
    for (int level = 0; level < levels.Count(); ++level) {
        const auto lines = outline.itemLines.find(level);
        for (int item = 0; item < levels.PairCount(level); ++item) {
            const AnsiString picture = PictureName(levels.GetPair(item, level), level);
            const AnsiString primary = "v:\\" + picture + ".jpg";
            const AnsiString fallback = "fot\\" + picture + ".jpg";
            if (archive.FindEntry(primary) >= 0 || archive.FindEntry(fallback) >= 0) continue;
            std::string place = heading(level) + ", item " + std::to_string(item + 1);
            if (lines != outline.itemLines.end() && item < static_cast<int>(lines->second.size()))
                place = descriptor + " line " +
                        std::to_string(lines->second[static_cast<std::size_t>(item)]) + " (" +
                        place + ")";
            problem(place, "no picture " + EntryName::Printable(fallback) + " (nor " +
                               EntryName::Printable(primary) + ")");
        }
    }
    for (const char* sound : TivornNames::kSounds)
        if (archive.FindEntry(AnsiString::FromUtf8(sound)) < 0)
            problem(sound, "missing; the exercise plays it");

    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        const std::string name = EntryName::Printable(e.Stored());
        if (i > 0 && archive.Entry(i - 1).name == e.name)
            problem(name, "same name as " + EntryName::Printable(archive.Entry(i - 1).Stored()) +
                              " when case is ignored; the module finds only one of them");
        if (e.type != ResType::Jpeg && e.type != ResType::Bitmap && e.type != ResType::Wave)
            continue;
        std::vector<unsigned char> data;
        const std::string what = archive.ReadEntry(i, data) ? MediaValidator::Problem(e.type, data)
                                                            : "its data lies outside the archive";
        if (!what.empty()) problem(name, what);
    }

    if (json_)
        PrintJson(report, out);
    else
        Print(report, out);
    return report.problems.empty() ? 0 : 1;
}

void CheckCommand::Print(const Report& report, std::ostream& out) const {
    for (const Level& level : report.levels)
        out << level.heading << ": " << level.items << " items\n";
    for (const Problem& p : report.problems)
        out << "problem: " << p.place << ": " << p.problem << '\n';
    if (report.problems.empty())
        out << "complete: " << report.entries << " entries\n";
    else
        out << report.problems.size() << " problem(s)\n";
}

void CheckCommand::PrintJson(const Report& report, std::ostream& out) const {
    QJsonArray levels;
    for (const Level& level : report.levels)
        levels.append(QJsonObject{{"heading", Q(level.heading)}, {"items", level.items}});
    QJsonArray problems;
    for (const Problem& p : report.problems)
        problems.append(QJsonObject{{"place", Q(p.place)}, {"problem", Q(p.problem)}});
    const QJsonObject root{{"archive", Q(archive_)},
                           {"entries", report.entries},
                           {"complete", report.problems.empty()},
                           {"levels", levels},
                           {"problems", problems}};
    out << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}
