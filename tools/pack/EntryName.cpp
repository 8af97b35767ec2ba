// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/EntryName.h"

#include <cstdio>

namespace {

// Turns stored name bytes into one line of UTF-8 for messages, and decides whether a name can pass
// for text. Both methods go byte by byte and share the same two tests, for undefined bytes and for
// control characters.
bool Undefined(unsigned char c) {
    return c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98;
}

bool Control(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::string EntryName::Printable(const AnsiString& stored) {
    std::string out;
    std::string run; // printable bytes not yet converted
    auto flush = [&] {
        out += AnsiString(run).ToUtf8();
        run.clear();
    };
    for (char ch : stored.Bytes()) {
        const auto c = static_cast<unsigned char>(ch);
        if (!Control(c) && !Undefined(c)) {
            run += ch;
            continue;
        }
        // The pending run must go out before the escape, or the bytes would change order.
        flush();
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    flush();
    return out;
}

bool EntryName::IsText(const AnsiString& stored) {
    bool shown = false;
    for (char ch : stored.Bytes()) {
        const auto c = static_cast<unsigned char>(ch);
        // Control characters alone do not end the loop, and neither does a printable byte: an
        // undefined byte later in the name must still refuse it.
        if (Undefined(c)) return false;
        shown = shown || !Control(c);
    }
    return shown;
}
