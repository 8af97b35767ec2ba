// SPDX-License-Identifier: GPL-3.0-or-later
// The picture loaders of RESDATFILE, apart from the rest so that only this
// file depends on the widget layer.
#include "archive/ResDatFile.h"

#include "archive/EntryBytes.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Exception.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TJPEGImage.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <latch>
#include <malloc.h>

namespace {

// The empty bitmap goes into the picture first and then loads itself, so a
// picture that fails to load leaves the image empty rather than showing the old one.
void LoadBitmapInto(TImage* image, TMemoryStream& stream) {
    auto graphic = std::make_unique<TBitmap>();
    TBitmap* loading = graphic.get();
    image->Picture()->SetGraphic(std::move(graphic));
    loading->LoadFromStream(stream);
}

/// A photograph is decoded only as finely as the image control can show it,
/// when it is shown fitted to the control.
QSize DecodeTarget(const TImage* image) {
    if ((image->Stretch() || image->Proportional()) && !image->AutoSize())
        return QSize(image->Width(), image->Height());
    return QSize();
}

/// Pixels decoded elsewhere go into the image; empty ones leave it empty.
void Show(TImage* image, QImage pixels, QSize pictureSize) {
    auto graphic = std::make_unique<TJPEGImage>();
    if (!pixels.isNull()) graphic->SetDecoded(std::move(pixels), pictureSize);
    image->Picture()->SetGraphic(std::move(graphic));
}

/// The threads that decode a screen's pictures side by side.
struct DecoderPool : QThreadPool {
    DecoderPool() {
        setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
        // glibc raises its threshold for mapping a large block to the size of the
        // last one freed; photographs decoded on these threads would then leave
        // their megabytes in one heap arena per thread. Fixed at glibc's own
        // starting value, large blocks stay mapped and go back when freed.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    }
};

QThreadPool& Decoders() {
    static DecoderPool pool;
    return pool;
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

QImage RESDATFILE::DecodeJpegAt(int index, QSize target, QSize& pictureSize) const {
    std::unique_ptr<EntryBytes> bytes;
    if (Usable(index)) {
        const FILEENTRY& e = directory_[static_cast<std::size_t>(index)];
        bytes = std::make_unique<EntryBytes>(fileno(file_), e.offset, e.size);
    }
    if (!bytes || !bytes->Ok()) {
        const AnsiString what = index >= 0 && index < Count() ? Entry(index).name : AnsiString("?");
        throw Exception(AnsiString::FromUtf8("Niepełne dane obrazka w archiwum: ") + what);
    }
    return TJPEGImage::Decode(bytes->Data(), bytes->Size(), target, pictureSize,
                              [&bytes](std::size_t offset) { bytes->Passed(offset); });
}

int RESDATFILE::LoadJpegAt(int index, TImage* image) {
    QSize pictureSize;
    QImage pixels;
    try {
        pixels = DecodeJpegAt(index, DecodeTarget(image), pictureSize);
    } catch (...) {
        // A picture that fails to load leaves the image empty, not showing the old one.
        Show(image, QImage(), QSize());
        throw;
    }
    Show(image, std::move(pixels), pictureSize);
    return 1;
}

void RESDATFILE::LoadJpegs(std::vector<JpegLoad>& pictures) {
    struct Decode {
        int index = -1;
        QSize target;
        QImage pixels;
        QSize pictureSize;
        bool onWorker = false;
    };
    // Below this a picture decodes in less time than handing it to another
    // thread and waiting for it costs (the demo's take a fifth of a millisecond).
    constexpr std::int32_t kWorkerBytes = 128 * 1024;
    std::vector<Decode> decodes(pictures.size());
    std::ptrdiff_t onWorkers = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Decode& d = decodes[i];
        d.index = FindEntry(pictures[i].name);
        d.target = DecodeTarget(pictures[i].image);
        d.onWorker =
            d.index >= 0 && directory_[static_cast<std::size_t>(d.index)].size >= kWorkerBytes;
        if (d.onWorker) ++onWorkers;
        // The picture shown before goes first, as LoadJpeg lets it go: an image's
        // old and new pixels are not held at once.
        if (d.onWorker) Show(pictures[i].image, QImage(), QSize());
    }
    const auto decode = [this](Decode& d, JpegLoad& picture) {
        try {
            d.pixels = DecodeJpegAt(d.index, d.target, d.pictureSize);
        } catch (const Exception& e) {
            picture.error = e.Message();
        } catch (const std::exception& e) {
            picture.error = AnsiString(e.what());
        } catch (...) {
            picture.error = AnsiString("?");
        }
    };
    std::latch done(onWorkers);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!decodes[i].onWorker) continue;
        Decoders().start([&decode, &d = decodes[i], &picture = pictures[i], &done] {
            decode(d, picture);
            done.count_down();
        });
    }
    // One by one, each old picture just before its new one: all four let go at
    // once would have the heap give its top back and fault it in again.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (decodes[i].index < 0 || decodes[i].onWorker) continue;
        Show(pictures[i].image, QImage(), QSize());
        decode(decodes[i], pictures[i]);
    }
    done.wait();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Decode& d = decodes[i];
        if (d.index < 0) {
            pictures[i].loaded = -1;
            continue;
        }
        pictures[i].loaded = d.pixels.isNull() ? 0 : 1;
        Show(pictures[i].image, std::move(d.pixels), d.pictureSize);
    }
}

int RESDATFILE::LoadBitmap(const AnsiString& name, TImage* image, bool fromFile) {
    return LoadPicture(name, image, fromFile, &RESDATFILE::LoadBitmapAt);
}

int RESDATFILE::LoadBitmapAt(int index, TImage* image) {
    TMemoryStream stream;
    if (!ReadIntoStream(index, stream)) return 0;
    try {
        LoadBitmapInto(image, stream);
    } catch (...) {
        return 0;
    }
    return 1;
}
