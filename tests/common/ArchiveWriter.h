// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Writes resource archives for tests: entries in the order added, with the
/// type codes chosen, and the damaged forms a reader must survive.
///
/// Layout: count, the entries, any extra directory bytes, then the data of
/// the entries added with Add in the order added.
class ArchiveWriter {
public:
    /// An entry whose `data` is stored after the directory. `name` is taken as
    /// raw bytes (code page 1250 for Polish names).
    ArchiveWriter& Add(const std::string& name, const std::string& data, std::uint32_t type = 255);
    /// An entry with a stated offset and size and no data of its own.
    ArchiveWriter& AddRaw(const std::string& name, std::int32_t offset, std::int32_t size,
                          std::uint32_t type = 255);
    /// Stores `count` in place of the number of entries.
    ArchiveWriter& SetCount(std::int32_t count);
    /// The 4 bytes written before every name (the reader must skip them).
    ArchiveWriter& SetSpare(std::uint32_t spare);
    /// Raw bytes written right after the entries, before the data.
    ArchiveWriter& AppendDirectoryBytes(const std::string& bytes);
    /// Ends the file inside the last entry, right after its name: no zero byte,
    /// no fields, no data.
    ArchiveWriter& CutAfterLastName();
    /// Drops the last `count` bytes of the file.
    ArchiveWriter& TruncateBy(std::size_t count);

    /// Offset at which the data of the entry added `index`-th starts.
    std::int32_t DataOffset(std::size_t index) const;
    std::string Bytes() const;
    /// Writes Bytes() to `path`; false when the file could not be written.
    bool WriteTo(const std::string& path) const;

private:
    struct Item {
        std::string name;
        std::string data;
        std::int32_t offset = 0;
        std::int32_t size = 0;
        std::uint32_t type = 255;
        bool raw = false;
    };

    std::size_t DirectorySize() const;

    std::vector<Item> items_;
    std::string extra_;
    std::int32_t count_ = -1;
    bool countSet_ = false;
    std::uint32_t spare_ = 0xFFFFFFFF;
    bool cutAfterLastName_ = false;
    std::size_t truncateBy_ = 0;
};
