// SPDX-License-Identifier: GPL-3.0-or-later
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

/// The entries (stored names) of an archive that check passes without a
/// warning: 22 levels of four items that can share a screen (each with its own
/// associated word), every picture, every sound the exercise plays and every
/// bitmap of the control bar and its clock.
inline std::map<std::string, std::string> CompleteEntries() {
    std::map<std::string, std::string> entries;
    const std::string picture = MakeJpeg(6, 6);
    std::string text;
    for (int n = 1; n <= 22; ++n) {
        text += (n <= 12 ? "POZIOM " : "ZESTAWY ") + std::to_string(n) + "\n";
        for (int i = 0; i < 4; ++i) {
            const std::string word = "w" + std::to_string(n) + "x" + std::to_string(i);
            const std::string other = "s" + std::to_string(i);
            text += n >= 10 && n <= 12 ? "1 " + word + " ma " + other + " /" + word + "\n"
                                       : "1 " + other + " " + word + "\n";
            entries["fot\\" + word + ".jpg"] = picture;
        }
    }
    entries["qel_Tivorn.txt"] = text;
    for (const char* sound :
         {"_ping_dobrze.wav", "_ping_zle.wav", "proszę poprawić.wav", "prawidłowe wykonanie.wav",
          "minął czas.wav", "Proszę ustawić wyrazy przy właściwych obrazkach.wav"})
        entries[AnsiString::FromUtf8(sound).Bytes()] = MakeWave(20);
    const std::string bitmap = MakeBitmap(2, 2);
    entries[AnsiString::FromUtf8("std\\_głośnik.bmp").Bytes()] = bitmap;
    // The clock's key frames per piece, as the clock shows them.
    const std::map<int, std::vector<int>> keys = {{0, {0, 60}},
                                                  {4,
                                                   [] {
                                                       std::vector<int> k;
                                                       for (int f = 0; f <= 16; ++f)
                                                           k.push_back(f);
                                                       k.push_back(60);
                                                       return k;
                                                   }()},
                                                  {5,
                                                   [] {
                                                       std::vector<int> k{0};
                                                       for (int f = 46; f <= 60; ++f)
                                                           k.push_back(f);
                                                       return k;
                                                   }()},
                                                  {6,
                                                   [] {
                                                       std::vector<int> k{0};
                                                       for (int f = 16; f <= 31; ++f)
                                                           k.push_back(f);
                                                       k.push_back(60);
                                                       return k;
                                                   }()},
                                                  {7, [] {
                                                       std::vector<int> k{0};
                                                       for (int f = 31; f <= 49; ++f)
                                                           k.push_back(f);
                                                       for (int f : {51, 56, 60})
                                                           k.push_back(f);
                                                       return k;
                                                   }()}};
    for (int piece = 0; piece < 8; ++piece) {
        const auto it = keys.find(piece);
        for (int key : it != keys.end() ? it->second : std::vector<int>{0}) {
            char name[32];
            std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", piece, key);
            entries[name] = bitmap;
        }
    }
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
