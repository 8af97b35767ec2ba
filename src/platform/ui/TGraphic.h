// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <QImage>
#include <functional>
#include <memory>
#include <string>

class TMemoryStream;

/// A picture's pixels and how they were read. Loading replaces them or throws
/// Exception (and then leaves them as they were).
class TGraphic {
public:
    TGraphic() = default;
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    virtual AnsiString ClassName() const = 0;
    /// Reads from the stream's position to its end.
    virtual void LoadFromStream(TMemoryStream& stream) = 0;
    /// Reads a whole file (UTF-8 path); a file that cannot be read throws Exception.
    void LoadFromFile(const std::string& path);
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    /// The picture's own size, also when fewer pixels are kept (see ToImage).
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    bool Empty() const { return image_.isNull(); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    /// The pixels kept: Width() x Height(), or fewer when a picture was decoded
    /// for a smaller place (TJPEGImage::SetDecodeTarget); drawn scaled to its place.
    virtual QImage ToImage() const { return image_; }

    /// Called after the pixels changed (the picture holding it repaints).
    std::function<void()> OnChange;

protected:
    void SetImage(QImage image);
    /// Pixels that stand for a picture of `pictureSize`.
    void SetImage(QImage image, QSize pictureSize);
    void CopyFrom(const TGraphic& other);

private:
    QImage image_;
    QSize size_{0, 0};
    bool transparent_ = false;
};
