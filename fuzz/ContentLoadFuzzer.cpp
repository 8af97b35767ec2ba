#include "common/ContentInput.h"

#include "engine/CTivorn.h"
#include "engine/ContentLoader.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "platform/files/FileSystem.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

// The engine's whole content load over a random archive directory and a random
// descriptor: the engine opens the archive beside the program, prepares its log,
// loads the descriptor and checks every picture, as the exercise window does.

namespace {

std::string Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/tivorn-fuzz-content-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static ScopedProgramFolder folder(Folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ContentInput input =
        ContentInput::Parse(std::string(reinterpret_cast<const char*>(data), size));
    {
        std::FILE* f = std::fopen((Folder() + "/" + TivornNames::kArchive).c_str(), "wb");
        if (!f) std::abort();
        const std::string bytes = input.ArchiveBytes();
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
        std::fclose(f);
    }

    const std::string logPath = LogFilePath(TivornNames::kLog);
    DeleteFile(logPath);
    {
        auto engine = std::make_unique<CTivorn>();
        if (engine->archive.Status() != 0) std::abort();
        const int loaded = engine->LoadContent();
        if (loaded != 0 && loaded != 1) std::abort();
        if (input.descriptor == ContentInput::Descriptor::Absent && loaded != 0) std::abort();
        if (input.descriptor == ContentInput::Descriptor::Damaged && loaded != 0) std::abort();
        int items = 0;
        for (int level = 0; level < engine->levels.Count(); ++level)
            items += engine->levels.PairCount(level);
        if (items > input.DescriptorLines()) std::abort();
        const AnsiString missing = MissingPictures(engine->archive, engine->levels);
        if (CountOf(missing.Bytes(), "\nPoziom: ") > items) std::abort();
        engine->CheckResources();
    }
    // Every load leaves exactly one outcome record and one missing-picture record.
    const std::string log = ReadAll(logPath);
    if (CountOf(log, " > Lista brakuj") != 1) std::abort();
    if (CountOf(log, "zasob\xF3w zako\xF1" "czone pomy\x9Clnie.") +
            CountOf(log, "przy \xB3" "adowaniu zasob\xF3w.") !=
        1)
        std::abort();
    return 0;
}
