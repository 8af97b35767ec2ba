#pragma once

#include "platform/ui/TGraphic.h"

#include <cstdint>

/// A JPEG picture decoded with libjpeg from memory (grayscale or colour). Every decoder
/// error, and coded data that ends early, throws Exception; the process never exits.
/// Data that lacks only its end-of-image marker is a whole picture and decodes.
class TJPEGImage : public TGraphic {
public:
    /// Pictures stating more pixels than this are refused before anything is allocated.
    static constexpr std::uint64_t kMaxPixels = 64ull * 1000 * 1000;

    TJPEGImage() = default;

    AnsiString ClassName() const override { return "TJPEGImage"; }
    void LoadFromStream(TMemoryStream& stream) override;
    void LoadFromMemory(const unsigned char* data, std::size_t size);
    std::unique_ptr<TGraphic> Clone() const override;

    /// The largest place the next load will be shown in. A larger picture is
    /// then decoded at the smallest DCT scale (1/8, 1/4, 1/2) whose pixels still
    /// cover that place in both directions (a progressive one at 1/8 from its DC
    /// scans alone, see JpegDcOnly); one still over twice the place's area at 1/8
    /// is kept at the size that covers it. Width() and Height() stay the
    /// picture's own. An empty size (the default) decodes every pixel.
    void SetDecodeTarget(QSize target) { target_ = target; }

    /// Decodes JPEG bytes into an image (RGB32 or Grayscale8); throws Exception.
    static QImage Decode(const unsigned char* data, std::size_t size);
    /// As Decode, at the scale SetDecodeTarget describes; `pictureSize` gets the
    /// picture's own size.
    static QImage Decode(const unsigned char* data, std::size_t size, QSize target,
                         QSize& pictureSize);

private:
    QSize target_;
};
