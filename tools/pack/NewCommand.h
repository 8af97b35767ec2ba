// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

/// `new DIR [ARCHIVE]`: a starter folder for an author, taken from the demo
/// archive: a descriptor (UTF-8) with two levels of four items, a picture
/// per item, the exercise's sounds and the control bar's bitmaps. Building
/// it gives an archive that check passes apart from the levels it lacks.
class NewCommand {
public:
    /// The starter descriptor, in UTF-8.
    static const char kDescriptor[];

    explicit NewCommand(std::string folder, std::string demoArchive);
    /// 0 when the folder was written; 1 when DIR is not empty or the archive
    /// lacks a file the folder needs; 2 when a file cannot be read or written.
    int Run(std::ostream& out, std::ostream& err) const;

private:
    std::string folder_;
    std::string demoArchive_;
};
