// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the files of TTivornMainForm's state machine share.

#include "platform/text/AnsiString.h"
#include "platform/ui/TPen.h"
#include "platform/ui/TShape.h"

namespace StateMachineParts {

/// What an empty slot shows while analysis marks it wrong.
inline const AnsiString kMissing = "???";

/// A frame shown (or hidden) in `color`; nothing for a frame that does not exist.
inline void ShowFrame(TShape* frame, TColor color) {
    if (frame == nullptr) return;
    frame->Pen()->SetColor(color);
    frame->Show();
}

inline void HideFrame(TShape* frame, TColor color) {
    if (frame == nullptr) return;
    frame->Pen()->SetColor(color);
    frame->Hide();
}

} // namespace StateMachineParts
