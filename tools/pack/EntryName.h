// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <string>

/// How the tool shows and judges stored entry names (code page 1250 bytes).
class EntryName {
public:
    /// The name in UTF-8 on one line: control characters as \n, \r, \t or
    /// \xNN, and bytes that code page 1250 leaves undefined as \xNN.
    static std::string Printable(const AnsiString& stored);
    /// False for an empty name, one holding a byte that code page 1250 leaves
    /// undefined, and one made of control characters only: such a directory
    /// was not written as an archive.
    static bool IsText(const AnsiString& stored);
};
