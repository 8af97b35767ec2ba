// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlsFixture.h"

#include <QBuffer>
#include <QDir>
#include <QWidget>

// Supplies the control tests with bitmap bytes, widget images, saved screenshots and a fixture.
// The fixture keeps a temporary folder, where archives are written, and a form that starts with a
// client area of 1024 by 768. Folder and form last as long as the fixture object.
std::string SolidBitmap(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes.toStdString();
}

QImage Grab(QWidget* widget) {
    widget->ensurePolished();
    QPixmap pixmap = widget->grab();
    pixmap.setDevicePixelRatio(1.0);
    // One fixed pixel format lets tests compare colours whatever format the platform's pixmaps
    // have.
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

void SaveScreenshot(const QImage& image, const std::string& name) {
    const QString dir = QStringLiteral(TIVORN_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + QString::fromStdString(name) + ".png"));
}

QColor ToQt(TColor color) {
    return ColorToQColor(color);
}

ControlsTest::ControlsTest() : form_(std::make_unique<TForm>(nullptr)) {
    SetFormSize(1024, 768);
}

ControlsTest::~ControlsTest() = default;

std::string ControlsTest::WriteArchive(const ArchiveWriter& writer, const std::string& name) {
    const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
    // A failed write is recorded but doesn't stop the test, so the path is returned either way.
    EXPECT_TRUE(writer.WriteTo(path));
    return path;
}

std::string ControlsTest::MissingPath() const {
    return dir_.filePath("missing.dat").toStdString();
}

void ControlsTest::SetFormSize(int width, int height) {
    form_->SetClientWidth(width);
    form_->SetClientHeight(height);
}
