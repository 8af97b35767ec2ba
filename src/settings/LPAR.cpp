// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LPAR.h"

void FormatParams(LPAR& list, AnsiString& text) {
    // std::list::sort is stable and keeps the list in the sorted order.
    list.Params().sort([](const PARAM& a, const PARAM& b) { return a.first < b.first; });
    text = AnsiString();
    for (const PARAM& param : list.Params()) {
        text += param.first;
        text += "=";
        text += param.second;
        text += "; ";
    }
}
