// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

/// Opening files for reading that are certainly regular files: a named pipe,
/// a device or a folder is refused without waiting for a writer or reading
/// from it.
class RegularFile {
public:
    /// Opens `path` (UTF-8) for binary reading. Null when it cannot be opened
    /// or is not a regular file; `error` (when given) then holds the errno
    /// value, ENODEV for something that opened but is not a regular file.
    static std::FILE* OpenForReading(const std::string& path, int* error = nullptr);

    /// The system's reason for `error`, as OpenForReading reports it
    /// ("not a regular file" for ENODEV).
    static std::string Reason(int error);
};
