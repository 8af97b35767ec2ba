// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

/// Writes all `size` bytes to `fd`, going on after short writes and signals.
/// On failure returns false and leaves the errno value in `error`.
bool WriteAll(int fd, const void* data, std::size_t size, int& error);
