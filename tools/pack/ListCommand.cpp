// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/ListCommand.h"

#include "archive/ResDatFile.h"
#include "pack/ArchiveShape.h"
#include "pack/EntryName.h"

#include <memory>
#include <ostream>

// Prints an archive's directory by walking the opened reader's entries by index; the data of the
// entries is not read here.
ListCommand::ListCommand(std::string archive) : archive_(std::move(archive)) {}

int ListCommand::Run(std::ostream& out, std::ostream& err) const {
    const std::unique_ptr<RESDATFILE> opened = ArchiveShape::Open(archive_, err);
    if (!opened) return 2;
    RESDATFILE& archive = *opened;
    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        // The cast makes the type code print as a number; a byte-sized integer would go out as a
        // character.
        out << i << ' ' << int(e.type) << ' ' << e.size << ' ' << e.offset << ' '
            << EntryName::Printable(e.Stored()) << '\n';
    }
    return 0;
}
