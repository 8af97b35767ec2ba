// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/material/MaterialArchive.h"

#include "archive/ResDatFile.h"
#include "engine/CVektorPoziomow.h"
#include "engine/ContentLoader.h"
#include "engine/LevelIndex.h"
#include "engine/TivornNames.h"
#include "pack/BuildCommand.h"
#include "pack/ExtractCommand.h"
#include "platform/text/Cp1250.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <charconv>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Turns a person's items into a module archive and back, by way of the packer's own extract and
// build commands. Build unpacks the default archive into a temporary folder, rewrites its
// descriptor with the own levels, adds the pictures, packs the folder again and ties the packer's
// findings back to the items. Read goes the other way: it parses two archives and takes the levels
// in which they differ. Cached wraps Build with a folder named by a hash of the input. The calls
// share no state; results come back through the verdict or the output arguments.
QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

/// The descriptor's lines by the level they stand in (-1: before any heading).
std::map<int, std::vector<std::string>> Sections(const std::string& text) {
    // A heading line is kept as the first line of its own section, which Build relies on when it
    // replaces a level. Lines are stored as read apart from a trailing carriage return, so
    // comments and blank lines stay with the level they follow.
    std::map<int, std::vector<std::string>> sections;
    int level = -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string heading, number;
        words >> heading >> number;
        if (heading == "POZIOM" || heading == "ZESTAWY") {
            int n = 0;
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), n);
            // Headings count from 1 and the keys from 0: "POZIOM 3" opens section 2. A number that
            // is missing, has a tail ("3a") or is out of range opens nothing, and the line stays
            // in the section before it.
            if (error == std::errc() && end == number.data() + number.size() && n >= 1 &&
                n <= LevelIndex::kCount)
                level = n - 1;
        }
        sections[level].push_back(line);
    }
    return sections;
}

// The counterpart of the parsing in Sections, for a level the default descriptor has no heading
// for. Sets go on with the numbering of the levels rather than starting again at 1, so the number
// is the index plus one in both cases.
std::string Heading(int level) {
    return (level < LevelIndex::kFirstSet ? "POZIOM " : "ZESTAWY ") + std::to_string(level + 1);
}

/// An item's line: the word last, or on the phrase levels first and its phrase
/// after; the picture named by the word.
std::string ItemLine(const MaterialItem& item) {
    // With the word "kot" and the association "pies" the line is "1 pies kot /kot", and on a
    // phrase level "1 kot pies /kot"; without an association both give "1 kot /kot". simplified()
    // also folds line breaks inside the association into blanks, so an item cannot spill over into
    // a second descriptor line.
    const std::string word = item.word.trimmed().toStdString();
    const std::string associated = item.associated.simplified().toStdString();
    std::string line = "1 ";
    if (IsPhraseLevel(item.level))
        line += word + (associated.empty() ? "" : " " + associated);
    else
        line += (associated.empty() ? "" : associated + " ") + word;
    return line + " /" + word;
}

// Creates the parent folders and replaces a file already there. The flush makes a failure that
// only shows when the buffer reaches the disk count as a failed write.
bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

// Callers trim the word first, since a blank at either end would fail the match. An empty word
// fails too: the pattern wants at least one character.
bool MaterialArchive::IsOneWord(const QString& word) {
    static const QRegularExpression oneWord(QStringLiteral("^[^\\s/\\\\]+$"));
    return oneWord.match(word).hasMatch() && word != QLatin1String(".") &&
           word != QLatin1String("..");
}

