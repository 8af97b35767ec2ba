#include "pack/ListCommand.h"

#include "archive/ResDatFile.h"

#include <ostream>

ListCommand::ListCommand(std::string archive) : archive_(std::move(archive)) {}

int ListCommand::Run(std::ostream& out, std::ostream& err) const {
    const RESDATFILE archive(archive_);
    if (archive.Status() != 0) {
        err << "tivorn-pack: cannot open archive " << archive_ << '\n';
        return 2;
    }
    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        out << i << ' ' << int(e.type) << ' ' << e.size << ' ' << e.offset << ' ' << e.name.ToUtf8()
            << '\n';
    }
    return 0;
}
