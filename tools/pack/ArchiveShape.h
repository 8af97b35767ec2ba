// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

class RESDATFILE;

/// Whether an open file is an archive at all. The module's reader takes what
/// it can from any file; the tool refuses what was plainly not written as one.
class ArchiveShape {
public:
    /// Empty for an archive; else why the file is not one: too short for the
    /// entry count, a negative count, a directory that runs past the file (or
    /// past the bytes a directory may take), or an entry name that is not text.
    static std::string Problem(const RESDATFILE& archive);
    /// The archive at `path`, or null when it does not open or is not an
    /// archive; then `err` has been told why.
    static std::unique_ptr<RESDATFILE> Open(const std::string& path, std::ostream& err);
};
