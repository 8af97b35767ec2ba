// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Colors.h"
#include "platform/ui/UiTypes.h"

#include <functional>

/// Outline colour, width and style of a canvas or shape.
class TPen {
public:
    TPen() = default;
    // Assign copies the values instead and leaves OnChange alone, so each pen keeps its own
    // listener.
    TPen(const TPen&) = delete;
    TPen& operator=(const TPen&) = delete;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    void Assign(const TPen& other);

    // May be empty. Runs after the new value is stored, so the handler reads the current state.
    std::function<void()> OnChange;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};
