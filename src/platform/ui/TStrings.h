// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

/// A list of texts, as the class library's string list interface.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    /// The i-th text (empty when out of range).
    virtual AnsiString Strings(int index) const = 0;
    virtual void Insert(int index, const AnsiString& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    /// Appends; returns the new index.
    int Add(const AnsiString& text) {
        Insert(Count(), text);
        return Count() - 1;
    }
    /// Index of the first equal text (case-insensitive, as the class library), or -1.
    int IndexOf(const AnsiString& text) const {
        const AnsiString lower = text.LowerCase();
        for (int i = 0; i < Count(); ++i)
            if (Strings(i).LowerCase() == lower) return i;
        return -1;
    }
};
