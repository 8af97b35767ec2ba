// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/CVektorPoziomow.h"
#include "platform/text/AnsiString.h"

#include <istream>

class RESDATFILE;

/// Content loading from the descriptor text inside the resource archive. Free
/// functions over an archive and a level list, so tools can run them without
/// the engine.
///
/// Descriptor: code-page-1250 lines ending at a line feed (a carriage return is
/// white space). A line is split at white space; only the first seven tokens
/// count. "POZIOM n" or "ZESTAWY n" starts level index n - 1; any other line
/// with tokens is an item of the current level. Input outside the format is
/// cut, never overflowed: a line keeps its first 9998 characters and the rest
/// of it up to its line feed is skipped (it does not become a line of its
/// own); a token keeps its first 25 characters and the rest of it is skipped.
/// Content ends at the first zero byte of a line, as it would in a C string.
namespace ContentFormat {
constexpr int kMaxLine = 9998;
constexpr int kMaxTokens = 7;
constexpr int kMaxToken = 25;
} // namespace ContentFormat

/// Whether the level index holds phrases (levels 10 to 12).
bool IsPhraseLevel(int levelIndex);

/// The name a level's item shows its picture under: `third` when set, else
/// `second` on the phrase levels and `first` elsewhere.
AnsiString PictureName(const CPara& item, int levelIndex);

/// Whether two items of a level may stand on one screen: a screen's items
/// differ in word, in associated word (an empty one included) and in the
/// name their picture is shown under.
bool CanShareScreen(const CPara& a, const CPara& b, int levelIndex);

/// The two entries a picture is looked up under, in that order.
struct PictureEntries {
    AnsiString primary;  ///< "v:\<picture>.jpg"
    AnsiString fallback; ///< "fot\<picture>.jpg"
};
PictureEntries PictureEntriesFor(const AnsiString& pictureName);

/// The entry a picture is shown from: the "v:\" one when the archive holds it,
/// else the "fot\" one (which may be missing as well).
AnsiString PictureEntry(const RESDATFILE& archive, const AnsiString& pictureName);

/// Parses a whole descriptor into `levels`; false on a heading without a valid
/// number or an item line before the first heading. What was added before the
/// failure stays. Items of a level index without a level are dropped.
bool ParseDescriptor(std::istream& text, CVektorPoziomow& levels);

/// Loads "qel_Tivorn.txt" from `archive` into `levels` and logs the start and
/// the outcome. 1 when parsed completely; 0 when the entry is absent (also when
/// the archive did not open), unreadable or malformed.
int LoadContent(RESDATFILE& archive, CVektorPoziomow& levels);

/// One "\nPoziom: L\tI:\tfot\<picture>.jpg" line (L and I 1-based) for every
/// item whose picture the archive holds neither as "v:\<picture>.jpg" nor as
/// "fot\<picture>.jpg"; empty when nothing is missing.
AnsiString MissingPictures(const RESDATFILE& archive, const CVektorPoziomow& levels);

/// Logs "Lista brakujących zasobów:" followed by MissingPictures (also when
/// that is empty).
void CheckResources(const RESDATFILE& archive, const CVektorPoziomow& levels);
