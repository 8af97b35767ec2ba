// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/photo/PhotoFit.h"

#include "platform/ui/JpegDcOnly.h"
#include "platform/ui/JpegErrorManager.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

enum class Read { Ok, Failed, WithQt };

/// Where a photograph's bytes are: in memory, or in a file that libjpeg reads a
/// buffer at a time (a phone's photo file can be tens of megabytes).
class Input {
public:
    explicit Input(const QByteArray& bytes) : bytes_(&bytes) {}
    explicit Input(const QString& path)
        : path_(path), file_(std::fopen(QFile::encodeName(path).constData(), "rb")) {}
    ~Input() {
        if (file_) std::fclose(file_);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    bool IsJpeg() const {
        if (bytes_) return bytes_->startsWith("\xFF\xD8");
        unsigned char start[2] = {};
        return file_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
               std::fread(start, 1, 2, file_) == 2 && start[0] == 0xFF && start[1] == 0xD8;
    }
    void Attach(jpeg_decompress_struct& cinfo) const {
        if (bytes_) {
            jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes_->constData()),
                         static_cast<unsigned long>(bytes_->size()));
        } else {
            std::rewind(file_);
            jpeg_stdio_src(&cinfo, file_);
        }
    }
    /// The whole content: for the DC scans of a progressive stream.
    QByteArray All() const {
        if (bytes_) return *bytes_;
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// A device for Qt's image reader (which reads only the header for the orientation).
    std::unique_ptr<QIODevice> Device() const {
        std::unique_ptr<QIODevice> device;
        if (bytes_) {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(*bytes_);
            device = std::move(buffer);
        } else {
            device = std::make_unique<QFile>(path_);
        }
        device->open(QIODevice::ReadOnly);
        return device;
    }

private:
    const QByteArray* bytes_ = nullptr;
    QString path_;
    std::FILE* file_ = nullptr;
};

using Source = std::function<void(jpeg_decompress_struct&)>;

/// Decodes a JPEG at the smallest of the eighths 1, 2, 4, 8 whose longer side
/// still reaches `side` (every pixel when `side` is 0 or the picture is
/// smaller); `dcOnly` reads a stream of DC scans (JpegDcOnly) at an eighth.
/// With `headerOnly` only `original` is filled. `source` gives libjpeg the data.
Read DecodeJpeg(const Source& source, int side, bool dcOnly, bool headerOnly, QSize& original,
                bool& progressive, QImage& image, QString& error) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    err.Install(cinfo);
    // Between setjmp and a longjmp there is only libjpeg's C code and plain state.
    if (setjmp(err.jump)) {
        error = QString::fromLatin1(err.message);
        jpeg_destroy_decompress(&cinfo);
        return Read::Failed;
    }
    jpeg_create_decompress(&cinfo);
    source(cinfo);
    jpeg_read_header(&cinfo, TRUE);
    original = QSize(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
    progressive = cinfo.progressive_mode;
    const qint64 pixels = qint64(cinfo.image_width) * cinfo.image_height;
    Read result = Read::Ok;
    if (pixels == 0 || pixels > PhotoFit::kMaxPixels) {
        error = QStringLiteral("%1 x %2 pixels; at most %3 million are read")
                    .arg(cinfo.image_width)
                    .arg(cinfo.image_height)
                    .arg(PhotoFit::kMaxPixels / 1000000);
        result = Read::Failed;
    } else if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        result = Read::WithQt; // libjpeg does not turn ink into light: Qt's reader does
    }
    if (headerOnly || result != Read::Ok) {
        jpeg_destroy_decompress(&cinfo);
        return result;
    }
    cinfo.out_color_space = kRgb32;
    cinfo.scale_denom = 8;
    cinfo.scale_num = 8;
    if (side > 0)
        for (const unsigned n : {1u, 2u, 4u}) {
            cinfo.scale_num = n;
            jpeg_calc_output_dimensions(&cinfo);
            if (std::max(cinfo.output_width, cinfo.output_height) >= static_cast<unsigned>(side))
                break;
            cinfo.scale_num = 8;
        }
    if (dcOnly) {
        if (cinfo.scale_num != 1) {
            jpeg_destroy_decompress(&cinfo);
            return Read::Failed;
        }
        JpegDcOnly::StoreDcOnly(&cinfo);
    }
    jpeg_start_decompress(&cinfo);
    image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("out of memory");
        jpeg_destroy_decompress(&cinfo);
        return Read::Failed;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return Read::Ok;
}

