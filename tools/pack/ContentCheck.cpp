// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/ContentCheck.h"

#include "archive/ResDatFile.h"
#include "controls/BarBitmaps.h"
#include "engine/ContentLoader.h"
#include "engine/LevelIndex.h"
#include "engine/TivornNames.h"
#include "pack/DescriptorEncoding.h"
#include "pack/DescriptorSyntax.h"
#include "pack/EntryName.h"
#include "pack/MediaValidator.h"
#include "pack/ScreenGroup.h"

#include <algorithm>
#include <sstream>

namespace {

using Finding = ContentCheck::Finding;

/// "line 4: cause" becomes place "qel_Tivorn.txt line 4", text "cause".
Finding AtLine(const std::string& descriptor, const std::string& message) {
    const std::size_t colon = message.find(": ");
    return {descriptor + " " + message.substr(0, colon), message.substr(colon + 2)};
}

/// Why a level's items cannot fill a screen, for the author.
std::string WhyApart(const CVektorPoziomow& levels, int level) {
    // Run calls this only for a level that has enough items by number, so the first pair can be
    // read without a test.
    const int n = levels.PairCount(level);
    const CPara first = levels.GetPair(0, level);
    bool sameSecond = true;
    for (int i = 1; i < n; ++i)
        sameSecond = sameSecond && levels.GetPair(i, level).second == first.second;
    // When all the words are equal, an empty first one means that all are empty, which gets its
    // own advice.
    if (sameSecond && first.second.IsEmpty())
        return "no item has an associated word, and items with equal associated words never "
               "share a screen (also with associations off); give each its own, as in \"1 "
               "mleko kot\"";
    if (sameSecond) return "every item has the same associated word";
    return "items with the same word, associated word or picture never share a screen";
}

} // namespace

int ContentCheck::ScreenItems(const CVektorPoziomow& levels, int level) {
    std::vector<CPara> items;
    for (int i = 0; i < levels.PairCount(level); ++i)
        items.push_back(levels.GetPair(i, level));
    return ScreenGroup::Largest(items, level, kScreenItems);
}

