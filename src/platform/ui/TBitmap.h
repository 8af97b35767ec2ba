// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TGraphic.h"

/// A BMP picture, read from memory by BmpDecoder: every pixel is defined by the
/// file or set to one fixed colour.
class TBitmap : public TGraphic {
public:
    TBitmap() = default;

    AnsiString ClassName() const override { return "TBitmap"; }
    /// Throws Exception, with the reason, when the bytes are not a valid BMP
    /// or hold less pixel data than the header requires.
    void LoadFromStream(TMemoryStream& stream) override;
    void LoadFromMemory(const unsigned char* data, std::size_t size);
    std::unique_ptr<TGraphic> Clone() const override;
};
