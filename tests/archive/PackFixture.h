#pragma once

#include "archive/ArchiveFixture.h"

#include "platform/text/AnsiString.h"

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

/// What one run of the tivorn-pack program gave.
struct PackRun {
    int exitCode = -1; ///< -1 when it did not exit normally
    std::string out;
    std::string err;
};

/// Runs tivorn-pack with `arguments`; `inChild` runs in the child before the
/// program starts (limits for the write tests).
inline PackRun Pack(const QStringList& arguments, std::function<void()> inChild = {}) {
    QProcess process;
    if (inChild) process.setChildProcessModifier(inChild);
    process.start(TIVORN_PACK_PATH, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

inline QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

/// Archives and a source folder "src" in a fresh temporary folder.
class PackFixture : public ArchiveFixture {
protected:
    /// Writes `bytes` to `relative` (UTF-8, '/') below the source folder.
    void Put(const std::string& relative, const std::string& bytes) {
        const std::filesystem::path path =
            std::filesystem::path(Path("src")) / std::filesystem::u8path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    static std::string Cp(const char* utf8) { return AnsiString::FromUtf8(utf8).Bytes(); }
};
