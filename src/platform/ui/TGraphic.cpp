// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TGraphic.h"

#include "platform/files/TMemoryStream.h"
#include "platform/text/Exception.h"

#include <QFile>

// Holds a picture's pixels apart from its nominal size and calls OnChange when they are set or the
// transparency changes. LoadFromFile just brings a file's bytes into a memory stream; decoding is
// left to the subclass's LoadFromStream.
void TGraphic::LoadFromFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(AnsiString::FromUtf8("Cannot open file \"" + path + "\""));
    const QByteArray bytes = file.readAll();
    TMemoryStream stream;
    stream.SetSize(bytes.size());
    // An empty file goes on as an empty stream, for LoadFromStream to judge.
    if (!bytes.isEmpty()) std::copy(bytes.begin(), bytes.end(), stream.Memory());
    LoadFromStream(stream);
}

void TGraphic::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    if (OnChange) OnChange();
}

void TGraphic::SetImage(QImage image) {
    const QSize size = image.isNull() ? QSize(0, 0) : image.size();
    SetImage(std::move(image), size);
}

void TGraphic::SetImage(QImage image, QSize pictureSize) {
    image_ = std::move(image);
    // A null image is 0 x 0 whatever size was passed, so Empty() and the size agree.
    size_ = image_.isNull() ? QSize(0, 0) : pictureSize;
    if (OnChange) OnChange();
}

void TGraphic::CopyFrom(const TGraphic& other) {
    // QImage shares its pixels until one side writes, so this is cheap. OnChange is neither copied
    // nor called.
    image_ = other.image_;
    size_ = other.size_;
    transparent_ = other.transparent_;
}
