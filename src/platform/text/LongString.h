// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <cstdint>
#include <memory>

/// A text laid out as the class library's long strings are in memory: a 32-bit
/// reference count, a 32-bit length, the characters and a zero byte. Record
/// fields hand out `Chars()`, which points at the first character (null for the
/// empty text), so a reader may find the length in the four bytes before it.
class LongString {
public:
    LongString() = default;
    explicit LongString(const AnsiString& text) { Assign(text); }
    LongString(const LongString& other) { Assign(other.Text()); }
    LongString& operator=(const LongString& other) {
        if (this != &other) Assign(other.Text());
        return *this;
    }
    LongString(LongString&&) noexcept = default;
    LongString& operator=(LongString&&) noexcept = default;

    void Assign(const AnsiString& text);
    void Clear() { buffer_.reset(); }
    /// First character, or null when the text is empty.
    const char* Chars() const { return buffer_ ? buffer_.get() + kHeader : nullptr; }
    AnsiString Text() const;

    /// Reads a text that a record field points at (null is the empty text).
    static AnsiString FromChars(const char* chars);

private:
    static constexpr std::size_t kHeader = 8;
    std::unique_ptr<char[]> buffer_;
};
