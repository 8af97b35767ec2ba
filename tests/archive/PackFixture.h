#pragma once

#include "archive/ArchiveFixture.h"
#include "common/TestMedia.h"

#include "platform/text/AnsiString.h"

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

/// The entries (stored names) of an archive that check passes: 22 levels of four items,
/// every picture, every sound the exercise plays.
inline std::map<std::string, std::string> CompleteEntries() {
    std::map<std::string, std::string> entries;
    const std::string picture = MakeJpeg(6, 6);
    std::string text;
    for (int n = 1; n <= 22; ++n) {
        text += (n <= 12 ? "POZIOM " : "ZESTAWY ") + std::to_string(n) + "\n";
        for (int i = 0; i < 4; ++i) {
            const std::string word = "w" + std::to_string(n) + "x" + std::to_string(i);
            text +=
                n >= 10 && n <= 12 ? "1 " + word + " ma kota /" + word + "\n" : "1 " + word + "\n";
            entries["fot\\" + word + ".jpg"] = picture;
        }
    }
    entries["qel_Tivorn.txt"] = text;
    for (const char* sound :
         {"_ping_dobrze.wav", "_ping_zle.wav", "proszę poprawić.wav", "prawidłowe wykonanie.wav",
          "minął czas.wav", "Proszę ustawić wyrazy przy właściwych obrazkach.wav"})
        entries[AnsiString::FromUtf8(sound).Bytes()] = MakeWave(20);
    return entries;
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
