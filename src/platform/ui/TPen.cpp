// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TPen.h"

// Stores the pen's values and calls OnChange, if set, only after a real change. Assign compares
// all three values first, so copying a different pen notifies once, with every value already in
// place.
void TPen::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    if (OnChange) OnChange();
}

void TPen::SetWidth(int width) {
    if (width == width_) return;
    width_ = width;
    if (OnChange) OnChange();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_) return;
    style_ = style;
    if (OnChange) OnChange();
}

void TPen::Assign(const TPen& other) {
    if (color_ == other.color_ && width_ == other.width_ && style_ == other.style_) return;
    color_ = other.color_;
    width_ = other.width_;
    style_ = other.style_;
    if (OnChange) OnChange();
}
