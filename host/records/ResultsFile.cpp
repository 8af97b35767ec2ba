// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/ResultsFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Appends lines to a results file with plain system calls and keeps the reason for a failure.
// Append opens the file, notes its size, writes the line in full, cuts it back if the write
// stopped halfway, and closes it. Failures go through Fail, which stores the texts, counts the
// failure and returns false for the caller to pass on.
QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// 0, or the errno value of the write that stopped short.
int WriteWhole(int fd, const char* bytes, std::size_t size, std::size_t& written) {
    written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            // A signal interrupted the call before any byte went out, so the same piece is tried
            // again.
            if (errno == EINTR) continue;
            return errno;
        }
        // Without this, a write that makes no progress would loop forever.
        if (n == 0) return EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

bool ResultsFile::Fail(const QString& reason) {
    reason_ = reason;
    problem_ = QStringLiteral("cannot write results to %1: %2").arg(path_, reason);
    ++failures_;
    return false;
}

bool ResultsFile::Append(const QByteArray& line) {
    const QByteArray native = QFile::encodeName(path_);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(ErrorText(errno));
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const QByteArray bytes = line + '\n';
    std::size_t written = 0;
    int error = WriteWhole(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), written);
    // A part of the line would run into the next record's line.
    if (error != 0 && written > 0 && regular) (void)::ftruncate(fd, info.st_size);
    // Closing can report an error the writes did not; an earlier error is kept as the first cause.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 || Fail(ErrorText(error));
}
