// SPDX-License-Identifier: GPL-3.0-or-later
// A module that lacks most exports: the host must refuse it and name them.

#include "module/TivornExports.h"

#include <cstring>

void GetScriptInfo(SCRIPT_INIT* info) {
    if (info != nullptr) std::memset(info, 0, sizeof *info);
}

void FinalizeScriptForms() {}
