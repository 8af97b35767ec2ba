// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The module-wide globals. The two form pointers are declared with their forms
// (screen/TTivornMainForm.h, settings/TTivornPanelForm.h), as form units do.

class TApplication;
class TScreen;

/// The module's own application object, parked while the host's is in place.
extern TApplication* SavedApplication;
/// The module's own screen object, parked while the host's is in place.
extern TScreen* SavedScreen;
