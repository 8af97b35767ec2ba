// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/BuildCommand.h"

#include "archive/RegularFile.h"
#include "archive/ResDatFile.h"
#include "engine/TivornNames.h"
#include "pack/ContentCheck.h"
#include "pack/WriteAll.h"
#include "platform/photo/PhotoFit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Packs a folder into one archive: it gathers the files, checks the target, the names and the
// sizes, runs the content check, and then writes the directory followed by the data. Run fixes
// that order. The steps share sources_, which Collect fills and sorts by key and which the lookup,
// the duplicate test and the written order rely on. Findings gather in problems_ and warnings_,
// and nothing is written unless problems_ is empty. Content changed during the check is kept in
// its Source, and Write takes it from there instead of from the file.
constexpr std::int64_t kArchiveLimit = 0x7FFFFFFF; // offsets and sizes are signed 32-bit
// Directory bytes of an entry besides its name: a spare word, the name's zero,
// offset, size and type.
constexpr int kEntryOverhead = 17;

// Puts the lowest byte first whatever the byte order of the host: 0x00000104 is appended as 04 01
// 00 00.
void PutInt32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Reason(int error) {
    return RegularFile::Reason(error);
}

/// Reads a whole file of `expected` bytes; 0 or the errno value (EIO when the
/// file changed its size).
int ReadSource(const fs::path& path, std::uint64_t expected, std::vector<unsigned char>& bytes) {
    int error = 0;
    std::FILE* file = RegularFile::OpenForReading(path.string(), &error);
    if (!file) return error;
    // One byte more than expected lets a file that has grown show itself: with 10 expected the
    // buffer takes 11, and a read of 11 fails the comparison below just as a read of 9 does.
    bytes.resize(static_cast<std::size_t>(expected) + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // EIO stands in when errno is 0, so that a failed read cannot be returned as success.
    error = std::ferror(file) ? (errno ? errno : EIO) : 0;
    std::fclose(file);
    if (error) return error;
    if (got != expected) return EIO;
    bytes.resize(got);
    return 0;
}

// Compares whole folder names, not just characters: /a/bc is not inside /a/b, because the
// character after the prefix is neither a separator nor preceded by one. A folder ending in '/',
// such as the file system root, already includes its separator. The folder itself does not count
// as inside. Both paths must be resolved beforehand, as ".." and links are not followed here.
bool Inside(const fs::path& path, const fs::path& folder) {
    const std::string p = path.string();
    const std::string f = folder.string();
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0 &&
           (f.back() == '/' || p[f.size()] == '/');
}

struct Copied {
    int error = 0;        ///< 0 or the errno value; EIO when the source changed its size
    bool reading = false; ///< the source failed, not the archive
};

// Streams the file in pieces of 64 KiB, so that a large source is not held in memory whole.
Copied CopySource(const fs::path& path, std::uint64_t expected, int fd) {
    int error = 0;
    std::FILE* file = RegularFile::OpenForReading(path.string(), &error);
    if (!file) return {error, true};
    std::vector<char> chunk(1 << 16);
    std::uint64_t copied = 0;
    // The loop goes on when copied equals expected, because only one more read can tell the end of
    // the file from growth. With 100000 expected the reads give 65536, 34464 and then 0. A piece
    // that would pass the expected size is not written, and the count then fails the test after
    // the loop.
    while (copied <= expected) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
        if (n == 0) break;
        copied += n;
        if (copied <= expected && !WriteAll(fd, chunk.data(), n, error)) {
            std::fclose(file);
            return {error, false};
        }
    }
    const bool bad = std::ferror(file);
    std::fclose(file);
    if (bad || copied != expected) return {EIO, true};
    return {};
}

} // namespace

BuildCommand::BuildCommand(std::string folder, std::string archive, int fit)
    : folder_(std::move(folder)), archive_(std::move(archive)), fit_(fit) {}

