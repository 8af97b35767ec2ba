// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ArchiveWriter.h"

#include <algorithm>
#include <fstream>

namespace {
// Low byte first through shifts, whatever the host's byte order: 0x0102 becomes 02 01 00 00.
void PutInt32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
} // namespace

ArchiveWriter& ArchiveWriter::Add(const std::string& name, const std::string& data,
                                  std::uint32_t type) {
    items_.push_back({name, data, 0, static_cast<std::int32_t>(data.size()), type, false});
    return *this;
}

ArchiveWriter& ArchiveWriter::AddRaw(const std::string& name, std::int32_t offset,
                                     std::int32_t size, std::uint32_t type) {
    items_.push_back({name, {}, offset, size, type, true});
    return *this;
}

ArchiveWriter& ArchiveWriter::SetCount(std::int32_t count) {
    count_ = count;
    countSet_ = true;
    return *this;
}

ArchiveWriter& ArchiveWriter::SetSpare(std::uint32_t spare) {
    spare_ = spare;
    return *this;
}

ArchiveWriter& ArchiveWriter::AppendDirectoryBytes(const std::string& bytes) {
    extra_ += bytes;
    return *this;
}

ArchiveWriter& ArchiveWriter::CutAfterLastName() {
    cutAfterLastName_ = true;
    return *this;
}

ArchiveWriter& ArchiveWriter::TruncateBy(std::size_t count) {
    truncateBy_ = count;
    return *this;
}

// Per entry 17 bytes besides the name: 4 spare, 1 zero byte, 12 for offset, size and type. One
// entry with a 14-byte name gives 4 + 14 + 17 = 35.
std::size_t ArchiveWriter::DirectorySize() const {
    std::size_t size = 4;
    for (const Item& item : items_)
        size += item.name.size() + 17;
    return size + extra_.size();
}

// Raw entries store no data, so they move nothing. The result shifts when entries or directory
// bytes are added later, so ask for it last.
std::int32_t ArchiveWriter::DataOffset(std::size_t index) const {
    std::size_t offset = DirectorySize();
    for (std::size_t i = 0; i < index && i < items_.size(); ++i)
        if (!items_[i].raw) offset += items_[i].data.size();
    return static_cast<std::int32_t>(offset);
}

std::string ArchiveWriter::Bytes() const {
    std::string out;
    PutInt32(out, static_cast<std::uint32_t>(countSet_ ? count_ : std::int32_t(items_.size())));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        PutInt32(out, spare_);
        out += item.name;
        if (cutAfterLastName_ && i + 1 == items_.size()) return out;
        out += '\0';
        PutInt32(out, static_cast<std::uint32_t>(item.raw ? item.offset : DataOffset(i)));
        PutInt32(out, static_cast<std::uint32_t>(item.size));
        PutInt32(out, item.type);
    }
    out += extra_;
    for (const Item& item : items_)
        if (!item.raw) out += item.data;
    // The clamp keeps the unsigned subtraction from wrapping: cutting more than there is leaves an
    // empty file.
    out.resize(out.size() - std::min(truncateBy_, out.size()));
    return out;
}

bool ArchiveWriter::WriteTo(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = Bytes();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
