// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/TMemoryStream.h"

#include <algorithm>
#include <cstring>

// Bytes sit in a vector beside a separate read position, which each change here keeps within 0 to
// Size(), so the remainder computed in Read is not negative.
void TMemoryStream::SetSize(std::int64_t size) {
    bytes_.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    position_ = std::min(position_, Size());
}

void TMemoryStream::SetPosition(std::int64_t position) {
    position_ = std::clamp<std::int64_t>(position, 0, Size());
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // With 10 bytes and position 8, a count of 5 copies 2; a negative count copies none.
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, Size() - position_);
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

void TMemoryStream::Clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    position_ = 0;
}
