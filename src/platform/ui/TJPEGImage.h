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

    /// Decodes JPEG bytes into an image (RGB32 or Grayscale8); throws Exception.
    static QImage Decode(const unsigned char* data, std::size_t size);
};
