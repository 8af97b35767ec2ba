// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/SdlSoundSink.h"

#include "platform/sound/SdlAudio.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

constexpr int kMinRate = 4000;
constexpr int kMaxRate = 384000;

Uint32 Get32(const std::vector<Uint8>& image, std::size_t at) {
    return Uint32(image[at]) | Uint32(image[at + 1]) << 8 | Uint32(image[at + 2]) << 16 |
           Uint32(image[at + 3]) << 24;
}

void Put32(std::vector<Uint8>& image, std::size_t at, std::size_t value) {
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<Uint8>(value >> (8 * i));
}

/// A copy of the image whose RIFF and chunk sizes end within it. SDL allocates
/// what a chunk claims before reading it, so one damaged size field would ask
/// for gigabytes; cut to what is there, a truncated sound plays what it holds.
std::vector<Uint8> BoundedWave(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const Uint8*>(data);
    std::vector<Uint8> image(bytes, bytes + size);
    if (size < 12) return image;
    if (Get32(image, 4) > size - 8) Put32(image, 4, size - 8);
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::size_t room = size - at - 8;
        const std::size_t length = Get32(image, at + 4);
        if (length > room) {
            Put32(image, at + 4, room);
            break;
        }
        at += 8 + length + (length & 1);
    }
    return image;
}

} // namespace

SdlSoundSink::~SdlSoundSink() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (closer_.joinable()) closer_.join();
    CloseDevice();
    if (audioReady_) sdl_->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundSink::DeviceOpen() const {
    const std::lock_guard lock(mutex_);
    return device_ != 0;
}

bool SdlSoundSink::Playing() const {
    const std::lock_guard lock(mutex_);
    return device_ && sdl_->GetQueuedAudioSize(device_) > 0;
}

void SdlSoundSink::CloseDevice() {
    if (device_) sdl_->CloseAudioDevice(device_);
    device_ = 0;
}

void SdlSoundSink::CloseAt(Clock::time_point when) {
    closeAt_ = when;
    closePending_ = true;
    if (!ownClock_ && !closer_.joinable()) closer_ = std::thread([this] { CloseWhenIdle(); });
    wake_.notify_all();
}

void SdlSoundSink::CloseWhenIdle() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!closePending_) {
            // Nothing to wait for: sleep until the next sound, no periodic wake-up.
            wake_.wait(lock);
            continue;
        }
        if (wake_.wait_until(lock, closeAt_) == std::cv_status::no_timeout) continue;
        if (!quit_) CloseIfDueLocked();
    }
}

void SdlSoundSink::CloseIfDue() {
    const std::lock_guard lock(mutex_);
    CloseIfDueLocked();
}

void SdlSoundSink::CloseIfDueLocked() {
    if (!closePending_ || now_() < closeAt_) return;
    if (device_ && sdl_->GetQueuedAudioSize(device_) > 0) {
        // Later than the sound's length said (a slow device): look again soon.
        closeAt_ = now_() + closeDelay_;
        return;
    }
    closePending_ = false;
    CloseDevice();
}

bool SdlSoundSink::EnsureAudio() {
    if (triedInit_) return audioReady_;
    triedInit_ = true;
    sdl_ = SdlAudio::Get();
    // Without SDL itself the exercise runs on, silent.
    if (!sdl_) return false;
    audioReady_ = sdl_->InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioReady_ && sdl_->GetNumAudioDevices(0) <= 0 && !std::getenv("SDL_AUDIODRIVER")) {
        // No device: a silent driver keeps the exercise running unchanged.
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        sdl_->SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audioReady_ = sdl_->InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!audioReady_) {
        sdl_->SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audioReady_ = sdl_->InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return audioReady_;
}

bool SdlSoundSink::EnsureDevice(int frequency, std::uint16_t format, std::uint8_t channels) {
    if (device_ && frequency == frequency_ && format == format_ && channels == channels_)
        return true;
    CloseDevice();
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = format;
    want.channels = channels;
    want.samples = 2048;
    // No allowed changes: SDL converts to the hardware format behind the queue.
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) return false;
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
    return true;
}

int SdlSoundSink::PlayMemory(const void* data, std::size_t size, unsigned flags) {
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX) || !EnsureAudio())
        return 0;
    SDL_AudioSpec wave{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    const std::vector<Uint8> image = BoundedWave(data, size);
    SDL_RWops* rw = sdl_->RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (!rw || !sdl_->LoadWAV_RW(rw, 1, &wave, &samples, &length)) return 0;
    int result = 0;
    std::unique_lock lock(mutex_);
    // A rate no sound is recorded at is damage; SDL's silent drivers would also
    // sleep a whole buffer at that rate (minutes at 1 Hz) when the device closes.
    const bool playableRate = wave.freq >= kMinRate && wave.freq <= kMaxRate;
    if (playableRate && EnsureDevice(wave.freq, wave.format, wave.channels)) {
        sdl_->ClearQueuedAudio(device_);
        result = sdl_->QueueAudio(device_, samples, length) == 0 ? 1 : 0;
        sdl_->PauseAudioDevice(device_, 0);
    }
    sdl_->FreeWAV(samples);
    if (!result) return 0;
    const int bytesPerSecond = wave.freq * wave.channels * (SDL_AUDIO_BITSIZE(wave.format) / 8);
    const std::chrono::milliseconds lasts(bytesPerSecond ? 1000LL * length / bytesPerSecond : 0);
    CloseAt(now_() + lasts + closeDelay_);
    if (!(flags & SND_ASYNC)) {
        // Synchronous play: wait for the queue to drain, bounded by the sound's length.
        const auto limit = Clock::now() + lasts + std::chrono::milliseconds(1000);
        while (device_ && sdl_->GetQueuedAudioSize(device_) > 0 && Clock::now() < limit) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lock.lock();
        }
    }
    return result;
}

void SdlSoundSink::Stop() {
    const std::lock_guard lock(mutex_);
    if (!device_) return;
    sdl_->ClearQueuedAudio(device_);
    CloseAt(now_() + closeDelay_);
}

int SdlSoundSink::PlayFile(const std::string& path, unsigned flags) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    Stop();
    return PlayMemory(bytes.data(), bytes.size(), flags);
}
