// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TGraphic.h"

#include <cstdint>
#include <functional>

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
    /// Shows pixels that Decode gave for a picture of `pictureSize` (decoded on
    /// another thread, say).
    void SetDecoded(QImage image, QSize pictureSize) { SetImage(std::move(image), pictureSize); }

    /// Decodes JPEG bytes into an image (RGB32 or Grayscale8); throws Exception.
    static QImage Decode(const unsigned char* data, std::size_t size);
    /// As Decode, at the scale SetDecodeTarget describes; `pictureSize` gets the
    /// picture's own size. `passed`, when given, is told as the bytes are read
    /// that those before an offset are no longer needed (they may be read again
    /// if the stream has to be read twice).
    static QImage Decode(const unsigned char* data, std::size_t size, QSize target,
                         QSize& pictureSize, const std::function<void(std::size_t)>& passed = {});

private:
    QSize target_;
};
