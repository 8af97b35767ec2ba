// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Forms.h"

namespace {
// Application and Screen start out pointing at this binary's own static objects.
TApplication g_application(nullptr);
TScreen g_screen(nullptr);
} // namespace

TApplication* Application = &g_application;
TScreen* Screen = &g_screen;
