#include "engine/Log.h"

#include "platform/files/FileSystem.h"
#include "platform/files/LogLocation.h"
#include "platform/time/DateTime.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kKeepDays = 92.0;
constexpr int kNamePrefixLength = 4;

std::string LogRoot() {
    return LogRootFor(ProgramFolder());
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

/// Appends `bytes` in full or not at all; the errno of the failure, or 0.
int AppendWhole(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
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

} // namespace

std::string LogFolder(const AnsiString& name) {
    return LogRoot() + "/" + name.ToUtf8();
}

std::string LogFilePath(const AnsiString& name) {
    return LogFolder(name) + "/" + DateToStr(Date()).ToUtf8() + ".log";
}

void CreateLogFolders(const AnsiString& name) {
    const std::string folder = LogFolder(name);
    // In the user's state folder the levels above the log may not be there yet.
    const std::string root = LogRoot();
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
    const double today = Date().Val;
    for (const FoundFile& file : FindFiles(LogFolder(name), ".log"))
        if (today - file.modified.Val > kKeepDays) DeleteFile(file.path);
}

void WriteLog(const AnsiString& name, const AnsiString& text) {
    const std::string path = LogFilePath(name);
    AnsiString cleaned = text.Replaced("; ", ";");
    // "qel_Tivorn" logs settings named "Tivorn..."; the prefix only adds noise.
    cleaned = cleaned.Replaced(name.SubString(kNamePrefixLength, name.Length()), "", true);
    if (!DirectoryExists(LogFolder(name))) return;

    const AnsiString record = TimeToStr(Time()) + " > " + cleaned + "\n";
    // Text-mode output as the log's readers expect it: every line feed becomes CR LF.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(record.Length()) + 8);
    for (char c : record.Bytes()) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    if (const int error = AppendWhole(path, bytes))
        SayOnce(LogFolder(name), "cannot write the log file " + path + Reason(error));
}
