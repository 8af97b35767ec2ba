#pragma once

#include "platform/sound/SoundService.h"

#include <cstdint>

/// Plays WAV images through SDL2 audio. The image is decoded and queued at
/// once, so the caller's memory is not read after PlayMemory returns. Without
/// an audio device it falls back to SDL's dummy driver and stays silent.
/// Images with a sample rate outside 4000..384000 Hz are refused (0).
class SdlSoundSink final : public SoundSink {
public:
    SdlSoundSink() = default;
    ~SdlSoundSink() override;
    SdlSoundSink(const SdlSoundSink&) = delete;
    SdlSoundSink& operator=(const SdlSoundSink&) = delete;

    int PlayMemory(const void* data, std::size_t size, unsigned flags) override;
    void Stop() override;
    int PlayFile(const std::string& path, unsigned flags) override;

private:
    bool EnsureAudio();
    bool EnsureDevice(int frequency, std::uint16_t format, std::uint8_t channels);

    bool triedInit_ = false;
    bool audioReady_ = false;
    std::uint32_t device_ = 0;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    std::uint8_t channels_ = 0;
};
