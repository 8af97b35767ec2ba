#pragma once

#include "platform/text/AnsiString.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

/// `build DIR ARCHIVE`: packs every file below DIR under its relative path
/// ('\' between folders, the name in code page 1250), type code from the
/// extension, entries and data in directory order. Everything is validated
/// first; the archive is written only when nothing is wrong.
class BuildCommand {
public:
    explicit BuildCommand(std::string folder, std::string archive);

    /// 0 when the archive was written, 1 when problems were found, 2 when the
    /// folder cannot be read or the archive cannot be written.
    int Run(std::ostream& out, std::ostream& err);

private:
    struct Source {
        std::string relative; ///< UTF-8, '/' between folders
        AnsiString name;      ///< as stored: code page 1250, '\' between folders
        AnsiString key;       ///< lower-cased name: the order and the lookup key
        std::uint8_t type = 0;
        std::vector<unsigned char> bytes;
    };

    bool Collect(std::ostream& err);
    void Validate();
    bool Write(std::ostream& err) const;

    std::string folder_;
    std::string archive_;
    std::vector<Source> sources_;
    std::vector<std::string> problems_;
};
