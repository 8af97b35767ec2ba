// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FuzzFile.h"

#include "archive/ResDatFile.h"
#include "platform/ui/TImage.h"

#include <QApplication>
#include <cstdlib>

// Loads arbitrary bytes as the bitmap in a one-entry archive and aborts on a result other than 0
// or 1. The application is created once, before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("bitmap");
    // Kept between inputs, so a load may start from the previous picture.
    static TImage image(nullptr);
    file.Write(OneEntryArchive("std\\clock_0_00.bmp", data, size, 4));
    RESDATFILE archive(file.Path());
    // Bitmaps never throw: a picture that does not load gives 0.
    const int result = archive.LoadBitmap("std\\clock_0_00.bmp", &image);
    if (result != 0 && result != 1) std::abort();
    return 0;
}
