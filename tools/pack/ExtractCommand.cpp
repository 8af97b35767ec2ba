// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/ExtractCommand.h"

#include "archive/RegularFile.h"
#include "archive/ResDatFile.h"
#include "pack/ArchiveShape.h"
#include "pack/EntryName.h"
#include "pack/WriteAll.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <ostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The longest file name the system takes, in bytes.
constexpr std::size_t kNameMax = NAME_MAX;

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
        if (utf8.size() > kNameMax) {
            why = "has a part of " + std::to_string(utf8.size()) +
                  " bytes in UTF-8; a file name holds at most " + std::to_string(kNameMax);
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

/// Why the folders of `parts` cannot be made below `root`: one of them is the
/// file of another entry, or something other than a folder on disk (a file, a
/// symbolic link, which is never followed). Empty when they can be.
std::string FolderProblem(const std::string& root, const std::vector<std::string>& parts,
                          const std::set<std::vector<std::string>>& files) {
    std::vector<std::string> folder;
    std::string shown = root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        folder.push_back(parts[i]);
        shown += "/" + parts[i];
        if (files.count(folder) != 0)
            return "its folder " + shown + " is also a file of the archive";
        struct stat info {};
        if (::lstat(shown.c_str(), &info) != 0) continue;
        if (S_ISLNK(info.st_mode))
            return "its folder " + shown + " is a symbolic link; links are not followed";
        if (!S_ISDIR(info.st_mode)) return "its folder " + shown + " is a file";
    }
    return std::string();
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
    // Not made from the name: the longest names leave no room for more.
    const std::string temporary =
        ".tivorn-pack-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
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
    const std::unique_ptr<RESDATFILE> opened = ArchiveShape::Open(archive_, err);
    if (!opened) return 2;
    RESDATFILE& archive = *opened;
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
    // Every entry's file, to tell one that another entry needs as its folder.
    std::set<std::vector<std::string>> files;
    // Each entry's parts once, with why they are none.
    std::vector<std::pair<std::vector<std::string>, std::string>> split(
        static_cast<std::size_t>(archive.Count()));
    for (int i = 0; i < archive.Count(); ++i) {
        auto& [parts, why] = split[static_cast<std::size_t>(i)];
        parts = Parts(archive.Entry(i).Stored(), why);
        if (!parts.empty()) files.insert(parts);
    }
    for (int i = 0; i < archive.Count(); ++i) {
        const FILEENTRY& e = archive.Entry(i);
        const std::string name = EntryName::Printable(e.Stored());
        const std::string& why = split[static_cast<std::size_t>(i)].second;
        Target t{i, std::move(split[static_cast<std::size_t>(i)].first), folder_};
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
        if (const std::string folder = FolderProblem(folder_, t.parts, files); !folder.empty()) {
            problems.push_back(name + ": " + folder);
            continue;
        }
        struct stat info {};
        if (::lstat(t.shown.c_str(), &info) == 0) {
            if (!force_) {
                problems.push_back(t.shown + " exists; --force replaces it");
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                problems.push_back(t.shown + " is a folder; --force replaces only files");
                continue;
            }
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
