#include "platform/ui/TGraphic.h"

#include "platform/files/TMemoryStream.h"
#include "platform/text/Exception.h"

#include <QFile>

void TGraphic::LoadFromFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(AnsiString::FromUtf8("Cannot open file \"" + path + "\""));
    const QByteArray bytes = file.readAll();
    TMemoryStream stream;
    stream.SetSize(bytes.size());
    if (!bytes.isEmpty()) std::copy(bytes.begin(), bytes.end(), stream.Memory());
    LoadFromStream(stream);
}

void TGraphic::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    if (OnChange) OnChange();
}

void TGraphic::SetImage(QImage image) {
    image_ = std::move(image);
    if (OnChange) OnChange();
}

void TGraphic::CopyFrom(const TGraphic& other) {
    image_ = other.image_;
    transparent_ = other.transparent_;
}
