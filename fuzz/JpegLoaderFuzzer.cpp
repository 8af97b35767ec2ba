// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FuzzFile.h"

#include "archive/ResDatFile.h"
#include "platform/text/Exception.h"
#include "platform/ui/TImage.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Has to precede the QApplication, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("jpeg");
    static TImage image(nullptr);
    file.Write(OneEntryArchive("fot\\kot.jpg", data, size, 2));
    RESDATFILE archive(file.Path());
    try {
        archive.LoadJpeg("fot\\kot.jpg", &image);
    } catch (const Exception&) {
        // Undecodable pictures are reported this way; anything else is a finding.
    }
    return 0;
}
