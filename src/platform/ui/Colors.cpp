// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

// Converts between 0x00BBGGRR colour values and Qt colours, resolving system colours through the
// application palette. ColorToQColor does the main work: for a flagged value it asks RoleOf for
// the palette role and group of the index, otherwise it splits the three bytes. IsOpaqueColor and
// ColorToRGB build on it, and QColorToColor goes the other way. Nothing is cached, so a changed
// palette shows at the next call.
QPalette::ColorRole RoleOf(unsigned index, QPalette::ColorGroup& group) {
    group = QPalette::Active;
    switch (index) {
    case 0:
        return QPalette::Mid; // clScrollBar
    case 1:
        return QPalette::Window; // clBackground
    case 2:
        return QPalette::Highlight; // clActiveCaption
    case 3:
        group = QPalette::Inactive;
        return QPalette::Highlight;
    case 4:
        return QPalette::Window; // clMenu
    case 5:
        return QPalette::Base; // clWindow
    case 6:
        return QPalette::Shadow; // clWindowFrame
    case 7:
        return QPalette::WindowText; // clMenuText
    case 8:
        return QPalette::WindowText; // clWindowText
    case 9:
        return QPalette::HighlightedText; // clCaptionText
    case 10:
        return QPalette::Button; // clActiveBorder
    case 11:
        return QPalette::Button; // clInactiveBorder
    case 12:
        return QPalette::Dark; // clAppWorkSpace
    case 13:
        return QPalette::Highlight; // clHighlight
    case 14:
        return QPalette::HighlightedText; // clHighlightText
    case 15:
        return QPalette::Button; // clBtnFace
    case 16:
        return QPalette::Dark; // clBtnShadow
    case 17:
        group = QPalette::Disabled;
        return QPalette::Text; // clGrayText
    case 18:
        return QPalette::ButtonText; // clBtnText
    case 19:
        group = QPalette::Inactive;
        return QPalette::HighlightedText;
    case 20:
        return QPalette::Light; // clBtnHighlight
    case 21:
        return QPalette::Shadow; // cl3DDkShadow
    case 22:
        return QPalette::Midlight; // cl3DLight
    case 23:
        return QPalette::ToolTipText; // clInfoText
    case 24:
        return QPalette::ToolTipBase; // clInfoBk
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor ColorToQColor(TColor color) {
    // Tested first because neither value has the system flag: clNone would otherwise come out as
    // white and clDefault as black.
    if (color == clNone || color == clDefault) return {};
    if (color & kSystemColorFlag) {
        QPalette::ColorGroup group;
        // Only the low byte selects the colour; an index above 24 gets the window background.
        const QPalette::ColorRole role = RoleOf(color & 0xFF, group);
        return QApplication::palette().color(group, role);
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

bool IsOpaqueColor(TColor color) {
    const QColor qt = ColorToQColor(color);
    return qt.isValid() && qt.alpha() == 255;
}

TColor QColorToColor(const QColor& color) {
    // Alpha is dropped. Red 255, green 128, blue 0 gives 0x0080FF.
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
           (static_cast<TColor>(color.blue()) << 16);
}

TColor ColorToRGB(TColor color) {
    if (color & kSystemColorFlag) return QColorToColor(ColorToQColor(color));
    // clNone and clDefault are not special here: they give 0xFFFFFF and 0, so a caller that must
    // tell them apart has to test for them first.
    return color & 0xFFFFFF;
}
