// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Colors.h"

/// The colours of the exercise window, in one place so that the frames the
/// screens draw and the marks the verdicts test agree.
namespace WindowColors {
inline constexpr TColor kBackground = 0xA4D27D;
inline constexpr TColor kTileFace = 0xF1FDFE;
/// Tile outlines and the backdrop behind the pictures.
inline constexpr TColor kDarkGreen = 0x008000;
/// The selected tile's frame, and the big frame while a screen takes answers.
inline constexpr TColor kSelected = 0x03E9FC;
/// A right answer's frame.
inline constexpr TColor kCorrect = 0x2FB359;
/// A wrong answer's frame.
inline constexpr TColor kWrong = 0x0000FF;
/// The side markers at design time; the layout gives them the column's colour.
inline constexpr TColor kMarkerDesign = 0xF0CAA6;
} // namespace WindowColors
