// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TComponent.h"
#include "platform/ui/UiTypes.h"

/// The screen object: size of the primary screen and the application-wide cursor.
class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    AnsiString ClassName() const override { return "TScreen"; }

    virtual int Width() const;
    virtual int Height() const;
    TCursor Cursor() const { return cursor_; }
    /// Anything but crDefault overrides every window's cursor (crNone hides the pointer).
    virtual void SetCursor(TCursor cursor);

private:
    TCursor cursor_ = crDefault;
    bool overriding_ = false;
};
