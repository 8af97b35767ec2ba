// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ArchiveWriter.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TForm.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class QWidget;

/// A 24-bit BMP file image of one colour.
std::string SolidBitmap(int width, int height, QColor color);
/// What a widget draws (its children included), at one pixel per unit.
QImage Grab(QWidget* widget);
/// Saves `image` as NAME.png under the build tree's screenshot folder.
void SaveScreenshot(const QImage& image, const std::string& name);
/// The Qt colour of a TColor.
QColor ToQt(TColor color);

/// Test base: a temporary folder for archives and a form to put controls on.
class ControlsTest : public testing::Test {
protected:
    ControlsTest();
    ~ControlsTest() override;

    /// Writes the archive into the folder and returns its path.
    std::string WriteArchive(const ArchiveWriter& writer, const std::string& name = "bar.dat");
    std::string MissingPath() const;

    /// A form of this client size (not shown).
    TForm* Form() { return form_.get(); }
    void SetFormSize(int width, int height);

private:
    QTemporaryDir dir_;
    std::unique_ptr<TForm> form_;
};