/// The sources as the content check reads them: named by their files. With a
/// fit side, a picture is fitted when the check first reads it, so that each
/// file is read and decoded once; the check then sees it as it will be stored.
class BuildCommand::Entries : public ContentEntries {
public:
    Entries(BuildCommand& build, std::ostream& out) : build_(build), out_(out) {}
    int Count() const override { return static_cast<int>(build_.sources_.size()); }
    std::uint8_t Type(int index) const override { return At(index).type; }
    std::string Place(int index) const override { return At(index).relative; }
    // A binary search that depends on the order set by Collect; changing a key or the order while
    // an Entries is in use would break it. Of several sources with the same key it gives the
    // first, and -1 when there is none.
    int Find(const AnsiString& name) const override {
        const AnsiString key = name.LowerCase();
        const auto& s = build_.sources_;
        const auto it =
            std::lower_bound(s.begin(), s.end(), key,
                             [](const Source& a, const AnsiString& k) { return a.key < k; });
        return it != s.end() && it->key == key ? static_cast<int>(it - s.begin()) : -1;
    }
    bool Read(int index, std::vector<unsigned char>& bytes, std::string& why) override {
        Source& source = At(index);
        const int error = build_.Load(source, bytes);
        if (error != 0) {
            why = error == EIO ? "it changed while being read" : Reason(error);
            // The content check carries on after a source it cannot read, so the failure is noted
            // here for CheckContent, which ends the build on it.
            if (failed.empty())
                failed = (fs::path(build_.folder_) / source.relative).string() + ": " + why;
            return false;
        }
        // The replaced flag keeps a second read from fitting a picture that is already fitted;
        // Load then returns the stored bytes.
        if (build_.fit_ > 0 && source.type == ResType::Jpeg && !source.replaced) Fit(source, bytes);
        return true;
    }
    /// The first source that could not be read, with the reason.
    std::string failed;

private:
    /// A picture that does not decode stays as it is: the check names it.
    void Fit(Source& source, std::vector<unsigned char>& bytes) {
        // The QByteArray borrows the bytes without copying them, so the vector must stay unchanged
        // until the fitting is over.
        const PhotoFit::Fitted fitted =
            PhotoFit::Fit(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size())),
                          build_.fit_);
        if (fitted.kept || fitted.jpeg.isEmpty()) return;
        out_ << "tivorn-pack: " << source.relative << ": stored upright at " << fitted.size.width()
             << " x " << fitted.size.height() << " pixels\n";
        source.data = fitted.jpeg.toStdString();
        // The size must follow the data, since Write puts it into the directory and derives the
        // offsets of all later entries from it.
        source.size = source.data.size();
        source.replaced = true;
        bytes.assign(source.data.begin(), source.data.end());
    }
    // An index out of range throws; -1 becomes a huge unsigned number and so throws as well.
    Source& At(int index) const { return build_.sources_.at(static_cast<std::size_t>(index)); }
    BuildCommand& build_;
    std::ostream& out_;
};

int BuildCommand::Run(std::ostream& out, std::ostream& err) {
    // CheckTarget compares the archive with the resolved root and the list of sources, so Collect
    // has to come first.
    if (!Collect(err) || !CheckTarget(err)) return 2;
    // Sizes first: nothing is read for an archive that cannot be built.
    if (Validate() && !CheckContent(out, err)) return 2;
    // Findings about names, sizes and content are printed together. When a size limit is broken
    // the content check has not run, and the list holds only what Collect and Validate found.
    for (const std::string& p : problems_)
        err << "problem: " << p << '\n';
    for (const std::string& w : warnings_)
        err << "warning: " << w << '\n';
    if (!problems_.empty()) {
        err << "tivorn-pack: " << problems_.size() << " problem(s); " << archive_
            << " not written\n";
        return 1;
    }
    if (!Write(err)) return 2;
    out << "tivorn-pack: " << sources_.size() << " entries written to " << archive_;
    if (!warnings_.empty()) out << ", " << warnings_.size() << " warning(s)";
    out << '\n';
    return 0;
}

