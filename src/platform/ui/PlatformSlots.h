// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/FileSystem.h"

class Clock;
class SoundSink;

/// Where one binary keeps its test seams: the installed clock, sound sink and
/// program folder. A module that takes over the host's application object
/// points its own lookups at the host's slots, so a clock, sink or folder that
/// the host (or a test) installs reaches the module as well.
struct PlatformSlots {
    Clock** clock = nullptr;
    SoundSink** sound = nullptr;
    ProgramFolderSlot* programFolder = nullptr;
};

/// This binary's own slots.
PlatformSlots OwnPlatformSlots();
/// Makes this binary use `slots`; null members mean this binary's own.
void UsePlatformSlots(const PlatformSlots& slots);
