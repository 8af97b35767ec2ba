// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/MediaValidator.h"

#include "archive/ResDatFile.h"
#include "platform/files/TMemoryStream.h"
#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TJPEGImage.h"

#include <SDL.h>
#include <cstring>

namespace {

// Tests media by really decoding them and returns the cause as text, empty when all is well.
// Problem() picks the check by type code; both picture checks hand an empty graphic to one shared
// decoder, while sounds go through a header test and then SDL. Width and height are written only
// after a picture has decoded, so after a failure the caller's values are unchanged.
std::string Decode(TGraphic& graphic, const std::vector<unsigned char>& bytes, int* width,
                   int* height) {
    TMemoryStream stream;
    stream.SetSize(static_cast<std::int64_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(stream.Memory(), bytes.data(), bytes.size());
    try {
        graphic.LoadFromStream(stream);
    } catch (const Exception& e) {
        return "not decodable: " + e.Message().ToUtf8();
    }
    if (graphic.Empty() || graphic.Width() <= 0 || graphic.Height() <= 0)
        return "decodes to an empty picture";
    if (width) *width = graphic.Width();
    if (height) *height = graphic.Height();
    return {};
}

} // namespace

std::string MediaValidator::Problem(std::uint8_t type, const std::vector<unsigned char>& bytes,
                                    int* width, int* height) {
    switch (type) {
    case ResType::Jpeg:
        return JpegProblem(bytes, width, height);
    case ResType::Bitmap:
        return BitmapProblem(bytes, width, height);
    case ResType::Wave:
        return WaveProblem(bytes);
    default:
        return {};
    }
}

std::string MediaValidator::JpegProblem(const std::vector<unsigned char>& bytes, int* width,
                                        int* height) {
    TJPEGImage jpeg;
    return Decode(jpeg, bytes, width, height);
}

std::string MediaValidator::BitmapProblem(const std::vector<unsigned char>& bytes, int* width,
                                          int* height) {
    TBitmap bitmap;
    return Decode(bitmap, bytes, width, height);
}

std::string MediaValidator::WaveProblem(const std::vector<unsigned char>& bytes) {
    // Twelve bytes are the least that hold both marks: "RIFF" in bytes 0 to 3, a size in 4 to 7,
    // "WAVE" in 8 to 11. The length test comes first, so the comparisons stay inside the data.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE image";
    // The same parser the sound service plays with.
    SDL_AudioSpec wave{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets SDL close `source` whether loading succeeds or fails, so it must not be closed
    // again here.
    if (!SDL_LoadWAV_RW(source, 1, &wave, &samples, &length))
        return std::string("not playable: ") + SDL_GetError();
    // Freed before the length is judged, so the return for an empty sound does not leak the
    // buffer.
    SDL_FreeWAV(samples);
    if (length == 0) return "holds no samples";
    return {};
}
