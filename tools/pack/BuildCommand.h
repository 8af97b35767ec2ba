// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

/// `build DIR ARCHIVE`: packs every regular file below DIR under its relative
/// path ('\' between folders, the name in code page 1250), type code from the
/// extension, entries and data in directory order. Everything is validated
/// first, with the verdict check gives (ContentCheck): the archive is written
/// only when there is no problem; warnings are printed all the same. A UTF-8
/// descriptor is stored converted to code page 1250; with a fit side,
/// JPEGs larger than that or not upright are stored fitted (PhotoFit).
///
/// Left out, each with a note: `.dat` files (archives, such as an earlier
/// build), symbolic links that lead out of DIR, into a loop or nowhere, and
/// anything that is not a regular file. Refused: a DIR without the content
/// descriptor, an ARCHIVE inside DIR or equal to a source, files beyond the
/// archive's limits (by their size, before they are read).
///
/// The archive is written to a new temporary file beside ARCHIVE and renamed
/// over it at the end; on any failure the temporary file is removed. No
/// other file is touched, and ARCHIVE only when the whole archive is written.
class BuildCommand {
public:
    /// `fit` 0 stores pictures as they are.
    explicit BuildCommand(std::string folder, std::string archive, int fit = 0);

    /// 0 when the archive was written, 1 when problems were found, 2 when the
    /// folder cannot be read or the archive cannot be written.
    int Run(std::ostream& out, std::ostream& err);

    /// After Run: what it found, "PLACE: CAUSE" each, as it printed them.
    const std::vector<std::string>& Problems() const { return problems_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    struct Source {
        std::filesystem::path path; ///< where to read it
        std::string relative;       ///< UTF-8, '/' between folders
        AnsiString name;            ///< as stored: code page 1250, '\' between folders
        AnsiString key;             ///< lower-cased name: the order and the lookup key
        std::uint8_t type = 0;
        std::uint64_t size = 0; ///< as found before reading
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool replaced = false; ///< `data` is stored instead of the file
        std::string data;
    };
    class Entries;

    bool Collect(std::ostream& err);
    void Walk(const std::filesystem::path& folder, const std::string& relative,
              std::vector<std::filesystem::path>& chain, std::ostream& err);
    void AddFile(const std::filesystem::path& path, const std::string& relative, std::ostream& err);
    bool CheckTarget(std::ostream& err) const;
    /// Names and sizes; false when the archive cannot be built at that size.
    bool Validate();
    /// The content check, fitting pictures as it reads them; false when a
    /// source could not be read (reported to `err`).
    bool CheckContent(std::ostream& out, std::ostream& err);
    /// Reads a source as it will be stored; 0 or the errno value.
    int Load(const Source& source, std::vector<unsigned char>& bytes) const;
    bool Write(std::ostream& err) const;

    std::string folder_;
    std::string archive_;
    std::filesystem::path root_; ///< the folder, resolved
    std::vector<Source> sources_;
    int fit_ = 0;
    std::vector<std::string> problems_; ///< "PLACE: CAUSE"
    std::vector<std::string> warnings_;
    bool full_ = false; ///< more files than a directory can hold: the walk stopped
};
