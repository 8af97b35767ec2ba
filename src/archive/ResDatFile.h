// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/TMemoryStream.h"
#include "platform/text/AnsiString.h"

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TImage;

/// Type codes of archive entries.
namespace ResType {
constexpr std::uint8_t Text = 1;
constexpr std::uint8_t Jpeg = 2;
constexpr std::uint8_t Wave = 3;
constexpr std::uint8_t Bitmap = 4;
constexpr std::uint8_t Unstated = 255;
} // namespace ResType

/// One directory entry of a resource archive.
struct FILEENTRY {
    AnsiString name;         ///< code-page-1250 bytes, lower-cased
    std::int32_t size = 0;   ///< data size in bytes as stored (may be negative in a damaged file)
    std::int32_t offset = 0; ///< position of the first data byte from the start of the file
    std::uint8_t type = 0;   ///< ResType code
    /// The name as the file holds it, before lower-casing.
    const AnsiString& Stored() const { return storedCapitals.IsEmpty() ? name : storedCapitals; }
    /// The stored name when it has capitals, else empty (the name serves for both).
    AnsiString storedCapitals;
};

/// The directory: entries sorted ascending by name, bytes compared as unsigned values.
using RESDATFILEHDR = std::vector<FILEENTRY>;

/// One open resource archive: a read-only file with a directory of named
/// entries and the loaders that turn entries into pictures, sounds and bytes.
///
/// File layout (integers 32-bit little-endian): entry count, then per entry
/// 4 spare bytes, the name with a zero byte, data offset, data size and type
/// code (lowest byte used). The count and all entries lie within the first
/// DirectoryLimit bytes; data areas lie anywhere.
///
/// Loader results: 1 done, 0 found but not usable, -1 not found. An entry is
/// usable when its offset and size are not negative and its data lies wholly
/// within the file.
class RESDATFILE {
public:
    static constexpr std::int32_t DirectoryLimit = 0x40000;

    /// Opens `path` for binary reading and reads the directory. Never throws:
    /// a file that cannot be opened, or is not a regular file (a folder, a
    /// pipe, a device: these are never read nor waited on), gives Status() -1
    /// and an empty directory.
    explicit RESDATFILE(std::string path);
    /// Stops the current sound first when it plays from this archive's buffer.
    ~RESDATFILE();
    RESDATFILE(const RESDATFILE&) = delete;
    RESDATFILE& operator=(const RESDATFILE&) = delete;

    /// 0 when the file opened, -1 when it did not.
    int Status() const { return status_; }
    const std::string& FileName() const { return fileName_; }
    /// Why the file did not open (errno, ENODEV for a file that is not a
    /// regular file); 0 when it opened. RegularFile::Reason gives the text.
    int OpenError() const { return openError_; }
    /// The entry count the file states; Count() is smaller when the entries
    /// run past the bytes read. 0 for a file shorter than the count.
    std::int32_t StatedCount() const { return statedCount_; }
    /// The file's length in bytes when it opened, else 0.
    std::int64_t FileSize() const { return fileSize_; }

    /// Index of the entry named `name` (compared after lower-casing), or -1.
    int FindEntry(const AnsiString& name) const;
    int Count() const { return static_cast<int>(directory_.size()); }
    /// The entry at `index`; throws std::out_of_range outside 0..Count()-1.
    const FILEENTRY& Entry(int index) const {
        return directory_.at(static_cast<std::size_t>(index));
    }
    const RESDATFILEHDR& Directory() const { return directory_; }

    /// Whether `index` names an entry whose data lies wholly within the file.
    bool Usable(int index) const;
    /// Reads the entry's bytes (one seek, one read); false when the entry is not
    /// usable or the file held fewer bytes than the size says.
    bool ReadEntry(int index, std::vector<unsigned char>& bytes);

    /// Shows a JPEG entry (or, with `fromFile`, the picture file at path `name`)
    /// in `image`. 1, or -1 when not found; data that cannot be decoded, or an
    /// entry that is not usable, raises Exception.
    int LoadJpeg(const AnsiString& name, TImage* image, bool fromFile = false);
    /// 1; raises Exception as LoadJpeg does.
    int LoadJpegAt(int index, TImage* image);
    /// One picture for LoadJpegs: the entry's name and the image it goes into.
    /// The call sets `loaded` as LoadJpeg returns it (1 or -1), or 0 with the
    /// message LoadJpeg would raise in `error`.
    struct JpegLoad {
        AnsiString name;
        TImage* image = nullptr;
        int loaded = 0;
        AnsiString error;
    };
    /// LoadJpeg for several entries at once: each is decoded on a worker thread,
    /// from the archive's own bytes, and the images are given their pictures on
    /// the calling thread once every decode is done. A picture that fails
    /// leaves its image empty, as LoadJpeg does; one not found leaves it as it was.
    void LoadJpegs(std::vector<JpegLoad>& pictures);
    /// Shows a BMP entry (or, with `fromFile`, the picture file at path `name`).
    /// 1, 0 when the entry is not usable or does not decode, -1 when not found.
    int LoadBitmap(const AnsiString& name, TImage* image, bool fromFile = false);
    /// 1, or 0 when not usable or not decodable. An entry that is not usable
    /// leaves the image as it was; one that fails to decode leaves it empty.
    int LoadBitmapAt(int index, TImage* image);

    /// Plays a WAV entry (or, with `fromFile`, the file at path `name`; a path
    /// that is not a regular file is not found). -1 when not found, else the
    /// result of PlayWaveAt (or of the file play).
    int PlayWave(const AnsiString& name, unsigned flags, bool fromFile = false);
    /// Stops the current sound, reads the entry into the sound buffer and plays
    /// it with `flags` | SND_MEMORY; returns the play call's result. An entry
    /// that is not usable returns 0 and leaves the current sound playing.
    int PlayWaveAt(int index, unsigned flags);

    /// Type code for a lower-cased name from its extension, ResType::Unstated
    /// when the extension is none of .txt .jpg .jpeg .wav .bmp.
    static std::uint8_t TypeFromName(const AnsiString& lowerName);

private:
    void ReadDirectory();
    /// One seek and one read of `size` bytes at `offset` into `target`.
    bool ReadAt(std::int64_t offset, std::int64_t size, unsigned char* target);
    /// Reads a usable entry into a fresh stream positioned at its start.
    bool ReadIntoStream(int index, TMemoryStream& stream);
    /// The JPEG entry's pixels for a place of `target` (TJPEGImage::Decode), read
    /// from the file's pages in place; safe on any thread. Raises Exception as
    /// LoadJpegAt does.
    QImage DecodeJpegAt(int index, QSize target, QSize& pictureSize) const;
    /// The by-name steps the picture loaders share: a file path, or a lookup
    /// followed by `loadAt`.
    int LoadPicture(const AnsiString& name, TImage* image, bool fromFile,
                    int (RESDATFILE::*loadAt)(int, TImage*));

    std::string fileName_;
    RESDATFILEHDR directory_;
    std::FILE* file_ = nullptr;
    int status_ = -1;
    int openError_ = 0;
    std::int32_t statedCount_ = 0;
    std::int64_t fileSize_ = 0;
    std::unique_ptr<TMemoryStream> soundBuffer_;
};
