// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

/// One content item: a word (or phrase), its association and its picture name,
/// each a code-page-1250 text that may be empty. Plain value, copied deeply.
class CPara {
public:
    CPara() = default;
    explicit CPara(AnsiString first, AnsiString second, AnsiString third)
        : first(std::move(first)), second(std::move(second)), third(std::move(third)) {}

    AnsiString first;  ///< the name (a phrase on the phrase levels)
    AnsiString second; ///< the association (the word before the phrase on the phrase levels)
    AnsiString third;  ///< the picture name, or empty when the picture is named by another text

    friend bool operator==(const CPara&, const CPara&) = default;
};
