// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TBitmap.h"

#include "platform/files/TMemoryStream.h"
#include "platform/text/Exception.h"
#include "platform/ui/BmpDecoder.h"

// Loads a BMP from the stream's current position to its end and leaves the stream at its end,
// however many bytes the picture needed.
void TBitmap::LoadFromStream(TMemoryStream& stream) {
    // Clamped so that a position past the end gives size 0, not a negative value that the cast
    // would turn huge.
    const std::int64_t position = std::min(stream.Position(), stream.Size());
    const std::int64_t size = stream.Size() - position;
    LoadFromMemory(stream.Memory() + position, static_cast<std::size_t>(size));
    stream.SetPosition(stream.Size());
}

void TBitmap::LoadFromMemory(const unsigned char* data, std::size_t size) {
    SetImage(BmpDecoder::Decode(data, size));
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->CopyFrom(*this);
    return copy;
}
