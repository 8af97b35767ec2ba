// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"
#include "settings/LPAR.h"

class TWinControl;

/// Empties `list`, then appends one pair for every setting control under
/// `container`, walking panels and group boxes. Controls match by their exact
/// class name (edits, up-downs, lists, check boxes, radio buttons); hidden and disabled ones count
/// like the others.
void CollectParams(const TWinControl* container, LPAR& list);

/// The state of every setting control on the module's settings panel as one
/// sorted "name=value; " text; empty while the panel does not exist.
AnsiString PanelParamsText();
