#pragma once

#include "platform/text/AnsiString.h"

/// The state of every setting control on the module's settings panel as one
/// sorted "name=value; " text; empty while the panel does not exist.
AnsiString PanelParamsText();
