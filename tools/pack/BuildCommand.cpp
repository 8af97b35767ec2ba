#include "pack/BuildCommand.h"

#include "archive/ResDatFile.h"
#include "engine/ContentLoader.h"
#include "engine/TivornNames.h"
#include "pack/DescriptorSyntax.h"
#include "pack/MediaValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void PutInt32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool ReadFile(const fs::path& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

BuildCommand::BuildCommand(std::string folder, std::string archive)
    : folder_(std::move(folder)), archive_(std::move(archive)) {}

int BuildCommand::Run(std::ostream& out, std::ostream& err) {
    if (!Collect(err)) return 2;
    Validate();
    if (!problems_.empty()) {
        for (const std::string& p : problems_)
            err << p << '\n';
        err << "tivorn-pack: " << problems_.size() << " problem(s); " << archive_
            << " not written\n";
        return 1;
    }
    if (!Write(err)) return 2;
    out << "tivorn-pack: " << sources_.size() << " entries written to " << archive_ << '\n';
    return 0;
}

bool BuildCommand::Collect(std::ostream& err) {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
        err << "tivorn-pack: " << folder_ << " is not a folder\n";
        return false;
    }
    fs::recursive_directory_iterator it(folder_, fs::directory_options::follow_directory_symlink,
                                        ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        Source source;
        source.relative = fs::relative(it->path(), folder_, ec).generic_string();
        if (!ReadFile(it->path(), source.bytes)) {
            err << "tivorn-pack: cannot read " << it->path().string() << '\n';
            return false;
        }
        sources_.push_back(std::move(source));
    }
    if (ec) {
        err << "tivorn-pack: cannot read folder " << folder_ << ": " << ec.message() << '\n';
        return false;
    }
    for (Source& s : sources_) {
        std::string withBackslashes = s.relative;
        std::replace(withBackslashes.begin(), withBackslashes.end(), '/', '\\');
        s.name = AnsiString::FromUtf8(withBackslashes);
        s.key = s.name.LowerCase();
        s.type = RESDATFILE::TypeFromName(s.key);
    }
    // The module's own order, so the output does not depend on the folder listing.
    std::sort(sources_.begin(), sources_.end(), [](const Source& a, const Source& b) {
        return a.key != b.key ? a.key < b.key : a.relative < b.relative;
    });
    return true;
}

void BuildCommand::Validate() {
    std::int64_t directory = 4;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const Source& s = sources_[i];
        const std::string at = s.relative + ": ";
        std::string stored = s.relative;
        std::replace(stored.begin(), stored.end(), '/', '\\');
        if (s.relative.find('\\') != std::string::npos)
            problems_.push_back(at + "a backslash in a file name would read as a folder separator");
        else if (s.name.ToUtf8() != stored)
            problems_.push_back(at + "the name has characters that code page 1250 lacks");
        if (i > 0 && sources_[i - 1].key == s.key)
            problems_.push_back(at + "same name as " + sources_[i - 1].relative +
                                " (names are compared ignoring case)");
        directory += s.name.Length() + 17;
        total += static_cast<std::int64_t>(s.bytes.size());

        if (s.key == AnsiString(TivornNames::kDescriptor).LowerCase()) {
            const std::string text(s.bytes.begin(), s.bytes.end());
            const std::vector<std::string> syntax = DescriptorSyntax::Check(text);
            for (const std::string& p : syntax)
                problems_.push_back(at + p);
            // The module's own parser has the last word.
            std::istringstream lines(text);
            CVektorPoziomow levels;
            if (syntax.empty() && !ParseDescriptor(lines, levels))
                problems_.push_back(at + "the module's content loader refuses it");
        }
        if (const std::string p = MediaValidator::Problem(s.type, s.bytes); !p.empty())
            problems_.push_back(at + p);
    }
    if (directory > RESDATFILE::DirectoryLimit)
        problems_.push_back("the directory takes " + std::to_string(directory) +
                            " bytes; it must fit in the first " +
                            std::to_string(RESDATFILE::DirectoryLimit) + " bytes of the archive");
    if (directory + total > 0x7FFFFFFF)
        problems_.push_back("the archive would exceed 2 GiB; offsets are signed 32-bit");
}

bool BuildCommand::Write(std::ostream& err) const {
    std::string bytes;
    PutInt32(bytes, static_cast<std::uint32_t>(sources_.size()));
    std::uint32_t offset = 4;
    for (const Source& s : sources_)
        offset += static_cast<std::uint32_t>(s.name.Length()) + 17;
    for (const Source& s : sources_) {
        PutInt32(bytes, 0);
        bytes += s.name.Bytes();
        bytes += '\0';
        PutInt32(bytes, offset);
        PutInt32(bytes, static_cast<std::uint32_t>(s.bytes.size()));
        PutInt32(bytes, s.type);
        offset += static_cast<std::uint32_t>(s.bytes.size());
    }
    for (const Source& s : sources_)
        bytes.append(s.bytes.begin(), s.bytes.end());

    // Written beside the target and renamed, so a reader never sees half an archive.
    const fs::path target(archive_);
    const fs::path temporary = fs::path(archive_ + ".part");
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            err << "tivorn-pack: cannot write " << temporary.string() << '\n';
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        err << "tivorn-pack: cannot write " << archive_ << ": " << ec.message() << '\n';
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
