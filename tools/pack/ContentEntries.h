// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <cstdint>
#include <string>
#include <vector>

/// The entries the content check reads, as the exercise would find them: an
/// archive for check, the files about to be packed for build.
class ContentEntries {
public:
    virtual ~ContentEntries() = default;

    virtual int Count() const = 0;
    virtual std::uint8_t Type(int index) const = 0;
    /// How messages name the entry: its stored name, or the file it comes from.
    virtual std::string Place(int index) const = 0;
    /// Index of the entry named `name`, letter case ignored, or -1.
    virtual int Find(const AnsiString& name) const = 0;
    /// The entry's bytes; false when they cannot be had (`why` says why).
    virtual bool Read(int index, std::vector<unsigned char>& bytes, std::string& why) = 0;
};
