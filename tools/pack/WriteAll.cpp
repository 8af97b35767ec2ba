// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/WriteAll.h"

#include <cerrno>
#include <unistd.h>

// Loops over write until no bytes remain; a zero size makes no call, and success leaves error
// untouched.
bool WriteAll(int fd, const void* data, std::size_t size, int& error) {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, next, size);
        if (n < 0) {
            // Interrupted before any byte was written, so the same range is retried.
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        next += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
