// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Colors.h"
#include "platform/ui/UiTypes.h"

#include <functional>

/// Fill colour and style of a canvas or shape.
class TBrush {
public:
    TBrush() = default;
    // Not copyable, so a handler stays with the brush it was set on; Assign carries over colour
    // and style only.
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    void Assign(const TBrush& other);

    // Called after a changed value is stored, not when the same value is set again; may be empty.
    std::function<void()> OnChange;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};
