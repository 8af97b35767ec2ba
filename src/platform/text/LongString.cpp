// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/LongString.h"

#include <cstring>

// Packs a text into one heap block of count, length, characters and closing zero, so "abc" takes 8
// + 3 + 1 = 12 bytes, while the empty text owns no block. Reading back trusts the stored length
// rather than the zero byte, so zero bytes inside the text survive.
void LongString::Assign(const AnsiString& text) {
    if (text.IsEmpty()) {
        buffer_.reset();
        return;
    }
    const std::int32_t length = text.Length();
    const std::int32_t refCount = 1;
    buffer_ = std::make_unique<char[]>(kHeader + static_cast<std::size_t>(length) + 1);
    std::memcpy(buffer_.get(), &refCount, 4);
    std::memcpy(buffer_.get() + 4, &length, 4);
    std::memcpy(buffer_.get() + kHeader, text.c_str(), static_cast<std::size_t>(length) + 1);
}

AnsiString LongString::Text() const {
    return FromChars(Chars());
}

AnsiString LongString::FromChars(const char* chars) {
    if (!chars) return AnsiString();
    std::int32_t length = 0;
    // Needs a pointer to characters that follow such a header; a plain C string has no length
    // there.
    std::memcpy(&length, chars - 4, 4);
    return AnsiString(chars, static_cast<std::size_t>(length));
}
