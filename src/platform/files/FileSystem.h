// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/time/DateTime.h"

#include <optional>
#include <string>

/// File paths are UTF-8, separated by '/'.

/// Folder of the running executable, without a trailing separator.
std::string ProgramFolder();

/// Makes ProgramFolder() answer `folder` for this object's lifetime (tests, and a
/// host whose module lies in another folder than the host itself).
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(std::string folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    std::optional<std::string> previous_;
};

/// Where a test's program folder is kept. A module loaded by a host points its
/// lookups at the host's slot, so a test's folder reaches the module too.
using ProgramFolderSlot = std::optional<std::string>;
ProgramFolderSlot* OwnProgramFolderSlot();
/// Makes ProgramFolder() and ScopedProgramFolder use `slot`; null goes back to this binary's own.
void UseProgramFolderSlot(ProgramFolderSlot* slot);

bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
/// Creates one folder level; false when it could not be made.
bool CreateDir(const std::string& path);
bool DeleteFile(const std::string& path);

/// Appends `bytes` to the file, creating it if needed; false when it could not be written.
bool AppendToFile(const std::string& path, const std::string& bytes);

/// Sets a file's modification time (tests and tools).
bool SetFileModified(const std::string& path, TDateTime modified);