bool BuildCommand::Collect(std::ostream& err) {
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0) {
        err << "tivorn-pack: cannot read folder " << folder_ << ": " << Reason(errno) << '\n';
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        err << "tivorn-pack: " << folder_ << " is not a folder\n";
        return false;
    }
    std::error_code ec;
    // Resolved because Walk and CheckTarget compare other resolved paths with it by their text.
    root_ = fs::canonical(folder_, ec);
    if (ec) {
        err << "tivorn-pack: cannot read folder " << folder_ << ": " << ec.message() << '\n';
        return false;
    }
    // The root opens the chain, so that a link back to it is recognised as a loop.
    std::vector<fs::path> chain{root_};
    Walk(root_, "", chain, err);
    // This entry in problems_ is what stops Run from writing an archive with only part of the
    // files.
    if (full_)
        problems_.push_back(folder_ + ": holds more files than an archive's " +
                            "directory can name; stopped after " + std::to_string(sources_.size()));
    for (Source& s : sources_) {
        // The relative path keeps its '/' for messages and for the test in Validate. For
        // "img/Kot.jpg" the name becomes "img\Kot.jpg" and the key "img\kot.jpg". The type is
        // taken from the key, so the case of the extension makes no difference.
        std::string withBackslashes = s.relative;
        std::replace(withBackslashes.begin(), withBackslashes.end(), '/', '\\');
        s.name = AnsiString::FromUtf8(withBackslashes);
        s.key = s.name.LowerCase();
        s.type = RESDATFILE::TypeFromName(s.key);
    }
    // The module's own order, so the output does not depend on the folder listing.
    std::sort(sources_.begin(), sources_.end(), [](const Source& a, const Source& b) {
        // Names that differ only in case have equal keys and become neighbours, which is where
        // Validate looks for them. The relative path settles their order, so that it is the same
        // on each run.
        return a.key != b.key ? a.key < b.key : a.relative < b.relative;
    });
    return true;
}

// Goes depth first. The chain holds the resolved folders from the root down to the current one, so
// a link to one of those is a loop, while a folder reached by two separate routes is packed once
// under each name. The relative path is empty for the root and ends in '/' for folders below it.
void BuildCommand::Walk(const fs::path& folder, const std::string& relative,
                        std::vector<fs::path>& chain, std::ostream& err) {
    std::error_code ec;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        children.push_back(it->path());
    if (ec) {
        // A folder that cannot be listed is a problem and not a mere note, since the archive would
        // otherwise lack its files.
        problems_.push_back((fs::path(folder_) / relative).string() +
                            ": cannot read folder: " + ec.message());
        return;
    }
    // A folder listing comes in no set order; sorting it gives the notes, and the point where a
    // full walk stops, a fixed order.
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children) {
        if (full_) return;
        const std::string rel = relative + child.filename().string();
        // Looks at the child itself without following a link, so that links can be told apart and
        // resolved first.
        const fs::file_status own = fs::symlink_status(child, ec);
        fs::path target = child;
        if (fs::is_symlink(own)) {
            target = fs::canonical(child, ec);
            if (ec) {
                err << "tivorn-pack: " << rel << ": a symbolic link to nothing; skipped\n";
                continue;
            }
            // Inside is false for the root itself, hence the separate test: a link to the root
            // passes here and is then reported as a loop.
            if (target != root_ && !Inside(target, root_)) {
                err << "tivorn-pack: " << rel << ": a symbolic link out of the folder; skipped\n";
                continue;
            }
        }
        const fs::file_status status = fs::status(target, ec);
        if (fs::is_directory(status)) {
            if (std::find(chain.begin(), chain.end(), target) != chain.end()) {
                err << "tivorn-pack: " << rel << ": a symbolic link into a loop; skipped\n";
                continue;
            }
            chain.push_back(target);
            Walk(target, rel + "/", chain, err);
            chain.pop_back();
        } else if (fs::is_regular_file(status)) {
            // The file is read from its resolved path but named by the route taken, so a linked
            // file is stored under the name of the link.
            AddFile(target, rel, err);
        } else {
            err << "tivorn-pack: " << rel << ": not a regular file; skipped\n";
        }
    }
}

void BuildCommand::AddFile(const fs::path& path, const std::string& relative, std::ostream& err) {
    // The extension comes from the name the entry will get, not from the target of a link.
    std::string extension = fs::path(relative).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".dat") {
        err << "tivorn-pack: " << relative << ": left out: a .dat file is an archive\n";
        return;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        problems_.push_back(relative + ": " + Reason(errno));
        return;
    }
    Source source;
    source.path = path;
    source.relative = relative;
    // Later reads are held to this size; a file that grows or shrinks afterwards makes the build
    // fail instead of shifting the offsets.
    source.size = static_cast<std::uint64_t>(info.st_size);
    // Device and inode identify the file whatever path leads to it, which CheckTarget needs.
    source.device = info.st_dev;
    source.inode = info.st_ino;
    sources_.push_back(std::move(source));
    // Every entry takes at least kEntryOverhead bytes of directory; beyond that
    // the archive cannot be built, so there is no use in walking on.
    full_ = sources_.size() * kEntryOverhead > static_cast<std::size_t>(RESDATFILE::DirectoryLimit);
}

