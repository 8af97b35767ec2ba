#pragma once

#include <iosfwd>
#include <string>

/// `list ARCHIVE`: the directory as the module's reader sees it, one line per
/// entry in directory order: index, type code, size, offset and name (UTF-8).
class ListCommand {
public:
    explicit ListCommand(std::string archive);
    /// 0, or 2 when the archive cannot be opened.
    int Run(std::ostream& out, std::ostream& err) const;

private:
    std::string archive_;
};
