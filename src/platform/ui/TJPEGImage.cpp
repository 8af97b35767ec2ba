// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TJPEGImage.h"

#include "platform/ui/JpegDcOnly.h"
#include "platform/ui/JpegErrorManager.h"

#include "platform/files/TMemoryStream.h"
#include "platform/text/Exception.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <limits>

namespace {

// Colour pictures are decoded straight into the layout of QImage::Format_RGB32 (one
// 32-bit 0xffRRGGBB word per pixel), the layout Qt paints without converting.
constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Everything between setjmp and a longjmp is libjpeg's C code or trivially destructible
// state of this function, so jumping back skips no destructor.
/// The smallest libjpeg scale (1/8, 1/4, 1/2) at which the picture still covers
/// `target`, else 1: a picture smaller than its place is not enlarged. Other
/// eighths take libjpeg's slow inverse transforms and decode slower than these.
void ChooseScale(jpeg_decompress_struct& cinfo, QSize target) {
    cinfo.scale_num = 8;
    cinfo.scale_denom = 8;
    if (target.width() <= 0 || target.height() <= 0) return;
    for (const unsigned n : {1u, 2u, 4u}) {
        cinfo.scale_num = n;
        jpeg_calc_output_dimensions(&cinfo);
        if (cinfo.output_width >= static_cast<unsigned>(target.width()) &&
            cinfo.output_height >= static_cast<unsigned>(target.height()))
            return;
    }
    cinfo.scale_num = 8;
}

/// libjpeg scales by an eighth at most, which leaves a camera photograph several
/// times its place: such a picture is kept at the size that covers the place.
QImage Covering(QImage image, QSize target) {
    const QSize cover = image.size().scaled(target, Qt::KeepAspectRatioByExpanding);
    if (qint64(image.width()) * image.height() <= 2 * qint64(cover.width()) * cover.height())
        return image;
    return image.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// libjpeg's memory source read a window at a time, telling `passed` how many
/// bytes lie behind it, so that a mapped file's pages can go as they are read.
/// At the end it does what jpeg_mem_src does: a warning and an end marker.
struct PassingSource {
    jpeg_source_mgr base;
    const unsigned char* data;
    std::size_t size;
    std::size_t next;
    const std::function<void(std::size_t)>* passed;
};

constexpr std::size_t kSourceWindow = 256 * 1024;

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillWindow(j_decompress_ptr cinfo) {
    static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
    auto* src = reinterpret_cast<PassingSource*>(cinfo->src);
    if (src->next >= src->size) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->base.next_input_byte = kEnd;
        src->base.bytes_in_buffer = 2;
        return TRUE;
    }
    // libjpeg keeps no pointer into a window it has asked to have refilled.
    (*src->passed)(src->next);
    src->base.next_input_byte = src->data + src->next;
    src->base.bytes_in_buffer = std::min(kSourceWindow, src->size - src->next);
    src->next += src->base.bytes_in_buffer;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0) return;
    while (count > static_cast<long>(src->bytes_in_buffer)) {
        count -= static_cast<long>(src->bytes_in_buffer);
        (*src->fill_input_buffer)(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void UseSource(jpeg_decompress_struct& cinfo, const unsigned char* data, std::size_t size,
               const std::function<void(std::size_t)>& passed) {
    if (!passed) {
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
        return;
    }
    auto* src = static_cast<PassingSource*>((*cinfo.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_PERMANENT, sizeof(PassingSource)));
    src->base.init_source = InitSource;
    src->base.fill_input_buffer = FillWindow;
    src->base.skip_input_data = SkipInput;
    src->base.resync_to_restart = jpeg_resync_to_restart;
    src->base.term_source = TermSource;
    src->base.next_input_byte = nullptr;
    src->base.bytes_in_buffer = 0;
    src->data = data;
    src->size = size;
    src->next = 0;
    src->passed = &passed;
    cinfo.src = &src->base;
}

/// How a stream is read: as it is; its DC scans alone (see JpegDcOnly); or as it
/// is unless it is one that its DC scans alone show (then Decoded::DcOnlyWanted).
enum class Reading { Whole, DcScans, DcScansIfShown };
enum class Decoded { Ok, Failed, DcOnlyWanted };

Decoded DecodeInto(const unsigned char* data, std::size_t size, QSize target, Reading reading,
                   QImage& image, QSize& pictureSize, char* message,
                   const std::function<void(std::size_t)>& passed = {}) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    err.Install(cinfo);
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Failed;
    }
    jpeg_create_decompress(&cinfo);
    UseSource(cinfo, data, size, passed);
    jpeg_read_header(&cinfo, TRUE);
    const std::uint64_t pixels = static_cast<std::uint64_t>(cinfo.image_width) *
                                 static_cast<std::uint64_t>(cinfo.image_height);
    if (pixels == 0 || pixels > TJPEGImage::kMaxPixels) {
        std::snprintf(message, JMSG_LENGTH_MAX, "JPEG image too large (%ux%u)", cinfo.image_width,
                      cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Failed;
    }
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : kRgb32;
    pictureSize = QSize(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
    ChooseScale(cinfo, target);
    const bool eighth = cinfo.scale_num == 1 && cinfo.scale_denom == 8;
    if (reading == Reading::DcScansIfShown && eighth && cinfo.progressive_mode) {
        jpeg_destroy_decompress(&cinfo);
        return Decoded::DcOnlyWanted;
    }
    if (reading == Reading::DcScans) {
        if (!eighth) {
            jpeg_destroy_decompress(&cinfo);
            return Decoded::Failed;
        }
        JpegDcOnly::StoreDcOnly(&cinfo);
    }
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    image = QImage(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Out of memory for a %dx%d JPEG image", width,
                      height);
        jpeg_destroy_decompress(&cinfo);
        return Decoded::Failed;
    }
    unsigned char* cmykRow = nullptr;
    if (cmyk) {
        cmykRow = static_cast<unsigned char*>(
            (*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                      static_cast<std::size_t>(width) * 4));
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* line = image.scanLine(static_cast<int>(cinfo.output_scanline));
        JSAMPROW row = cmyk ? cmykRow : line;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) {
            // Adobe writes inverted CMYK: the stored values already are 255 - ink.
            auto* pixels = reinterpret_cast<QRgb*>(line);
            for (int x = 0; x < width; ++x) {
                const unsigned k = cmykRow[x * 4 + 3];
                pixels[x] = qRgb(static_cast<int>(cmykRow[x * 4 + 0] * k / 255),
                                 static_cast<int>(cmykRow[x * 4 + 1] * k / 255),
                                 static_cast<int>(cmykRow[x * 4 + 2] * k / 255));
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (eighth) image = Covering(std::move(image), target);
    return Decoded::Ok;
}

} // namespace

QImage TJPEGImage::Decode(const unsigned char* data, std::size_t size) {
    QSize pictureSize;
    return Decode(data, size, QSize(), pictureSize);
}

QImage TJPEGImage::Decode(const unsigned char* data, std::size_t size, QSize target,
                          QSize& pictureSize, const std::function<void(std::size_t)>& passed) {
    if (!data || size == 0) throw Exception("JPEG error: empty data");
    if (size > std::numeric_limits<unsigned long>::max())
        throw Exception("JPEG error: data too large");
    QImage image;
    char message[JMSG_LENGTH_MAX] = {};
    Decoded decoded = DecodeInto(data, size, target, Reading::DcScansIfShown, image, pictureSize,
                                 message, passed);
    if (decoded == Decoded::DcOnlyWanted) {
        const std::vector<unsigned char> dc = JpegDcOnly::DcScans(data, size, passed);
        if (passed) passed(size);
        decoded = dc.empty() ? Decoded::Failed
                             : DecodeInto(dc.data(), dc.size(), target, Reading::DcScans, image,
                                          pictureSize, message);
        // Whatever the shortcut cannot read, libjpeg reads and judges as usual.
        if (decoded != Decoded::Ok)
            decoded =
                DecodeInto(data, size, target, Reading::Whole, image, pictureSize, message, passed);
    }
    if (decoded != Decoded::Ok)
        throw Exception(AnsiString("JPEG error: ") + AnsiString(static_cast<const char*>(message)));
    return image;
}

void TJPEGImage::LoadFromMemory(const unsigned char* data, std::size_t size) {
    QSize pictureSize;
    QImage image = Decode(data, size, target_, pictureSize);
    SetImage(std::move(image), pictureSize);
}

void TJPEGImage::LoadFromStream(TMemoryStream& stream) {
    const std::int64_t position = std::min(stream.Position(), stream.Size());
    const std::int64_t size = stream.Size() - position;
    LoadFromMemory(stream.Memory() + position, static_cast<std::size_t>(size));
    stream.SetPosition(stream.Size());
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    copy->CopyFrom(*this);
    return copy;
}
