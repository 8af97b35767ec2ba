// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/BuildStamp.h"

// Alone in its file, the only one compiled with the stamp: a new stamp rebuilds
// nothing else, and a test module can link a stamp of its own in its place.
const char* BuildStamp() {
    return TIVORN_BUILD_STAMP;
}
