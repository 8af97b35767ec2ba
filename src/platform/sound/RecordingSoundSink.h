// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound/SoundService.h"

#include <string>
#include <vector>

/// A sink for tests: it plays nothing and records every request. A WAV image
/// is accepted when it starts with a RIFF/WAVE header, as a real device would
/// refuse anything else.
class RecordingSoundSink final : public SoundSink {
public:
    struct Call {
        enum Kind { Memory, Stop, File } kind;
        std::vector<unsigned char> bytes; ///< copy of the image for Memory
        const void* data = nullptr;       ///< where the image was, for Memory
        std::string path;                 ///< for File
        unsigned flags = 0;
    };

    int PlayMemory(const void* data, std::size_t size, unsigned flags) override;
    void Stop() override;
    int PlayFile(const std::string& path, unsigned flags) override;

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    /// Whether a sound was started and not stopped since.
    bool Playing() const { return playing_; }
    /// Bytes of the sound playing now (empty when none).
    std::vector<unsigned char> PlayingBytes() const;

private:
    std::vector<Call> calls_;
    bool playing_ = false;
};