/// The picture as Qt's reader gives it, orientation not yet applied.
QImage ReadWithQt(const Input& input, QSize& original, QString& error) {
    const std::unique_ptr<QIODevice> device = input.Device();
    QImageReader reader(device.get());
    reader.setAutoTransform(false);
    original = reader.size();
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

QImageIOHandler::Transformations Orientation(const Input& input) {
    const std::unique_ptr<QIODevice> device = input.Device();
    return QImageReader(device.get()).transformation();
}

/// As Qt turns a picture by its orientation: mirrored first, then a quarter turn clockwise.
QImage Upright(QImage image, QImageIOHandler::Transformations t) {
    if (t == QImageIOHandler::TransformationNone) return image;
    if (t == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    image = image.mirrored(t & QImageIOHandler::TransformationMirror,
                           t & QImageIOHandler::TransformationFlip);
    if (t & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

PhotoFit::Fitted FitFrom(const Input& input, int side, bool keepFitting) {
    PhotoFit::Fitted fitted;
    const bool jpeg = input.IsJpeg();
    const QImageIOHandler::Transformations orientation = Orientation(input);
    const Source whole = [&](jpeg_decompress_struct& cinfo) { input.Attach(cinfo); };
    const bool turned = orientation & QImageIOHandler::TransformationRotate90;
    QImage image;
    bool progressive = false;
    Read read = Read::WithQt;
    if (jpeg) {
        read =
            DecodeJpeg(whole, side, false, true, fitted.original, progressive, image, fitted.error);
        if (read == Read::Failed) return fitted;
        const QSize shown = turned ? fitted.original.transposed() : fitted.original;
        if (keepFitting && orientation == QImageIOHandler::TransformationNone &&
            std::max(shown.width(), shown.height()) <= side) {
            fitted.kept = true;
            fitted.size = shown;
            return fitted;
        }
    }
    if (read == Read::Ok) {
        // A progressive stream keeps every coefficient until its last scan; at an
        // eighth its DC scans alone give the picture in a fraction of that.
        read = Read::Failed;
        if (progressive) {
            const QByteArray all = input.All();
            const std::vector<unsigned char> dc =
                JpegDcOnly::DcScans(reinterpret_cast<const unsigned char*>(all.constData()),
                                    static_cast<std::size_t>(all.size()));
            const Source scans = [&](jpeg_decompress_struct& cinfo) {
                jpeg_mem_src(&cinfo, dc.data(), static_cast<unsigned long>(dc.size()));
            };
            if (!dc.empty())
                read = DecodeJpeg(scans, side, true, false, fitted.original, progressive, image,
                                  fitted.error);
        }
        if (read != Read::Ok)
            read = DecodeJpeg(whole, side, false, false, fitted.original, progressive, image,
                              fitted.error);
        if (read == Read::Failed) return fitted;
    }
    if (read == Read::WithQt) {
        fitted.error.clear();
        image = ReadWithQt(input, fitted.original, fitted.error);
        if (image.isNull()) return fitted;
    }
    // The size from the picture's own, not from the eighth's rounded one.
    if (side > 0 && std::max(fitted.original.width(), fitted.original.height()) > side)
        image = image.scaled(fitted.original.scaled(side, side, Qt::KeepAspectRatio),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.image = Upright(std::move(image), orientation);
    fitted.size = fitted.image.size();
    fitted.jpeg = PhotoFit::Baseline(fitted.image);
    if (fitted.jpeg.isEmpty()) fitted.error = QStringLiteral("cannot be encoded as JPEG");
    return fitted;
}

} // namespace

PhotoFit::Fitted PhotoFit::Fit(const QByteArray& bytes, int side, bool keepFitting) {
    return FitFrom(Input(bytes), side, keepFitting);
}

PhotoFit::Fitted PhotoFit::FitFile(const QString& path, int side, bool keepFitting) {
    return FitFrom(Input(path), side, keepFitting);
}

QByteArray PhotoFit::Baseline(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) return {};
    return bytes;
}
