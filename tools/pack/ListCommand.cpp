#include "pack/ListCommand.h"

#include "archive/RegularFile.h"
#include "archive/ResDatFile.h"
#include "pack/ArchiveShape.h"
#include "pack/EntryName.h"

#include <ostream>

ListCommand::ListCommand(std::string archive) : archive_(std::move(archive)) {}

int ListCommand::Run(std::ostream& out, std::ostream& err) const {
    const RESDATFILE archive(archive_);
    if (archive.Status() != 0) {
        err << "tivorn-pack: cannot open archive " << archive_ << ": "
            << RegularFile::Reason(archive.OpenError()) << '\n';
        return 2;
    }
    if (const std::string problem = ArchiveShape::Problem(archive); !problem.empty()) {
        err << "tivorn-pack: " << archive_ << " is not an archive: " << problem << '\n';
        return 2;
    }
    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        out << i << ' ' << int(e.type) << ' ' << e.size << ' ' << e.offset << ' '
            << EntryName::Printable(e.Stored()) << '\n';
    }
    return 0;
}
