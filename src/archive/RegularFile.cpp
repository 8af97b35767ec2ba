// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* RegularFile::OpenForReading(const std::string& path, int* error) {
    int ignored = 0;
    int& failure = error ? *error : ignored;
    // O_NONBLOCK: opening a pipe with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        failure = errno;
        return nullptr;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        failure = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        return nullptr;
    }
    // Regular files never block; the flag only matters for what was refused above.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        failure = errno;
        ::close(fd);
    }
    return file;
}

std::string RegularFile::Reason(int error) {
    if (error == ENODEV) return "not a regular file";
    return std::strerror(error);
}