bool BuildCommand::CheckTarget(std::ostream& err) const {
    const fs::path target(archive_);
    // A path such as "out/" has an empty file name and is refused here like a folder.
    if (target.filename().empty() || target.filename() == "." || target.filename() == "..") {
        err << "tivorn-pack: cannot write " << archive_ << ": " << Reason(EISDIR) << '\n';
        return false;
    }
    std::error_code ec;
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Only the parent is resolved, because the archive itself need not exist yet. The file name is
    // then added to it for the test against the root.
    const fs::path where = fs::canonical(parent, ec);
    if (ec) {
        err << "tivorn-pack: cannot write " << archive_ << ": " << ec.message() << '\n';
        return false;
    }
    if (Inside(where / target.filename(), root_)) {
        err << "tivorn-pack: " << archive_ << " lies inside the source folder " << folder_
            << "; it would be packed into itself\n";
        return false;
    }
    struct stat info {};
    // A failed stat is no error at this point, as the archive is usually new. When it exists,
    // comparing device and inode also finds a source that is reached through a hard or symbolic
    // link.
    if (::stat(archive_.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            err << "tivorn-pack: cannot write " << archive_ << ": " << Reason(EISDIR) << '\n';
            return false;
        }
        for (const Source& s : sources_)
            if (s.device == info.st_dev && s.inode == info.st_ino) {
                err << "tivorn-pack: " << archive_ << " is the source " << s.relative << '\n';
                return false;
            }
    }
    return true;
}

bool BuildCommand::Validate() {
    // Starts with the four bytes of the entry count.
    std::int64_t directory = 4;
    std::int64_t total = 0;
    bool limits = true;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const Source& s = sources_[i];
        const std::string at = s.relative + ": ";
        // This is what the stored name should read as. A character that the code page lacks does
        // not survive the conversion, so the name turned back into UTF-8 differs from this text.
        std::string stored = s.relative;
        std::replace(stored.begin(), stored.end(), '/', '\\');
        if (s.relative.find('\\') != std::string::npos)
            problems_.push_back(at + "a backslash in a file name would read as a folder separator");
        else if (s.name.ToUtf8() != stored)
            problems_.push_back(at + "the name has characters that code page 1250 lacks");
        // Looking at the neighbour is enough because the list is sorted by key; three equal names
        // give two problems.
        if (i > 0 && sources_[i - 1].key == s.key)
            problems_.push_back(at + "same name as " + sources_[i - 1].relative +
                                " (names are compared ignoring case)");
        if (s.size > static_cast<std::uint64_t>(kArchiveLimit)) {
            problems_.push_back(at + std::to_string(s.size) + " bytes; an entry holds at most " +
                                std::to_string(kArchiveLimit));
            limits = false;
        }
        // A name of 7 bytes takes 24: the spare word 4, the name 7, its zero 1, and offset, size
        // and type 4 each.
        directory += s.name.Length() + kEntryOverhead;
        // The cap keeps an extreme size from turning negative in the signed sum; such a file has
        // been reported above.
        total += static_cast<std::int64_t>(std::min<std::uint64_t>(s.size, kArchiveLimit));
    }
    if (directory > RESDATFILE::DirectoryLimit) {
        problems_.push_back("the directory takes " + std::to_string(directory) +
                            " bytes; it must fit in the first " +
                            std::to_string(RESDATFILE::DirectoryLimit) + " bytes of the archive");
        limits = false;
    }
    if (directory + total > kArchiveLimit) {
        problems_.push_back("the archive would take " + std::to_string(directory + total) +
                            " bytes; offsets are signed 32-bit, at most " +
                            std::to_string(kArchiveLimit));
        limits = false;
    }
    // Problems with names leave the result true, so that the content check still runs and its
    // findings appear in the same report. A walk cut short gives false, because the list of
    // sources is incomplete.
    return limits && !full_;
}

int BuildCommand::Load(const Source& source, std::vector<unsigned char>& bytes) const {
    if (source.replaced) {
        bytes.assign(source.data.begin(), source.data.end());
        return 0;
    }
    return ReadSource(source.path, source.size, bytes);
}

