// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"
#include "platform/ui/Colors.h"
#include "platform/ui/UiTypes.h"

#include <functional>

class QFont;

/// A font as the class library describes it: name, size in points at 96 dpi (the
/// pixel height is MulDiv(Size, 96, 72)), style and colour.
class TFont {
public:
    TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name);
    int Size() const { return size_; }
    void SetSize(int points);
    /// Negative: the character height in pixels (-MulDiv(Size, 96, 72)).
    int Height() const { return -MulDiv(size_, 96, 72); }
    void SetHeight(int height);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    /// Copies name, size, style and colour (one change notification).
    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    /// The Qt font: family resolved through fontconfig, pixel size from Size.
    QFont ToQFont() const;
    /// The family fontconfig picks for a requested name ("Arial" -> "Liberation Sans").
    static QString ResolveFamily(const AnsiString& name);

    /// Called after every change (the owning control or canvas applies it).
    std::function<void()> OnChange;

private:
    void Changed();

    AnsiString name_ = "MS Sans Serif";
    int size_ = 8;
    TFontStyles style_;
    TColor color_ = clWindowText;
};
