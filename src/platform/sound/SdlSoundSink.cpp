#include "platform/sound/SdlSoundSink.h"

#include <SDL.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

SdlSoundSink::~SdlSoundSink() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundSink::EnsureAudio() {
    if (triedInit_) return audioReady_;
    triedInit_ = true;
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioReady_ && SDL_GetNumAudioDevices(0) <= 0 && !SDL_getenv("SDL_AUDIODRIVER")) {
        // No device: a silent driver keeps the exercise running unchanged.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!audioReady_) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return audioReady_;
}

bool SdlSoundSink::EnsureDevice(int frequency, std::uint16_t format, std::uint8_t channels) {
    if (device_ && frequency == frequency_ && format == format_ && channels == channels_)
        return true;
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = format;
    want.channels = channels;
    want.samples = 2048;
    // No allowed changes: SDL converts to the hardware format behind the queue.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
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
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wave, &samples, &length)) return 0;
    int result = 0;
    if (EnsureDevice(wave.freq, wave.format, wave.channels)) {
        SDL_ClearQueuedAudio(device_);
        result = SDL_QueueAudio(device_, samples, length) == 0 ? 1 : 0;
        SDL_PauseAudioDevice(device_, 0);
    }
    SDL_FreeWAV(samples);
    if (result && !(flags & SND_ASYNC)) {
        // Synchronous play: wait for the queue to drain, bounded by the sound's length.
        const int bytesPerSecond = wave.freq * wave.channels * (SDL_AUDIO_BITSIZE(wave.format) / 8);
        const auto limit = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(
                               1000 + (bytesPerSecond ? 1000LL * length / bytesPerSecond : 0));
        while (SDL_GetQueuedAudioSize(device_) > 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return result;
}

void SdlSoundSink::Stop() {
    if (device_) SDL_ClearQueuedAudio(device_);
}

int SdlSoundSink::PlayFile(const std::string& path, unsigned flags) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    Stop();
    return PlayMemory(bytes.data(), bytes.size(), flags);
}
