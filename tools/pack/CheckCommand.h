// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pack/ContentCheck.h"

#include <iosfwd>
#include <string>

/// `check ARCHIVE`: reads the content as the module does and gives the
/// verdict build gives (ContentCheck) with every finding's place, adding the
/// entries whose names clash when case is ignored. Levels are named by their
/// heading ("POZIOM 3", "ZESTAWY 15").
class CheckCommand {
public:
    /// With `json`, the report is one JSON object instead of lines of text;
    /// with `strict`, warnings fail the check as problems do.
    explicit CheckCommand(std::string archive, bool json = false, bool strict = false);
    /// 0 when the exercise can use the archive (with `strict`: and nothing is
    /// missing), 1 when it cannot, 2 when it cannot be opened or is not an archive.
    int Run(std::ostream& out, std::ostream& err) const;

private:
    void Print(const ContentCheck::Verdict& verdict, int entries, std::ostream& out) const;
    void PrintJson(const ContentCheck::Verdict& verdict, int entries, std::ostream& out) const;

    std::string archive_;
    bool json_ = false;
    bool strict_ = false;
};
