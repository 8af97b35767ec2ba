#pragma once

// The test media live in the test-support library now; this path stays for
// tests that still include it.
#include "common/TestMedia.h"
