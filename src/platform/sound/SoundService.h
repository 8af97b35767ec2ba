// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

/// Flags of the play calls, with the values of the platform they stand in for.
constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_NODEFAULT = 0x0002;
constexpr unsigned SND_MEMORY = 0x0004;

/// Where sounds go. The process has one current sink: SDL2 audio in normal
/// runs, a recording sink in tests.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    /// Starts playing a complete RIFF WAVE image. With SND_ASYNC it returns at
    /// once; the caller keeps `data` alive until it stops the sound or starts
    /// another. Non-zero when the sound plays.
    virtual int PlayMemory(const void* data, std::size_t size, unsigned flags) = 0;
    /// Stops the current sound; afterwards nothing reads the memory it was given.
    virtual void Stop() = 0;
    /// Plays a WAV file by path. Non-zero when the sound plays.
    virtual int PlayFile(const std::string& path, unsigned flags) = 0;
};

/// The current sink (SDL2 audio unless a test installed another).
SoundSink& CurrentSoundSink();

/// Where an installed sink is kept (null: this binary's SDL2 sink). A module
/// loaded by a host points its lookups at the host's slot.
SoundSink** OwnSoundSinkSlot();
/// Makes CurrentSoundSink() and ScopedSoundSink use `slot`; null goes back to this binary's own.
void UseSoundSinkSlot(SoundSink** slot);

/// Installs a sink for this object's lifetime.
class ScopedSoundSink {
public:
    explicit ScopedSoundSink(SoundSink& sink);
    ~ScopedSoundSink();
    ScopedSoundSink(const ScopedSoundSink&) = delete;
    ScopedSoundSink& operator=(const ScopedSoundSink&) = delete;

private:
    SoundSink* previous_;
};

/// The two platform calls the module uses. PlaySoundA(nullptr, 0) stops the
/// current sound; with SND_MEMORY `sound` points at a WAV image of `size` bytes.
int PlaySoundA(const void* sound, std::size_t size, unsigned flags);
int sndPlaySoundA(const char* path, unsigned flags);
