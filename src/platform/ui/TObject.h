// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

/// Root of the component classes; what event handlers receive as their sender.
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    /// The exact class-library name of the most derived class ("TPanel", "TCheckBox", ...).
    virtual AnsiString ClassName() const { return "TObject"; }
    bool ClassNameIs(const AnsiString& name) const { return ClassName() == name; }
};
