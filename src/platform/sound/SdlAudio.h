// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>

/// The SDL2 functions the sound sink calls, from the library loaded when the
/// first sound plays. A training without sound then never maps SDL nor the
/// audio, video and codec libraries it depends on (about 2 MB resident).
struct SdlAudio {
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_GetNumAudioDevices) GetNumAudioDevices;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;

    /// The functions, loaded on the first call and kept; null when SDL2 or one
    /// of them is missing.
    static const SdlAudio* Get();
};