// Three outcomes have to be told apart: `failure` is set when files or the packer failed,
// `problems` when the material itself is refused, and neither when it passed. `written` stays
// false after a passed check without a target, so it does not tell whether the material is good.
MaterialArchive::Verdict MaterialArchive::Build(const QList<MaterialItem>& items,
                                                const QString& defaultArchive,
                                                const QString& target) {
    Verdict verdict;
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("material"));
    std::ostringstream out, err;
    if (!work.isValid() ||
        ExtractCommand(defaultArchive.toStdString(), folder.toStdString()).Run(out, err) != 0) {
        verdict.failure =
            QStringLiteral("Nie można odczytać materiału %1: %2").arg(defaultArchive, Q(err.str()));
        return verdict;
    }

    // The descriptor, in UTF-8 (build stores it in code page 1250): the default
    // archive's levels, the own items in place of those of their level.
    const QString descriptorPath =
        folder + QLatin1Char('/') + QLatin1String(TivornNames::kDescriptor);
    QFile descriptorFile(descriptorPath);
    std::string text;
    if (descriptorFile.open(QIODevice::ReadOnly))
        text = Cp1250ToUtf8(descriptorFile.readAll().toStdString());
    descriptorFile.close();
    std::map<int, std::vector<std::string>> sections = Sections(text);
    // A word names a file: one that could lead out of the folder (an item from
    // a store another host wrote) is refused, never written.
    std::map<int, std::vector<int>> own; // level, item indices
    // Every item is looked at before returning, so all refused words are reported in one go, each
    // with its index in `items`.
    for (int i = 0; i < items.size(); ++i) {
        if (!IsOneWord(items[i].word.trimmed()) || items[i].level < 0 ||
            items[i].level >= LevelIndex::kCount) {
            verdict.problems.append(
                {i, QStringLiteral("qel_Tivorn.txt"),
                 QStringLiteral("not one word of a level: \"%1\"").arg(items[i].word)});
            continue;
        }
        own[items[i].level].push_back(i);
    }
    if (!verdict.problems.isEmpty()) return verdict;
    std::string descriptor;
    int lineNumber = 0;
    std::map<int, int> itemAtLine;
    auto put = [&](const std::string& line) {
        descriptor += line + '\n';
        ++lineNumber;
    };
    for (const std::string& line : sections[-1])
        put(line);
    for (int level = 0; level < LevelIndex::kCount; ++level) {
        const auto mine = own.find(level);
        if (mine == own.end()) {
            for (const std::string& line : sections[level])
                put(line);
            continue;
        }
        // Own items replace the whole level and only its heading line survives. The count() check
        // comes first because operator[] would add an empty section, which has no front().
        put(sections.count(level) ? sections[level].front() : Heading(level));
        for (const int i : mine->second) {
            put(ItemLine(items[i]));
            itemAtLine[lineNumber] = i;
        }
    }
    // The pictures go in after the extraction, so an own picture replaces a default one of the
    // same name. An item without a picture writes nothing, and a file the default archive has
    // under that name stays in use. After a first failed write the rest are not tried.
    bool written = Write(descriptorPath, QByteArray::fromStdString(descriptor));
    for (const MaterialItem& item : items)
        if (!item.picture.isEmpty() && IsOneWord(item.word.trimmed()))
            written = written && Write(folder + QStringLiteral("/fot/") + item.word.trimmed() +
                                           QStringLiteral(".jpg"),
                                       item.picture);
    if (!written) {
        verdict.failure =
            QStringLiteral("Nie można zapisać plików materiału w %1.").arg(work.path());
        return verdict;
    }

    // Even a mere check builds a real archive; without a target it lands in the temporary folder
    // and goes away with it.
    const QString archive = target.isEmpty() ? work.filePath(QStringLiteral("check.dat")) : target;
    BuildCommand build(folder.toStdString(), archive.toStdString());
    std::ostringstream buildOut, buildErr;
    const int code = build.Run(buildOut, buildErr);
    // Code 2 is reported as a failure of the build itself. Any other code goes on to the findings
    // below, and only 0 counts as written.
    if (code == 2) {
        verdict.failure = QStringLiteral("Nie można zbudować materiału: %1").arg(Q(buildErr.str()));
        return verdict;
    }
    verdict.written = code == 0 && !target.isEmpty();
    // Each finding beside its item: by the descriptor line, or by the picture.
    static const QRegularExpression atLine(QStringLiteral("^qel_Tivorn\\.txt line (\\d+)"));
    auto finding = [&](const std::string& found) {
        Finding f;
        const QString all = Q(found);
        const int colon = all.indexOf(QStringLiteral(": "));
        f.place = all.left(colon);
        f.text = all.mid(colon + 2);
        if (const QRegularExpressionMatch m = atLine.match(f.place); m.hasMatch())
            f.item =
                itemAtLine.count(m.captured(1).toInt()) ? itemAtLine[m.captured(1).toInt()] : -1;
        // Runs only while no item has been found by line, and stops at the first match: if two
        // items share a word, a finding about their picture goes to the earlier one.
        for (int i = 0; f.item < 0 && i < items.size(); ++i)
            if (f.place ==
                QStringLiteral("fot/") + items[i].word.trimmed() + QStringLiteral(".jpg"))
                f.item = i;
        return f;
    };
    for (const std::string& p : build.Problems())
        verdict.problems.append(finding(p));
    for (const std::string& w : build.Warnings())
        verdict.warnings.append(finding(w));
    return verdict;
}

namespace {

/// The content an archive describes, read without the module's log.
bool Levels(RESDATFILE& archive, CVektorPoziomow& levels) {
    std::vector<unsigned char> bytes;
    const int index = archive.FindEntry(AnsiString(TivornNames::kDescriptor));
    if (index < 0 || !archive.ReadEntry(index, bytes)) return false;
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    return ParseDescriptor(text, levels);
}

} // namespace

