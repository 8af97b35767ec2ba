#include "pack/ExtractCommand.h"

#include "archive/RegularFile.h"
#include "archive/ResDatFile.h"
#include "pack/ArchiveShape.h"
#include "pack/EntryName.h"
#include "pack/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Target {
    int index = 0;
    std::vector<std::string> parts; ///< UTF-8 folder names, then the file name
    std::string shown;              ///< DIR/parts..., for messages
};

/// Splits a stored name at '\' into UTF-8 parts; empty with `why` set when
/// the name cannot be written back under DIR as the same name.
std::vector<std::string> Parts(const AnsiString& stored, std::string& why) {
    std::vector<std::string> parts;
    const std::string& bytes = stored.Bytes();
    if (bytes.empty() || bytes.front() == '\\') {
        why = "would leave the folder (an absolute name)";
        return {};
    }
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = std::min(bytes.find('\\', pos), bytes.size());
        const std::string part = bytes.substr(pos, end - pos);
        if (part == "..") {
            why = "would leave the folder (a \"..\" part)";
            return {};
        }
        if (part.empty() || part == ".") {
            why = "has an empty or \".\" part; no file has that name";
            return {};
        }
        if (part.find('/') != std::string::npos) {
            why = "holds a '/'; no file has that name";
            return {};
        }
        const std::string utf8 = AnsiString(part).ToUtf8();
        if (AnsiString::FromUtf8(utf8).Bytes() != part) {
            why = "holds bytes that code page 1250 leaves undefined";
            return {};
        }
        parts.push_back(utf8);
        if (end == bytes.size()) break;
        pos = end + 1;
    }
    return parts;
}

std::string Reason(int error) {
    return RegularFile::Reason(error);
}

/// The folder for `parts` below `root` without following a symbolic link,
/// made where missing; -1 with errno set on failure.
int OpenFolder(int root, const std::vector<std::string>& parts) {
    int fd = ::dup(root);
    for (std::size_t i = 0; fd >= 0 && i + 1 < parts.size(); ++i) {
        if (::mkdirat(fd, parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        const int next =
            ::openat(fd, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(fd);
        errno = error;
        fd = next;
    }
    return fd;
}

/// Writes `bytes` as `name` in `folder`: a new file, or with `replace` a new
/// file renamed over the old one. 0 or the errno value.
int WriteFile(int folder, const std::string& name, const std::vector<unsigned char>& bytes,
              bool replace) {
    static int serial = 0;
    const std::string temporary =
        "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(++serial);
    const std::string& created = replace ? temporary : name;
    const int fd = ::openat(folder, created.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = 0;
    WriteAll(fd, bytes.data(), bytes.size(), error);
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && replace && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        error = errno;
    if (error) ::unlinkat(folder, created.c_str(), 0);
    return error;
}

} // namespace

ExtractCommand::ExtractCommand(std::string archive, std::string folder, bool force)
    : archive_(std::move(archive)), folder_(std::move(folder)), force_(force) {}

int ExtractCommand::Run(std::ostream& out, std::ostream& err) const {
    RESDATFILE archive(archive_);
    if (archive.Status() != 0) {
        err << "tivorn-pack: cannot open archive " << archive_ << ": "
            << Reason(archive.OpenError()) << '\n';
        return 2;
    }
    if (const std::string problem = ArchiveShape::Problem(archive); !problem.empty()) {
        err << "tivorn-pack: " << archive_ << " is not an archive: " << problem << '\n';
        return 2;
    }
    if (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) {
        err << "tivorn-pack: cannot make folder " << folder_ << ": " << Reason(errno) << '\n';
        return 2;
    }
    const int root = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        err << "tivorn-pack: cannot write into " << folder_ << ": " << Reason(errno) << '\n';
        return 2;
    }

    // Everything is checked first, so a refused entry leaves DIR as it was.
    std::vector<Target> targets;
    std::vector<std::string> problems;
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        const std::string name = EntryName::Printable(e.Stored());
        std::string why;
        Target t{i, Parts(e.Stored(), why), folder_};
        for (const std::string& part : t.parts)
            t.shown += "/" + part;
        if (t.parts.empty()) {
            problems.push_back(name + ": " + why);
            continue;
        }
        if (!archive.Usable(i)) {
            problems.push_back(name + ": its data lies outside the archive");
            continue;
        }
        if (!seen.insert(t.parts).second) {
            problems.push_back(name + ": a second entry of that name");
            continue;
        }
        struct stat info {};
        if (!force_ && ::lstat(t.shown.c_str(), &info) == 0) {
            problems.push_back(t.shown + " exists; --force replaces it");
            continue;
        }
        targets.push_back(std::move(t));
    }
    if (!problems.empty()) {
        ::close(root);
        for (const std::string& p : problems)
            err << p << '\n';
        err << "tivorn-pack: " << problems.size() << " problem(s); nothing extracted\n";
        return 1;
    }

    for (const Target& t : targets) {
        std::vector<unsigned char> bytes;
        if (!archive.ReadEntry(t.index, bytes)) {
            err << "tivorn-pack: cannot read " << archive_ << ": entry "
                << EntryName::Printable(archive.Entry(t.index).Stored()) << " is cut short\n";
            ::close(root);
            return 2;
        }
        const int folder = OpenFolder(root, t.parts);
        const int error = folder < 0 ? errno : WriteFile(folder, t.parts.back(), bytes, force_);
        if (folder >= 0) ::close(folder);
        if (error) {
            err << "tivorn-pack: cannot write " << t.shown << ": " << Reason(error);
            if (error == ELOOP || error == ENOTDIR)
                err << " (a folder on the way is a file or a symbolic link; links are not "
                       "followed)";
            err << '\n';
            ::close(root);
            return 2;
        }
    }
    ::close(root);
    out << "tivorn-pack: " << targets.size() << " entries extracted to " << folder_ << '\n';
    return 0;
}
