// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/EntryBytes.h"

#include <algorithm>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

EntryBytes::EntryBytes(int fd, std::int64_t offset, std::int64_t size) {
    // A mapping read past the file's end faults: the file must still hold the range.
    struct stat info {};
    if (offset < 0 || size < 0 || fstat(fd, &info) != 0 || info.st_size < offset + size) return;
    size_ = static_cast<std::size_t>(size);
    ok_ = true;
    if (size == 0) return;
    // A small entry is read: mapping and unmapping it costs more than the copy.
    constexpr std::int64_t kMapFrom = 128 * 1024;
    const std::int64_t page = sysconf(_SC_PAGESIZE);
    const std::int64_t start = offset / page * page;
    mapLength_ = static_cast<std::size_t>(offset - start + size);
    void* map = size < kMapFrom ? MAP_FAILED
                                : mmap(nullptr, mapLength_, PROT_READ, MAP_PRIVATE, fd,
                                       static_cast<off_t>(start));
    if (map != MAP_FAILED) {
        map_ = map;
        // Read once from start to end: the kernel may read ahead generously.
        madvise(map_, mapLength_, MADV_SEQUENTIAL);
        data_ = static_cast<const unsigned char*>(map_) + (offset - start);
        return;
    }
    copy_.resize(size_);
    std::size_t got = 0;
    while (got < size_) {
        const ssize_t n = pread(fd, copy_.data() + got, size_ - got,
                                static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n <= 0) {
            ok_ = false;
            return;
        }
        got += static_cast<std::size_t>(n);
    }
    data_ = copy_.data();
}

void EntryBytes::Passed(std::size_t offset) {
    if (map_ == nullptr) return;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t before =
        (static_cast<std::size_t>(data_ - static_cast<unsigned char*>(map_)) +
         std::min(offset, size_)) /
        page * page;
    if (before <= passedPages_) return;
    // Pages of a private file mapping never written to: dropping them loses nothing.
    madvise(static_cast<unsigned char*>(map_) + passedPages_, before - passedPages_, MADV_DONTNEED);
    passedPages_ = before;
}

EntryBytes::~EntryBytes() {
    if (map_ != nullptr) munmap(map_, mapLength_);
}
