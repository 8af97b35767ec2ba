#pragma once

#include "platform/ui/TGraphic.h"

/// A BMP picture, read through Qt's BMP reader from memory.
class TBitmap : public TGraphic {
public:
    TBitmap() = default;

    AnsiString ClassName() const override { return "TBitmap"; }
    /// Throws Exception when the bytes are not a valid BMP.
    void LoadFromStream(TMemoryStream& stream) override;
    void LoadFromMemory(const unsigned char* data, std::size_t size);
    std::unique_ptr<TGraphic> Clone() const override;
};
