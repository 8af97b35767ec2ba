// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TScreen.h"

/// The process-wide application and screen objects of this binary. Plain pointers: a
/// module puts its host's objects here and its own back when it is unloaded. Code of
/// the layer only calls through them and never assumes which binary made them.
extern TApplication* Application;
extern TScreen* Screen;
