// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sound/SoundService.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

struct SdlAudio;

/// Plays WAV images through SDL2 audio. The image is decoded and queued at
/// once, so the caller's memory is not read after PlayMemory returns. Without
/// an audio device it falls back to SDL's dummy driver and stays silent.
/// Images with a sample rate outside 4000..384000 Hz are refused (0). SDL is
/// loaded with the first sound; without it nothing plays (0).
/// The device is closed a little after the last sound ends: an open SDL device
/// wakes its audio thread every buffer even when it plays nothing.
class SdlSoundSink final : public SoundSink {
public:
    using Clock = std::chrono::steady_clock;
    /// Where a sink on a clock of its owner's reads the time.
    using Now = std::function<Clock::time_point()>;

    /// How long the device stays open after the queued sound should have ended.
    static constexpr std::chrono::milliseconds kCloseDelay{1000};

    /// On the steady clock: a thread of its own closes the device when it is due.
    explicit SdlSoundSink(std::chrono::milliseconds closeDelay = kCloseDelay)
        : closeDelay_(closeDelay), now_(Clock::now) {}
    /// On the owner's clock `now`: no thread; the owner calls CloseIfDue after
    /// moving its clock.
    SdlSoundSink(std::chrono::milliseconds closeDelay, Now now)
        : closeDelay_(closeDelay), now_(std::move(now)), ownClock_(true) {}
    ~SdlSoundSink() override;
    SdlSoundSink(const SdlSoundSink&) = delete;
    SdlSoundSink& operator=(const SdlSoundSink&) = delete;

    int PlayMemory(const void* data, std::size_t size, unsigned flags) override;
    void Stop() override;
    int PlayFile(const std::string& path, unsigned flags) override;

    /// Whether an SDL audio device is open now.
    bool DeviceOpen() const;
    /// Whether the device still holds queued sound to play.
    bool Playing() const;
    /// Closes the device when its time has come by the sink's clock and it has
    /// played everything; while it still plays, looks again a close delay later.
    void CloseIfDue();

private:
    bool EnsureAudio();
    bool EnsureDevice(int frequency, std::uint16_t format, std::uint8_t channels);
    void CloseDevice();
    /// Asks the closer thread to close the device at `when` when nothing plays then.
    void CloseAt(Clock::time_point when);
    void CloseWhenIdle();
    void CloseIfDueLocked();

    const std::chrono::milliseconds closeDelay_;
    const Now now_;
    const bool ownClock_ = false; // the owner's clock: no closer thread
    mutable std::mutex mutex_;    // guards the device, from the caller's thread and the closer
    std::condition_variable wake_;
    std::thread closer_;
    bool quit_ = false;
    bool closePending_ = false;
    Clock::time_point closeAt_{};

    const SdlAudio* sdl_ = nullptr; // set by the first sound, kept
    bool triedInit_ = false;
    bool audioReady_ = false;
    std::uint32_t device_ = 0;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    std::uint8_t channels_ = 0;
};
