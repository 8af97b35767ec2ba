// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/SoundService.h"

#include "platform/sound/SdlSoundSink.h"

namespace {

// Sends each play or stop call to the sink stored in the current slot, or to a shared SDL sink
// while that slot holds null. Scoped installs write through the same slot, so modules that share a
// slot see each other's sink.
SoundSink* g_ownSink = nullptr;
SoundSink** g_slot = &g_ownSink;

SoundSink*& Installed() {
    return *g_slot;
}

SoundSink& DefaultSink() {
    // Built on the first call that finds no installed sink, so a run that always has one creates
    // no SDL sink.
    static SdlSoundSink sink;
    return sink;
}

} // namespace

SoundSink& CurrentSoundSink() {
    return Installed() ? *Installed() : DefaultSink();
}

SoundSink** OwnSoundSinkSlot() {
    return &g_ownSink;
}
void UseSoundSinkSlot(SoundSink** slot) {
    g_slot = slot ? slot : &g_ownSink;
}

ScopedSoundSink::ScopedSoundSink(SoundSink& sink) : previous_(Installed()) {
    Installed() = &sink;
}
ScopedSoundSink::~ScopedSoundSink() {
    // Writes to the slot in use now, so the slot must stay the same during the scope, and nested
    // scopes must end in reverse order.
    Installed() = previous_;
}

int PlaySoundA(const void* sound, std::size_t size, unsigned flags) {
    SoundSink& sink = CurrentSoundSink();
    if (!sound) {
        sink.Stop();
        return 1;
    }
    if (!(flags & SND_MEMORY)) {
        // A name in place of memory is a file path.
        return sink.PlayFile(static_cast<const char*>(sound), flags);
    }
    return sink.PlayMemory(sound, size, flags);
}

int sndPlaySoundA(const char* path, unsigned flags) {
    SoundSink& sink = CurrentSoundSink();
    if (!path) {
        sink.Stop();
        return 1;
    }
    return sink.PlayFile(path, flags);
}
