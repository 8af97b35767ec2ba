// The picture loaders of RESDATFILE, apart from the rest so that only this
// file depends on the widget layer.
#include "archive/ResDatFile.h"

#include "platform/files/FileSystem.h"
#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TJPEGImage.h"

#include <type_traits>

namespace {

// The empty graphic goes into the picture first and then loads itself, so a
// picture that fails to load leaves the image empty rather than showing the old one.
template <class Graphic> void LoadInto(TImage* image, TMemoryStream& stream) {
    auto graphic = std::make_unique<Graphic>();
    Graphic* loading = graphic.get();
    // A photograph is decoded only as finely as the image control can show it,
    // when it is shown fitted to the control.
    if constexpr (std::is_same_v<Graphic, TJPEGImage>) {
        if ((image->Stretch() || image->Proportional()) && !image->AutoSize())
            loading->SetDecodeTarget(QSize(image->Width(), image->Height()));
    }
    image->Picture()->SetGraphic(std::move(graphic));
    loading->LoadFromStream(stream);
}

} // namespace

int RESDATFILE::LoadPicture(const AnsiString& name, TImage* image, bool fromFile,
                            int (RESDATFILE::*loadAt)(int, TImage*)) {
    if (fromFile) {
        const std::string path = name.ToUtf8();
        if (!FileExists(path)) return -1;
        // The picture class picks the decoder from the file's extension.
        image->Picture()->LoadFromFile(path);
        return 1;
    }
    const int index = FindEntry(name);
    if (index < 0) return -1;
    return (this->*loadAt)(index, image);
}

int RESDATFILE::LoadJpeg(const AnsiString& name, TImage* image, bool fromFile) {
    return LoadPicture(name, image, fromFile, &RESDATFILE::LoadJpegAt);
}

int RESDATFILE::LoadJpegAt(int index, TImage* image) {
    TMemoryStream stream;
    if (!ReadIntoStream(index, stream)) {
        const AnsiString what = index >= 0 && index < Count() ? Entry(index).name : AnsiString("?");
        throw Exception(AnsiString::FromUtf8("Niepełne dane obrazka w archiwum: ") + what);
    }
    LoadInto<TJPEGImage>(image, stream);
    return 1;
}

int RESDATFILE::LoadBitmap(const AnsiString& name, TImage* image, bool fromFile) {
    return LoadPicture(name, image, fromFile, &RESDATFILE::LoadBitmapAt);
}

int RESDATFILE::LoadBitmapAt(int index, TImage* image) {
    TMemoryStream stream;
    if (!ReadIntoStream(index, stream)) return 0;
    try {
        LoadInto<TBitmap>(image, stream);
    } catch (...) {
        return 0;
    }
    return 1;
}
