// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

/// `extract ARCHIVE DIR`: writes every entry back as a file under its stored
/// name, folders from the '\' parts, names converted from code page 1250 to
/// UTF-8, so that building DIR again gives the same archive byte for byte
/// (for an archive that build wrote).
///
/// Everything is checked before anything is written: names that would leave
/// DIR (".." parts, a leading '\'), names that cannot be written back as the
/// same file name (a part over 255 bytes in UTF-8 among them), entries whose
/// data lies outside the archive, folders that are also files (an entry `a`
/// beside `a\b.txt`, or a file or a symbolic link `a` in DIR), and files that
/// exist already (unless `force`; a folder is never replaced). Symbolic links
/// inside DIR are never followed; with `force` an existing file is replaced
/// through a new file renamed over it.
class ExtractCommand {
public:
    explicit ExtractCommand(std::string archive, std::string folder, bool force = false);
    /// 0 when every entry was written, 1 when entries were refused (then
    /// nothing is written), 2 when the archive cannot be read or a file
    /// cannot be written.
    int Run(std::ostream& out, std::ostream& err) const;

private:
    std::string archive_;
    std::string folder_;
    bool force_ = false;
};
