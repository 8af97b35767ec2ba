#include "common/FuzzFile.h"

#include "archive/ResDatFile.h"
#include "platform/sound/SoundService.h"

#include <cstdlib>

// A WAV entry as the exercise plays it: looked up in the archive, read into the
// sound buffer and queued on SDL's dummy device through the real sink.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("wave");
    file.Write(OneEntryArchive("_ping_dobrze.wav", data, size, 3));
    RESDATFILE archive(file.Path());
    const int result = archive.PlayWave("_ping_dobrze.wav", SND_ASYNC | SND_NODEFAULT);
    if (result != 0 && result != 1) std::abort();
    // A second sound replaces the first, as on every feedback step.
    archive.PlayWave("_ping_dobrze.wav", SND_ASYNC);
    PlaySoundA(nullptr, 0, 0);
    return 0;
}
