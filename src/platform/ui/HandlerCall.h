// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

class Exception;

/// Runs `call` the way the layer dispatches events: any exception it throws is caught
/// and shown through Application->ShowException, and the event loop goes on.
void RunHandler(const std::function<void()>& call);

/// Shows an exception caught outside an event (the current one inside a catch block).
void ShowCaughtException(const Exception& e);

/// Calls `handler` (when set) with `args` under RunHandler. The handler is copied first,
/// so it may free the control that holds it.
template <class Handler, class... Args> void CallHandler(const Handler& handler, Args&&... args) {
    if (!handler) return;
    Handler copy = handler;
    RunHandler([&] { copy(std::forward<Args>(args)...); });
}
