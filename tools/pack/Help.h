// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

/// The tool's own help texts.
class Help {
public:
    /// Every command, its arguments, what it checks, the list columns and the exit codes.
    static std::string Overview();
    /// The help of one command; empty when there is no such command.
    static std::string ForCommand(const std::string& command);
    /// The short usage lines printed with a usage error.
    static std::string Usage();
};
