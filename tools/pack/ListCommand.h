// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

/// `list ARCHIVE`: the directory as the module's reader sees it, one line per
/// entry in directory order (names compared ignoring case): index, type code,
/// size, offset, and the name as stored (UTF-8, control characters escaped).
class ListCommand {
public:
    explicit ListCommand(std::string archive);
    /// 0, or 2 when the archive cannot be opened or is not an archive.
    int Run(std::ostream& out, std::ostream& err) const;

private:
    std::string archive_;
};
