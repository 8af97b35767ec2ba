// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace {

// The program folder comes from an optional override held in a slot, or else from the path of the
// running executable. The slot is reached through a pointer, so a module and its host can share
// one override, and the scoped object writes whichever slot is current. The other functions are
// thin file operations that answer with a bool.
ProgramFolderSlot g_ownFolder;
ProgramFolderSlot* g_slot = &g_ownFolder;

ProgramFolderSlot& Override() {
    return *g_slot;
}

QString Q(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace

std::string ProgramFolder() {
    if (Override()) return *Override();
    char buffer[4096];
    // readlink adds no terminating zero, so the returned length bounds the string.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string exe(buffer, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    // "/opt/app/run" gives "/opt/app"; "/run" gives an empty string, so that appending "/Log"
    // still makes an absolute path.
    return slash == std::string::npos || slash == 0 ? (slash == 0 ? "" : ".")
                                                    : exe.substr(0, slash);
}

ProgramFolderSlot* OwnProgramFolderSlot() {
    return &g_ownFolder;
}
void UseProgramFolderSlot(ProgramFolderSlot* slot) {
    g_slot = slot ? slot : &g_ownFolder;
}

ScopedProgramFolder::ScopedProgramFolder(std::string folder) : previous_(Override()) {
    Override() = std::move(folder);
}

ScopedProgramFolder::~ScopedProgramFolder() {
    // Writes to the slot current now, so the slot must not be switched during the object's
    // lifetime.
    Override() = previous_;
}

bool DirectoryExists(const std::string& path) {
    return QFileInfo(Q(path)).isDir();
}

bool FileExists(const std::string& path) {
    return QFileInfo(Q(path)).isFile();
}

bool CreateDir(const std::string& path) {
    return QDir().mkdir(Q(path));
}

bool DeleteFile(const std::string& path) {
    return QFile::remove(Q(path));
}

bool AppendToFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its flush can fail
    // too.
    return std::fclose(f) == 0 && ok;
}

bool SetFileModified(const std::string& path, TDateTime modified) {
    QFile file(Q(path));
    if (!file.open(QIODevice::ReadWrite)) return false;
    return file.setFileTime(TDateTime::ToQDateTime(modified), QFileDevice::FileModificationTime);
}
