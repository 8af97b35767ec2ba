// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ContentInput.h"

#include "engine/CTivorn.h"
#include "engine/ContentLoader.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "platform/files/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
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

/// How many records of the log begin with `head`. A record starts a line with
/// "HH:MM:SS > "; the missing-picture lines that follow it (and the names in
/// them, which come from the descriptor) are not records.
int RecordsStartingWith(const std::string& log, const std::string& head) {
    int n = 0;
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        const std::string line = log.substr(at, end - at);
        at = end + 1;
        if (line.size() < 11 || line[2] != ':' || line[5] != ':' || line.compare(8, 3, " > ") != 0)
            continue;
        if (line.compare(11, head.size(), head) == 0) ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static ScopedProgramFolder folder(Folder());
    std::atexit([] { QDir(QString::fromStdString(Folder())).removeRecursively(); });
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
    const int outcomes = RecordsStartingWith(log, "\xA3"
                                                  "adowanie zasob\xF3w zako\xF1"
                                                  "czone pomy\x9Clnie.\r") +
                         RecordsStartingWith(log, "Wyst\xB9pi\xB3 b\xB3\xB9"
                                                  "d przy \xB3"
                                                  "adowaniu zasob\xF3w.\r");
    if (RecordsStartingWith(log, "Lista brakuj\xB9"
                                 "cych zasob\xF3w:") != 1 ||
        outcomes != 1) {
        std::fprintf(stderr, "ContentLoadFuzzer: unexpected log:\n%s\n", log.c_str());
        std::abort();
    }
    return 0;
}