// Works in stages. The descriptor fills levels and outline; the levels are then measured, and
// their pictures, the sounds and the bitmaps are looked up; at the end the media entries are read
// and validated. A stage that finds something wrong does not end the run, so one verdict covers as
// much as possible: with no descriptor, the sounds and media are still checked.
ContentCheck::Verdict ContentCheck::Run(ContentEntries& entries, bool acceptUtf8) {
    Verdict verdict;
    auto problem = [&](std::string place, std::string text) {
        verdict.problems.push_back({std::move(place), std::move(text)});
    };
    auto warning = [&](std::string place, std::string text) {
        verdict.warnings.push_back({std::move(place), std::move(text)});
    };
    const std::string descriptor = TivornNames::kDescriptor;

    // The descriptor: the syntax check first, then the module's own parser.
    CVektorPoziomow levels;
    DescriptorSyntax::Outline outline;
    const int index = entries.Find(AnsiString(descriptor));
    std::vector<unsigned char> bytes;
    std::string why;
    // Stays false when the descriptor is missing or unreadable, and becomes false again when its
    // conversion fails. The warning about too few levels is then left out, as it would only repeat
    // the same cause.
    bool parsed = false;
    if (index < 0) {
        problem(descriptor, "missing; the exercise loads its content from it");
    } else if (!entries.Read(index, bytes, why)) {
        problem(descriptor, why);
    } else {
        std::string text(bytes.begin(), bytes.end());
        std::vector<std::string> syntax;
        parsed = true;
        // Converted text replaces the original for the checks below and is also handed back in the
        // verdict, so that the caller can store what was checked.
        if (acceptUtf8 && DescriptorEncoding::IsUtf8(text)) {
            std::string converted;
            if (DescriptorEncoding::ToCp1250(text, converted, syntax))
                verdict.convertedDescriptor = text = converted;
            // At this point syntax can only hold complaints from the conversion; with any of them
            // the text is not parsed at all.
            parsed = syntax.empty();
        }
        if (syntax.empty()) {
            syntax = DescriptorSyntax::Check(text, &outline);
            // The parser runs even when the syntax check has complaints, because the later stages
            // need the levels. Its refusal is reported only when the syntax check found nothing,
            // so that one fault is not listed twice.
            std::istringstream lines(text);
            if (!ParseDescriptor(lines, levels) && syntax.empty())
                problem(descriptor, "the module's content loader refuses it");
        }
        for (const std::string& p : syntax)
            verdict.problems.push_back(AtLine(descriptor, p));
    }
    // Falls back to a number counted from 1 when the outline has no heading: index 4 becomes
    // "level 5".
    auto heading = [&](int levelIndex) {
        const auto it = outline.headings.find(levelIndex);
        return it != outline.headings.end() ? it->second
                                            : "level " + std::to_string(levelIndex + 1);
    };

    for (int level = 0; level < levels.Count(); ++level) {
        const std::string name = heading(levels.GetLevel(level).number);
        const int items = levels.PairCount(level);
        verdict.levels.push_back({name, items});
        // The plain count comes first; the search for items that can share a screen runs only when
        // there are enough of them.
        if (items < kScreenItems) {
            warning(name, std::to_string(items) + " items; a screen needs " +
                              std::to_string(kScreenItems));
        } else if (const int together = ScreenItems(levels, level); together < kScreenItems) {
            warning(name, "at most " + std::to_string(together) +
                              " items can share a screen, which needs " +
                              std::to_string(kScreenItems) + ": " + WhyApart(levels, level));
        }
    }
    if (parsed && levels.Count() < LevelIndex::kCount)
        warning(descriptor, std::to_string(levels.Count()) + " levels; the exercise has " +
                                std::to_string(LevelIndex::kCount) +
                                " (a training set to a missing one ends at once, saying so)");

    // Pictures are looked up as the module does, by the item's place in the list.
    auto has = [&](const AnsiString& name) { return entries.Find(name) >= 0; };
    for (int level = 0; level < levels.Count(); ++level) {
        const auto lines = outline.itemLines.find(level);
        for (int item = 0; item < levels.PairCount(level); ++item) {
            // Each item has two possible entry names, and either one is enough; the warning names
            // both.
            const PictureEntries picture =
                PictureEntriesFor(PictureName(levels.GetPair(item, level), level));
            if (has(picture.primary) || has(picture.fallback)) continue;
            // Items are counted from 1 for the reader. When the outline knows the item's line,
            // that line leads and this text follows in brackets.
            std::string place = heading(level) + ", item " + std::to_string(item + 1);
            if (lines != outline.itemLines.end() && item < static_cast<int>(lines->second.size()))
                place = descriptor + " line " +
                        std::to_string(lines->second[static_cast<std::size_t>(item)]) + " (" +
                        place + ")";
            warning(place, "no picture " + EntryName::Printable(picture.fallback) + " (nor " +
                               EntryName::Printable(picture.primary) + ")");
        }
    }
    for (const char* sound : TivornNames::kSounds)
        if (!has(AnsiString::FromUtf8(sound))) warning(sound, "missing; the exercise plays it");

    std::vector<std::string> missing;
    for (const AnsiString& bitmap : BarBitmaps::All())
        if (!has(bitmap)) missing.push_back(EntryName::Printable(bitmap));
    // Up to three missing bitmaps get a warning each. From four on there is a single warning with
    // the first three names, which are sure to exist in this branch.
    if (missing.size() <= 3) {
        for (const std::string& bitmap : missing)
            warning(bitmap, "missing; the control bar or its clock shows it");
    } else {
        warning("std\\", std::to_string(missing.size()) +
                             " bitmaps of the control bar and its clock missing (" + missing[0] +
                             ", " + missing[1] + ", " + missing[2] +
                             " ...); without them the clock does not appear; "
                             "tivorn-pack help check lists them");
    }

    for (int i = 0; i < entries.Count(); ++i) {
        const std::uint8_t type = entries.Type(i);
        // Other types are passed over without being read.
        if (type != ResType::Jpeg && type != ResType::Bitmap && type != ResType::Wave) continue;
        std::vector<unsigned char> data;
        // During a build with a fit side, this read also fits the picture, so the size measured
        // below is the one that will be stored.
        if (!entries.Read(i, data, why)) {
            problem(entries.Place(i), why);
            continue;
        }
        // The size is only compared for a picture without a problem, so an entry gets at most one
        // finding here.
        int width = 0, height = 0;
        if (const std::string what = MediaValidator::Problem(type, data, &width, &height);
            !what.empty())
            problem(entries.Place(i), what);
        else if (type == ResType::Jpeg && std::max(width, height) > kLargePicture)
            warning(entries.Place(i), std::to_string(width) + " x " + std::to_string(height) +
                                          " pixels, over " + std::to_string(kLargePicture) +
                                          " on its longer side; shown at a few hundred, it only "
                                          "slows the screen (build --fit 1024 stores it smaller)");
    }
    return verdict;
}
