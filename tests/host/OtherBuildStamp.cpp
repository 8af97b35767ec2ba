// SPDX-License-Identifier: GPL-3.0-or-later
// The stamp of another build, linked into a copy of the play module: as an object
// of the module it comes before the layer's archive and takes its stamp's place.

#include "platform/ui/BuildStamp.h"

const char* BuildStamp() {
    return "another build";
}