bool MaterialArchive::Read(const QString& archiveOrFolder, const QString& defaultArchive,
                           QList<MaterialItem>& items, QString& problem) {
    // Declared before the archives opened below, so the temporary folder outlives the reader of
    // the file packed into it.
    QTemporaryDir work;
    QString path = archiveOrFolder;
    if (QFileInfo(archiveOrFolder).isDir()) {
        // An author's folder: packed as build packs it, refused as build refuses it.
        path = work.filePath(QStringLiteral("folder.dat"));
        BuildCommand build(archiveOrFolder.toStdString(), path.toStdString());
        std::ostringstream out, err;
        if (build.Run(out, err) != 0) {
            problem = QStringLiteral("Folderu %1 nie można przyjąć: %2")
                          .arg(archiveOrFolder, Q(err.str()).trimmed());
            return false;
        }
    }
    RESDATFILE source(path.toStdString());
    RESDATFILE base(defaultArchive.toStdString());
    CVektorPoziomow own, standard;
    if (source.Status() != 0 || !Levels(source, own)) {
        problem = QStringLiteral("%1 nie jest archiwum ćwiczenia z opisem treści.").arg(path);
        return false;
    }
    // A default archive that does not open is not an error here: `standard` is left unparsed, and
    // a level is skipped only if it is found there.
    if (base.Status() == 0) Levels(base, standard);
    for (int at = 0; at < own.Count(); ++at) {
        const int level = own.GetLevel(at).number;
        // The same level may stand at different positions in the two archives, so it is looked up
        // by number and each side is read with its own index.
        const int there = standard.FindNumber(level);
        // Equal means the same pairs in the same order. One changed pair out of ten brings in all
        // ten, which fits Build, where own items replace a level as a whole.
        bool same = there >= 0 && standard.PairCount(there) == own.PairCount(at);
        for (int i = 0; same && i < own.PairCount(at); ++i)
            same = own.GetPair(i, at) == standard.GetPair(i, there);
        if (same) continue;
        for (int i = 0; i < own.PairCount(at); ++i) {
            const CPara pair = own.GetPair(i, at);
            MaterialItem item;
            item.level = level;
            // The word is the second half of the pair on phrase levels and the first half on the
            // others.
            const bool phrase = IsPhraseLevel(level);
            item.word = Q((phrase ? pair.second : pair.first).ToUtf8());
            item.associated = Q((phrase ? pair.first : pair.second).ToUtf8());
            std::vector<unsigned char> bytes;
            // A picture that is not found or cannot be read leaves item.picture empty; the item is
            // still taken.
            const int picture = source.FindEntry(PictureEntry(source, PictureName(pair, level)));
            if (picture >= 0 && source.ReadEntry(picture, bytes))
                item.picture = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<qsizetype>(bytes.size()));
            items.append(item);
        }
    }
    return true;
}

QString MaterialArchive::Cached(const QList<MaterialItem>& items, const QString& defaultArchive,
                                const QString& cacheFolder, Verdict& verdict) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QFileInfo base(defaultArchive);
    // Path, size and modification time stand in for the default archive's content, so replacing
    // that file leads to a new folder without reading it through.
    hash.addData(base.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(base.size()));
    hash.addData(QByteArray::number(base.lastModified().toMSecsSinceEpoch()));
    for (const MaterialItem& item : items) {
        hash.addData(QByteArray::number(item.level));
        // The zero bytes keep the two fields apart: "ab" with "c" must not hash like "a" with
        // "bc". The order of the items counts as well.
        hash.addData(item.word.toUtf8() + '\0' + item.associated.toUtf8() + '\0');
        hash.addData(QCryptographicHash::hash(item.picture, QCryptographicHash::Sha256));
    }
    // A folder of its own, the archive under the module's own name in it: the
    // folder can stand as the module's program folder.
    const QString folder = cacheFolder + QStringLiteral("/material-") +
                           QString::fromLatin1(hash.result().toHex().left(32));
    const QString path = folder + QLatin1Char('/') + QLatin1String(TivornNames::kArchive);
    // On a cache hit the verdict stays empty, with `written` false and no warnings from the
    // earlier build. Callers have to go by the returned path.
    verdict = Verdict();
    if (QFileInfo::exists(path)) return path;
    QDir().mkpath(folder);
    // Built aside and renamed into place: a build cut short is never taken as done.
    const QString aside = path + QStringLiteral(".new");
    verdict = Build(items, defaultArchive, aside);
    if (verdict.written && !QFile::rename(aside, path)) {
        verdict.written = false;
        verdict.failure = QStringLiteral("Nie można zapisać materiału w %1.").arg(folder);
    }
    // After a successful rename there is nothing left to remove; otherwise this clears what the
    // build may have left behind.
    QFile::remove(aside);
    return verdict.written ? path : QString();
}
