// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/TrainingJson.h"

#include <cstdlib>

// A journal row's record text, as a damaged or foreign journal may hold anything:
// it is read without a fault, and what it reads as is kept exactly from then on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray once = TrainingJson::Write(TrainingJson::Read(json));
    if (TrainingJson::Write(TrainingJson::Read(once)) != once) std::abort();
    return 0;
}
