// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/CheckCommand.h"

#include "archive/ResDatFile.h"
#include "pack/ArchiveShape.h"
#include "pack/EntryName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <ostream>

namespace {

// Checks an existing archive and reports the verdict as text or as JSON. Run opens the file
// through ArchiveShape, wraps it in ArchiveEntries so that ContentCheck can read it by the same
// interface the build uses, and adds the clashes between names. The finished verdict then goes to
// one of the two printers, and its problems and warnings alone decide the exit status.
QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

/// An archive's entries, named as stored.
class ArchiveEntries : public ContentEntries {
public:
    explicit ArchiveEntries(RESDATFILE& archive) : archive_(archive) {}
    int Count() const override { return archive_.Count(); }
    std::uint8_t Type(int index) const override { return archive_.Entry(index).type; }
    std::string Place(int index) const override {
        return EntryName::Printable(archive_.Entry(index).Stored());
    }
    int Find(const AnsiString& name) const override { return archive_.FindEntry(name); }
    bool Read(int index, std::vector<unsigned char>& bytes, std::string& why) override {
        if (archive_.ReadEntry(index, bytes)) return true;
        why = "its data lies outside the archive";
        return false;
    }

private:
    // Only borrowed: the archive that Run holds must outlive this adapter.
    RESDATFILE& archive_;
};

// The key names the field that holds the text, so problems and warnings share one layout: with
// "problem" an object has the fields "place" and "problem".
QJsonArray Findings(const std::vector<ContentCheck::Finding>& findings, const char* key) {
    QJsonArray array;
    for (const ContentCheck::Finding& f : findings)
        array.append(QJsonObject{{"place", Q(f.place)}, {key, Q(f.text)}});
    return array;
}

} // namespace

CheckCommand::CheckCommand(std::string archive, bool json, bool strict)
    : archive_(std::move(archive)), json_(json), strict_(strict) {}

int CheckCommand::Run(std::ostream& out, std::ostream& err) const {
    const std::unique_ptr<RESDATFILE> opened = ArchiveShape::Open(archive_, err);
    if (!opened) return 2;
    RESDATFILE& archive = *opened;
    ArchiveEntries entries(archive);
    // With false, a UTF-8 descriptor is not converted: the archive is judged by the bytes it
    // holds.
    ContentCheck::Verdict verdict = ContentCheck::Run(entries, false);
    // Build refuses such names before it packs them; an archive may hold them all the same.
    for (int i = 1; i < archive.Count(); ++i)
        if (archive.Entry(i - 1).name == archive.Entry(i).name)
            verdict.problems.push_back(
                {EntryName::Printable(archive.Entry(i).Stored()),
                 "same name as " + EntryName::Printable(archive.Entry(i - 1).Stored()) +
                     " when case is ignored; the module finds only one of them"});

    // The clashes have to be in the verdict by now, because both printers and the exit status read
    // its problems.
    if (json_)
        PrintJson(verdict, archive.Count(), out);
    else
        Print(verdict, archive.Count(), out);
    if (!verdict.problems.empty()) return 1;
    // Strict changes only the status: with two warnings and no problem it gives 1 instead of 0,
    // while the report stays the same.
    return strict_ && !verdict.warnings.empty() ? 1 : 0;
}

void CheckCommand::Print(const ContentCheck::Verdict& verdict, int entries,
                         std::ostream& out) const {
    for (const ContentCheck::Level& level : verdict.levels)
        out << level.heading << ": " << level.items << " items\n";
    for (const ContentCheck::Finding& f : verdict.problems)
        out << "problem: " << f.place << ": " << f.text << '\n';
    for (const ContentCheck::Finding& f : verdict.warnings)
        out << "warning: " << f.place << ": " << f.text << '\n';
    // The last line has three forms: counts alone when there are problems, "usable" when there are
    // only warnings, and "complete" when there is neither.
    const std::size_t warnings = verdict.warnings.size();
    if (!verdict.problems.empty())
        out << verdict.problems.size() << " problem(s), " << warnings << " warning(s)\n";
    else if (warnings > 0)
        out << "usable: " << entries << " entries, " << warnings << " warning(s)\n";
    else
        out << "complete: " << entries << " entries\n";
}

void CheckCommand::PrintJson(const ContentCheck::Verdict& verdict, int entries,
                             std::ostream& out) const {
    QJsonArray levels;
    for (const ContentCheck::Level& level : verdict.levels)
        levels.append(QJsonObject{{"heading", Q(level.heading)}, {"items", level.items}});
    // "complete" implies "usable"; an archive with warnings alone is usable but not complete. Both
    // are independent of strict.
    const QJsonObject root{{"archive", Q(archive_)},
                           {"entries", entries},
                           {"usable", verdict.problems.empty()},
                           {"complete", verdict.problems.empty() && verdict.warnings.empty()},
                           {"levels", levels},
                           {"problems", Findings(verdict.problems, "problem")},
                           {"warnings", Findings(verdict.warnings, "warning")}};
    // Indented output ends with its own line break, so none is added.
    out << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}
