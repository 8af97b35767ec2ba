// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TPicture.h"

#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TJPEGImage.h"

#include <QFileInfo>

// Owns one graphic and passes its change notifications on through OnChange. Every replacement goes
// through SetGraphic, which unhooks the old graphic, hooks the new one and reports the change. The
// hook captures this, so the destructor clears it before the picture goes.
TPicture::~TPicture() {
    if (graphic_) graphic_->OnChange = nullptr;
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    if (graphic_) graphic_->OnChange = nullptr;
    graphic_ = std::move(graphic);
    if (graphic_) graphic_->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Assign(const TGraphic* graphic) {
    SetGraphic(graphic ? graphic->Clone() : nullptr);
}

void TPicture::LoadFromFile(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    std::unique_ptr<TGraphic> graphic;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        graphic = std::make_unique<TJPEGImage>();
    else if (suffix == QLatin1String("bmp"))
        graphic = std::make_unique<TBitmap>();
    else
        throw Exception(
            AnsiString::FromUtf8("Unknown picture file extension (." + suffix.toStdString() + ")"));
    // Loads into the local graphic first: if this throws, graphic_ is untouched and no change is
    // reported.
    graphic->LoadFromFile(path);
    SetGraphic(std::move(graphic));
}
