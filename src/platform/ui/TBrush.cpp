// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TBrush.h"

// Holds a fill's colour and style. A real change is stored first and then reported through
// OnChange, so the handler reads the new values.
void TBrush::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    if (OnChange) OnChange();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_) return;
    style_ = style;
    if (OnChange) OnChange();
}

// One OnChange call covers both fields, even when both differ.
void TBrush::Assign(const TBrush& other) {
    if (color_ == other.color_ && style_ == other.style_) return;
    color_ = other.color_;
    style_ = other.style_;
    if (OnChange) OnChange();
}
