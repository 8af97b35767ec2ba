// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlsFixture.h"
#include "controls/ControlButton.h"
#include "controls/ControlPanel.h"

#include <memory>
#include <set>
#include <string>

/// The component names of the bar's buttons.
inline std::set<std::string> ButtonNames(const ControlPanel& bar) {
    std::set<std::string> names;
    for (int i = 0; i < bar.ControlCount(); ++i)
        if (auto* b = dynamic_cast<ControlButton*>(bar.Controls(i)))
            names.insert(b->Name().Bytes());
    return names;
}

/// A form with an archive holding the speaker picture and one clock face.
class BarTest : public ControlsTest {
protected:
    BarTest() {
        ArchiveWriter writer;
        writer.Add(AnsiString::FromUtf8("std\\_głośnik.bmp").Bytes(),
                   SolidBitmap(8, 8, QColor(10, 200, 10)), 4);
        writer.Add("std\\clock_0_3C.bmp", SolidBitmap(8, 8, QColor(200, 0, 0)), 4);
        archivePath_ = WriteArchive(writer);
    }
    /// A bar of `width` x `height` at the bottom of the form, as the window sets it up.
    std::unique_ptr<ControlPanel> MakeBar(int width, int height) {
        auto bar = std::make_unique<ControlPanel>(nullptr, AnsiString(archivePath_));
        bar->SetParent(Form());
        bar->SetBounds(0, Form()->ClientHeight() - height, width, height);
        return bar;
    }
    std::string archivePath_;
};
