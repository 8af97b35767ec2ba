// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/RecordingSoundSink.h"

#include <cstring>

namespace {
// Requests are appended to a list, while a flag tells whether the latest memory request or stop
// left a sound playing. A file request is recorded but returns 0 and leaves that flag alone.
bool LooksLikeWave(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    return data && size >= 12 && std::memcmp(p, "RIFF", 4) == 0 &&
           std::memcmp(p + 8, "WAVE", 4) == 0;
}
} // namespace

int RecordingSoundSink::PlayMemory(const void* data, std::size_t size, unsigned flags) {
    Call call{Call::Memory, {}, data, {}, flags};
    if (data)
        call.bytes.assign(static_cast<const unsigned char*>(data),
                          static_cast<const unsigned char*>(data) + size);
    calls_.push_back(std::move(call));
    // A rejected image is still recorded, and it ends the sound that was playing.
    playing_ = LooksLikeWave(data, size);
    return playing_ ? 1 : 0;
}

void RecordingSoundSink::Stop() {
    calls_.push_back({Call::Stop, {}, nullptr, {}, 0});
    playing_ = false;
}

int RecordingSoundSink::PlayFile(const std::string& path, unsigned flags) {
    calls_.push_back({Call::File, {}, nullptr, path, flags});
    return 0;
}

std::vector<unsigned char> RecordingSoundSink::PlayingBytes() const {
    if (!playing_) return {};
    // The newest memory call is the playing one, since a rejected one would have cleared the flag.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->kind == Call::Memory) return it->bytes;
    return {};
}
