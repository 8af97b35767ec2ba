// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// A time limit of the settings that is switched off is kept as this many
/// minutes (23 hours): training time and reaction time alike. Header only, so
/// that the host can say what a stored setting means.
namespace TimeLimits {
inline constexpr int kNoLimitMinutes = 1380;
} // namespace TimeLimits
