// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FuzzFile.h"

#include "archive/ResDatFile.h"
#include "archive/memistream.h"
#include "engine/CVektorPoziomow.h"
#include "engine/ContentLoader.h"

#include <cstdlib>

// The descriptor as the module reads it: out of an archive entry, through the
// real parser with its fixed line and token limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("lines");
    file.Write(OneEntryArchive("qel_Tivorn.txt", data, size, 1));
    RESDATFILE archive(file.Path());
    memistream text(archive, "qel_Tivorn.txt");
    if (text.size != static_cast<int>(size)) std::abort();

    CVektorPoziomow levels;
    ParseDescriptor(text.stream, levels);
    for (int level = 0; level < levels.Count(); ++level)
        if (levels.PairCount(level) > static_cast<int>(size)) std::abort();
    return 0;
}