bool BuildCommand::CheckContent(std::ostream& out, std::ostream& err) {
    Entries entries(*this, out);
    ContentCheck::Verdict verdict = ContentCheck::Run(entries, true);
    for (const ContentCheck::Finding& f : verdict.problems)
        problems_.push_back(f.place + ": " + f.text);
    for (const ContentCheck::Finding& f : verdict.warnings)
        warnings_.push_back(f.place + ": " + f.text);
    if (verdict.convertedDescriptor) {
        // The index cannot be -1 here: a converted descriptor exists only when the check found the
        // entry through this same lookup.
        const int index = entries.Find(AnsiString(TivornNames::kDescriptor));
        Source& s = sources_[static_cast<std::size_t>(index)];
        out << "tivorn-pack: " << s.relative << ": UTF-8, stored in code page 1250\n";
        s.data = std::move(*verdict.convertedDescriptor);
        s.size = s.data.size();
        s.replaced = true;
    }
    // An unreadable source outranks the findings: Run then returns 2 without printing them.
    if (entries.failed.empty()) return true;
    err << "tivorn-pack: cannot read " << entries.failed << '\n';
    return false;
}

bool BuildCommand::Write(std::ostream& err) const {
    std::string directory;
    PutInt32(directory, static_cast<std::uint32_t>(sources_.size()));
    // Data follows the whole directory, so the directory's length must be known before the first
    // offset is written. Two names of 5 and 7 bytes give 4 + 22 + 24 = 50 as the offset of the
    // first entry.
    std::uint32_t offset = 4;
    for (const Source& s : sources_)
        offset += static_cast<std::uint32_t>(s.name.Length() + kEntryOverhead);
    for (const Source& s : sources_) {
        PutInt32(directory, 0);
        directory += s.name.Bytes();
        directory += '\0';
        PutInt32(directory, offset);
        PutInt32(directory, static_cast<std::uint32_t>(s.size));
        PutInt32(directory, s.type);
        // An empty source adds nothing, so the entry after it gets the same offset.
        offset += static_cast<std::uint32_t>(s.size);
    }

    // A new file beside the target, renamed over it at the end: a reader never
    // sees half an archive, and no file but the target is ever replaced.
    const fs::path target(archive_);
    // The temporary file has to be in the target's own folder, since rename does not work across
    // file systems.
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (parent / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp overwrites the six X characters in place, so temporary holds the real name from here
    // on.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        err << "tivorn-pack: cannot write " << archive_ << ": " << Reason(errno) << '\n';
        return false;
    }
    // The mask can only be read by setting it, so it is put back at once. mkstemp creates a file
    // that only its owner can use; with a mask of 022 the fchmod below makes it 0644, as for an
    // ordinary new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int error = 0;
    std::string failedSource;
    // Here and below, the comma expression saves errno and yields false; once ok is false, the
    // remaining steps are skipped.
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 || (error = errno, false);
    ok = ok && WriteAll(fd, directory.data(), directory.size(), error);
    // The data must follow in the order and with the exact sizes the directory was built from, or
    // every later offset would be wrong.
    for (std::size_t i = 0; ok && i < sources_.size(); ++i) {
        if (sources_[i].replaced) {
            ok = WriteAll(fd, sources_[i].data.data(), sources_[i].data.size(), error);
            continue;
        }
        const Copied copied = CopySource(sources_[i].path, sources_[i].size, fd);
        error = copied.error;
        ok = error == 0;
        if (!ok && copied.reading)
            failedSource = (fs::path(folder_) / sources_[i].relative).string();
    }
    // The data is forced to disk before the rename, so that a crash does not leave the archive's
    // name on unwritten content.
    ok = ok && (::fsync(fd) == 0 || (error = errno, false));
    // The descriptor is closed even after a failure. A failed close counts as a write error, but
    // does not hide an earlier one.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    ok = ok && (::rename(temporary.c_str(), archive_.c_str()) == 0 || (error = errno, false));
    if (!ok) {
        ::unlink(temporary.c_str());
        if (!failedSource.empty())
            err << "tivorn-pack: cannot read " << failedSource << ": "
                << (error == EIO ? "it changed while being read" : Reason(error)) << "; "
                << archive_ << " not written\n";
        else
            err << "tivorn-pack: cannot write " << archive_ << ": " << Reason(error) << '\n';
        return false;
    }
    return true;
}
