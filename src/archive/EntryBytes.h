// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The bytes of one entry of an open archive, read-only and not copied: the
/// file's pages are mapped into memory while the object lives (and read into
/// memory only where the file cannot be mapped). Usable on any thread.
class EntryBytes {
public:
    /// The `size` bytes at `offset` of the file open as `fd`. Ok() is false when
    /// the file no longer holds them all (it may have been cut since it opened).
    EntryBytes(int fd, std::int64_t offset, std::int64_t size);
    ~EntryBytes();
    EntryBytes(const EntryBytes&) = delete;
    EntryBytes& operator=(const EntryBytes&) = delete;

    bool Ok() const { return ok_; }
    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    /// The bytes before `offset` are read: their pages leave this process's
    /// memory (the file keeps them; reading them again maps them again).
    void Passed(std::size_t offset);

private:
    void* map_ = nullptr;
    std::size_t passedPages_ = 0;
    std::size_t mapLength_ = 0;
    std::vector<unsigned char> copy_;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    bool ok_ = false;
};
