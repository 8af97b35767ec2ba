// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TComponent;

/// The modal pace dialog "Przyspieszenie": returns the pace marked when it closes (1,
/// 2 or 3), or 0 when none is. `pace` 1 to 3 is marked when it opens.
///
/// While a ScopedDialogAnswerer is installed the dialog is not shown: the request
/// (caption "Przyspieszenie", text "Określ tempo zadania:", flags the current pace) is
/// answered with the pace, and an answer outside 0 to 3 counts as 0.
int ChoosePace(TComponent* owner, int pace);
