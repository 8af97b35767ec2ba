// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TFont.h"

#include <QFont>
#include <QHash>
#include <fontconfig/fontconfig.h>

// Holds a font's name, size, style and colour and turns them into a QFont. Setting an equal value
// returns early, so OnChange runs just for real changes, and Assign copies all four with one
// notification. ToQFont takes its family from ResolveFamily, which asks fontconfig once for a
// requested name and remembers the answer for the rest of the run.
TFont::TFont() = default;

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(const AnsiString& name) {
    if (name == name_) return;
    name_ = name;
    Changed();
}

void TFont::SetSize(int points) {
    if (points == size_) return;
    size_ = points;
    Changed();
}

void TFont::SetHeight(int height) {
    // A negative height is the character height in pixels, a positive one the cell height;
    // both are taken as pixels at 96 dpi.
    const int pixels = height < 0 ? -height : height;
    // The sign is dropped and pixels become points: -11 gives size 8 (11 * 72 / 96 = 8.25), and
    // Height() then reads -11 again (8 * 96 / 72 = 10.67, rounded).
    SetSize(MulDiv(pixels, 72, 96));
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return name_ == other.name_ && size_ == other.size_ && style_ == other.style_ &&
           color_ == other.color_;
}

void TFont::Assign(const TFont& other) {
    if (SameAs(other)) return;
    name_ = other.name_;
    size_ = other.size_;
    style_ = other.style_;
    color_ = other.color_;
    Changed();
}

QString TFont::ResolveFamily(const AnsiString& name) {
    // Keyed by the exact name requested, so spellings that differ in case get entries of their
    // own.
    static QHash<QString, QString> cache;
    const QString requested = name.ToQString();
    if (auto it = cache.constFind(requested); it != cache.constEnd()) return *it;
    QString family = requested;
    // The old dialog font has no free twin; fontconfig would fall back to the much
    // wider DejaVu Sans, so it is asked for as Arial, whose metrics are close.
    const bool dialogFont =
        requested.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        requested.compare(QLatin1String("Microsoft Sans Serif"), Qt::CaseInsensitive) == 0;
    if (FcPattern* pattern = FcPatternCreate()) {
        const QByteArray utf8 = dialogFont ? QByteArray("Arial") : requested.toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
        // FcFontMatch needs a pattern that went through both substitutions, the configuration's
        // rules first and then the defaults for what is still unset.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* matched = nullptr;
            // The string belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch && matched)
                family = QString::fromUtf8(reinterpret_cast<const char*>(matched));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    // Without a match the requested name itself is cached and returned.
    cache.insert(requested, family);
    return family;
}

QFont TFont::ToQFont() const {
    QFont font(ResolveFamily(name_));
    // Size 8 gives 11 pixels. Qt refuses a pixel size of zero or less, hence the lower bound of 1.
    font.setPixelSize(std::max(1, MulDiv(size_, 96, 72)));
    font.setBold(style_.Contains(fsBold));
    font.setItalic(style_.Contains(fsItalic));
    font.setUnderline(style_.Contains(fsUnderline));
    font.setStrikeOut(style_.Contains(fsStrikeOut));
    return font;
}
