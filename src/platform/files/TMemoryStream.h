// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A growable block of bytes with a read position, as the class library's
/// memory stream: sized first, filled through Memory(), then read.
class TMemoryStream {
public:
    TMemoryStream() = default;
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;

    /// Keeps the bytes that fit, adds zero bytes (a negative size is 0), and
    /// brings the position back inside.
    void SetSize(std::int64_t size);
    std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
    unsigned char* Memory() { return bytes_.data(); }
    const unsigned char* Memory() const { return bytes_.data(); }

    std::int64_t Position() const { return position_; }
    /// Clamped to 0 .. Size().
    void SetPosition(std::int64_t position);
    /// Copies up to `count` bytes from the position on; returns how many.
    std::int64_t Read(void* buffer, std::int64_t count);
    /// Size and position 0, the memory given back.
    void Clear();

private:
    std::vector<unsigned char> bytes_;
    std::int64_t position_ = 0;
};
