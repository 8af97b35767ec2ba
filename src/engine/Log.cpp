// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Log.h"

#include "platform/files/FileSystem.h"
#include "platform/files/LogLocation.h"
#include "platform/time/DateTime.h"

#include <QDateTime>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kKeepDays = 92.0;
constexpr int kNamePrefixLength = 4;

std::string LogRoot() {
    return LogRootFor(ProgramFolder());
}

// Today's file of a log folder: the date in the short date format.
std::string TodaysFileName() {
    return DateToStr(Date()).ToUtf8() + ".log";
}

/// One line on standard error the first time a folder's log fails; later
/// failures there stay quiet, so a training does not flood the host's output.
void SayOnce(const std::string& folder, const std::string& problem) {
    static std::set<std::string> said;
    if (!said.insert(folder).second) return;
    std::fprintf(stderr, "qel_Tivorn: %s; the exercise goes on without a log\n", problem.c_str());
}

std::string Reason(int error) {
    return error ? std::string(": ") + std::strerror(error) : std::string();
}

/// The log folder opened for use: -1 when it is missing or not a folder, and
/// when it is a symbolic link (said once), since the log must not write or delete
/// where a link points.
int OpenLogFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) return dir;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        SayOnce(folder, "the log folder " + folder + " is a symbolic link and is not used");
    return -1;
}

/// Appends `bytes` to `name` in `dir` in full or not at all; the errno of the
/// failure, or 0. A link in the file's place is not followed (ELOOP).
int AppendWhole(int dir, const std::string& name, const std::string& bytes) {
    const int fd =
        ::openat(dir, name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno ? errno : EIO;
    struct stat before {};
    int error = ::fstat(fd, &before) == 0 ? 0 : errno;
    std::size_t done = 0;
    while (!error && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = ENOSPC;
    }
    // A record cut by a full disk would glue the next one onto it: take it back.
    if (error && done > 0) (void)::ftruncate(fd, before.st_size);
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

bool IsLogName(const char* name) {
    const std::size_t length = std::strlen(name);
    return length >= 4 && ::strcasecmp(name + length - 4, ".log") == 0;
}

} // namespace

std::string LogFolder(const AnsiString& name) {
    return LogRoot() + "/" + name.ToUtf8();
}

std::string LogFilePath(const AnsiString& name) {
    return LogFolder(name) + "/" + TodaysFileName();
}

void CreateLogFolders(const AnsiString& name) {
    const std::string folder = LogFolder(name);
    // In the user's state folder the levels above the log may not be there yet.
    const std::string root = folder.substr(0, folder.rfind('/'));
    CreateFolderPath(root.substr(0, root.rfind('/')));
    for (const std::string& level : {root, folder}) {
        if (DirectoryExists(level)) continue;
        if (!CreateDir(level)) {
            SayOnce(folder, "cannot create the log folder " + level);
            return;
        }
    }
}

void PurgeOldLogs(const AnsiString& name) {
    const int dir = OpenLogFolder(LogFolder(name));
    if (dir < 0) return;
    DIR* entries = ::fdopendir(dir);
    if (entries == nullptr) {
        ::close(dir);
        return;
    }
    const double today = Date().Val;
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsLogName(entry->d_name)) continue;
        // Only files of the folder itself: a link is neither followed nor removed.
        struct stat st {};
        if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const qint64 ms =
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        const TDateTime modified = TDateTime::FromQDateTime(QDateTime::fromMSecsSinceEpoch(ms));
        if (today - modified.Val > kKeepDays) (void)::unlinkat(dir, entry->d_name, 0);
    }
    ::closedir(entries);
}

void WriteLog(const AnsiString& name, const AnsiString& text) {
    const std::string folder = LogFolder(name);
    const std::string file = TodaysFileName();
    const std::string path = folder + "/" + file;
    AnsiString cleaned = text.Replaced("; ", ";");
    // "qel_Tivorn" logs settings named "Tivorn..."; the prefix only adds noise.
    cleaned = cleaned.Replaced(name.SubString(kNamePrefixLength, name.Length()), "", true);
    const int dir = OpenLogFolder(folder);
    if (dir < 0) return;

    const AnsiString record = TimeToStr(Time()) + " > " + cleaned + "\n";
    // Text-mode output as the log's readers expect it: every line feed becomes CR LF.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(record.Length()) + 8);
    for (char c : record.Bytes()) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    const int error = AppendWhole(dir, file, bytes);
    ::close(dir);
    if (error == ELOOP)
        SayOnce(folder, "the log file " + path + " is a symbolic link and is not written");
    else if (error)
        SayOnce(folder, "cannot write the log file " + path + Reason(error));
}
