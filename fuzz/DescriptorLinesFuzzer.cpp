#include "common/FuzzFile.h"

#include "archive/ResDatFile.h"
#include "archive/memistream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("lines");
    file.Write(OneEntryArchive("qel_Tivorn.txt", data, size, 1));
    RESDATFILE archive(file.Path());
    memistream text(archive, "qel_Tivorn.txt");
    if (text.size != static_cast<int>(size)) std::abort();

    // Lines as the content loader reads them: a fixed buffer, over-long lines cut.
    char line[9999];
    size_t consumed = 0;
    while (!text.stream.eof()) {
        text.stream.getline(line, sizeof line);
        consumed += static_cast<size_t>(text.stream.gcount());
        if (text.stream.fail() && !text.stream.eof()) text.stream.clear();
        if (text.stream.bad()) std::abort();
    }
    if (consumed > size) std::abort();
    return 0;
}
