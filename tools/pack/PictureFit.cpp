/*
 * Shrinks a JPEG by decoding, scaling and encoding it again; an empty string means no smaller
 * version was made.
 */
#include "pack/PictureFit.h"

#include "pack/ImageBytes.h"
#include "platform/text/Exception.h"
#include "platform/ui/TJPEGImage.h"

#include <QImage>

std::string PictureFit::Fitted(const std::string& jpeg, int side) {
    QImage picture;
    try {
        // The module's own decoder: what it would show is what gets scaled.
        picture =
            TJPEGImage::Decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    } catch (const Exception&) {
        return {};
    }
    if (picture.isNull() || std::max(picture.width(), picture.height()) <= side) return {};
    // The square box bounds the longer side: with side 800, 1600x1200 becomes 800x600.
    const QImage scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return ImageBytes::Jpeg(scaled, kQuality).toStdString();
}
