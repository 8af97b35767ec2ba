// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/PlatformSlots.h"

#include "platform/sound/SoundService.h"
#include "platform/time/Clock.h"

// Gathers this binary's slot addresses, in the member order of PlatformSlots, and points each
// service's lookup at a given set.
PlatformSlots OwnPlatformSlots() {
    return {OwnClockSlot(), OwnSoundSinkSlot(), OwnProgramFolderSlot()};
}

void UsePlatformSlots(const PlatformSlots& slots) {
    UseClockSlot(slots.clock);
    UseSoundSinkSlot(slots.sound);
    UseProgramFolderSlot(slots.programFolder);
}
