// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FuzzFile.h"

#include "archive/ResDatFile.h"
#include "platform/sound/SoundService.h"

#include <cstdlib>
#include <cstring>

// A WAV entry as the exercise plays it: looked up in the archive, read into the
// sound buffer and queued on SDL's dummy device through the real sink, then
// replaced by an ordinary sound in the demo content's format (a device change
// whenever the entry's format differs) and stopped.

namespace {

std::string OrdinaryWave() {
    std::string w(44 + 64, '\0');
    auto put = [&](int at, std::uint32_t v, int n) { std::memcpy(&w[at], &v, n); };
    std::memcpy(&w[0], "RIFF", 4);
    put(4, static_cast<std::uint32_t>(w.size() - 8), 4);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, 22050, 4);
    put(28, 44100, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(&w[36], "data", 4);
    put(40, 64, 4);
    return w;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("wave");
    static const FuzzFile ordinary("wave-ordinary");
    static const bool written = [] {
        const std::string w = OrdinaryWave();
        ordinary.Write(OneEntryArchive("_ping_zle.wav", reinterpret_cast<const uint8_t*>(w.data()),
                                       w.size(), 3));
        return true;
    }();
    (void)written;
    file.Write(OneEntryArchive("_ping_dobrze.wav", data, size, 3));
    RESDATFILE archive(file.Path());
    RESDATFILE other(ordinary.Path());
    const int result = archive.PlayWave("_ping_dobrze.wav", SND_ASYNC | SND_NODEFAULT);
    if (result != 0 && result != 1) std::abort();
    if (other.PlayWave("_ping_zle.wav", SND_ASYNC) != 1) std::abort();
    PlaySoundA(nullptr, 0, 0);
    return 0;
}
