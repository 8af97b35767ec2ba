// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/SdlAudio.h"

#include <dlfcn.h>

namespace {

// SDL2's ABI name: the one the development package's link would record.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// Looks up SDL2 functions by name at run time and offers them as one table, complete or not at
// all. Resolve stores one address and tells whether it was found, Load chains these lookups over
// the opened library, and Get runs Load once and hands out the result.
template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool Load(SdlAudio& sdl) {
    // Never closed: SDL's threads and its back-ends' libraries live on.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first miss, leaving later members null, so the table is usable only
    // when this is true.
    return library && Resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
           Resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
           Resolve(library, "SDL_SetHint", sdl.SetHint) &&
           Resolve(library, "SDL_GetNumAudioDevices", sdl.GetNumAudioDevices) &&
           Resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
           Resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
           Resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
           Resolve(library, "SDL_QueueAudio", sdl.QueueAudio) &&
           Resolve(library, "SDL_ClearQueuedAudio", sdl.ClearQueuedAudio) &&
           Resolve(library, "SDL_GetQueuedAudioSize", sdl.GetQueuedAudioSize) &&
           Resolve(library, "SDL_RWFromConstMem", sdl.RWFromConstMem) &&
           Resolve(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) &&
           Resolve(library, "SDL_FreeWAV", sdl.FreeWAV);
}

} // namespace

const SdlAudio* SdlAudio::Get() {
    // The initializer runs once, even with concurrent first callers; a failure is kept as null and
    // not tried again.
    static const SdlAudio* const loaded = [] {
        static SdlAudio sdl{};
        return Load(sdl) ? &sdl : nullptr;
    }();
    return loaded;
}
