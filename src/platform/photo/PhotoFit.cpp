#include "platform/photo/PhotoFit.h"

#include "platform/ui/JpegDcOnly.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <vector>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Coded data that runs out is a broken picture, not one to pad with grey.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_HIT_MARKER) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

enum class Read { Ok, Failed, WithQt };

/// Decodes a JPEG at the smallest of the eighths 1, 2, 4, 8 whose longer side
/// still reaches `side` (every pixel when `side` is 0 or the picture is
/// smaller); `dcOnly` reads a stream of DC scans (JpegDcOnly) at an eighth.
/// With `headerOnly` only `original` is filled.
Read DecodeJpeg(const unsigned char* data, std::size_t size, int side, bool dcOnly, bool headerOnly,
                QSize& original, bool& progressive, QImage& image, QString& error) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = ErrorExit;
    err.base.emit_message = EmitMessage;
    err.base.output_message = OutputMessage;
    err.message[0] = '\0';
    // Between setjmp and a longjmp there is only libjpeg's C code and plain state.
    if (setjmp(err.jump)) {
        error = QString::fromLatin1(err.message);
        jpeg_destroy_decompress(&cinfo);
        return Read::Failed;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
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
QImage ReadWithQt(const QByteArray& bytes, QSize& original, QString& error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    original = reader.size();
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

QImageIOHandler::Transformations Orientation(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).transformation();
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

} // namespace

PhotoFit::Fitted PhotoFit::Fit(const QByteArray& bytes, int side, bool keepFitting) {
    Fitted fitted;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    const bool jpeg = size > 3 && data[0] == 0xFF && data[1] == 0xD8;
    const QImageIOHandler::Transformations orientation = Orientation(bytes);
    const bool turned = orientation & QImageIOHandler::TransformationRotate90;
    QImage image;
    bool progressive = false;
    Read read = Read::WithQt;
    if (jpeg) {
        read = DecodeJpeg(data, size, side, false, true, fitted.original, progressive, image,
                          fitted.error);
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
            const std::vector<unsigned char> dc = JpegDcOnly::DcScans(data, size);
            if (!dc.empty())
                read = DecodeJpeg(dc.data(), dc.size(), side, true, false, fitted.original,
                                  progressive, image, fitted.error);
        }
        if (read != Read::Ok)
            read = DecodeJpeg(data, size, side, false, false, fitted.original, progressive, image,
                              fitted.error);
        if (read == Read::Failed) return fitted;
    }
    if (read == Read::WithQt) {
        fitted.error.clear();
        image = ReadWithQt(bytes, fitted.original, fitted.error);
        if (image.isNull()) return fitted;
    }
    // The size from the picture's own, not from the eighth's rounded one.
    if (side > 0 && std::max(fitted.original.width(), fitted.original.height()) > side)
        image = image.scaled(fitted.original.scaled(side, side, Qt::KeepAspectRatio),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.image = Upright(std::move(image), orientation);
    fitted.size = fitted.image.size();
    fitted.jpeg = Baseline(fitted.image);
    if (fitted.jpeg.isEmpty()) fitted.error = QStringLiteral("cannot be encoded as JPEG");
    return fitted;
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
