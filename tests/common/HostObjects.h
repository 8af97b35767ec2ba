// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Forms.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TScreen.h"

/// A host's application and screen objects, in place of the layer's globals for
/// as long as this lives, as a host has them before it initialises a module; the
/// previous objects come back when it goes.
class HostObjects {
public:
    HostObjects() {
        Application = &application;
        Screen = &screen;
    }
    ~HostObjects() {
        Application = previousApplication_;
        Screen = previousScreen_;
    }
    HostObjects(const HostObjects&) = delete;
    HostObjects& operator=(const HostObjects&) = delete;

    TApplication application{nullptr};
    TScreen screen{nullptr};

private:
    TApplication* previousApplication_ = Application;
    TScreen* previousScreen_ = Screen;
};
