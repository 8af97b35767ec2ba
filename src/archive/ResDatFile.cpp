// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ResDatFile.h"

#include "archive/RegularFile.h"
#include "platform/sound/SoundService.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace {

// The archive whose sound buffer the current sound plays from. One sound
// service serves every archive, so one pointer is enough.
const RESDATFILE* playingArchive = nullptr;

/// Up to eight bytes as a number that orders as the bytes do. A name holds no
/// zero byte, so a shorter one (padded with zeros) comes first.
std::uint64_t Head(std::string_view bytes) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u);
    return head;
}

std::int32_t ReadInt32(const unsigned char* p) {
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                            std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

} // namespace

RESDATFILE::RESDATFILE(std::string path) : fileName_(std::move(path)) {
    // Only a regular file: a folder would read as empty, a pipe or device would block.
    file_ = RegularFile::OpenForReading(fileName_, &openError_);
    if (!file_) return;
    struct stat info {};
    if (fstat(fileno(file_), &info) == 0) fileSize_ = info.st_size;
    status_ = 0;
    ReadDirectory();
    soundBuffer_ = std::make_unique<TMemoryStream>();
}

RESDATFILE::~RESDATFILE() {
    if (playingArchive == this) {
        PlaySoundA(nullptr, 0, 0);
        playingArchive = nullptr;
    }
    if (file_) std::fclose(file_);
}

void RESDATFILE::ReadDirectory() {
    directory_.clear();
    // Never zero-filled: only the bytes read are looked at.
    const std::unique_ptr<unsigned char[]> buffer(new unsigned char[DirectoryLimit]);
    std::size_t got = 0;
    if (std::fseek(file_, 0, SEEK_SET) == 0)
        got = std::fread(buffer.get(), 1, DirectoryLimit, file_);
    if (got < 4) return;
    const auto& lower = LowerCaseTable1250();

    // A damaged directory ends at the last entry that lies wholly within the
    // bytes read: a count too large, or a name without its zero byte, stops here.
    const std::int32_t count = ReadInt32(buffer.get());
    statedCount_ = count;
    // The smallest entry takes 17 bytes: a count beyond that is not believed.
    std::vector<FILEENTRY> entries;
    entries.reserve(std::min<std::size_t>(count > 0 ? std::size_t(count) : 0, got / 17));
    std::size_t pos = 4;
    for (std::int32_t taken = 0; taken < count; ++taken) {
        if (got - pos < 4) break;
        const auto* name = reinterpret_cast<const char*>(buffer.get() + pos + 4);
        const void* zero = std::memchr(name, 0, got - pos - 4);
        if (!zero) break;
        const std::size_t length = static_cast<const char*>(zero) - name;
        const std::size_t fields = pos + 4 + length + 1;
        if (got - fields < 12) break;

        FILEENTRY& entry = entries.emplace_back();
        std::string lowered(name, length);
        for (char& c : lowered)
            c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
        // Most names are stored in small letters already: one string serves both.
        if (std::string_view(name, length) != lowered)
            entry.storedCapitals = AnsiString(name, length);
        entry.name = AnsiString(std::move(lowered));
        entry.offset = ReadInt32(buffer.get() + fields);
        entry.size = ReadInt32(buffer.get() + fields + 4);
        entry.type = buffer[fields + 8];
        if (entry.type == ResType::Unstated) entry.type = TypeFromName(entry.name);
        pos = fields + 12;
    }

    // Sorted as small keys, ties in file order; the entries move once. The
    // first eight bytes, as one number, decide most comparisons on their own.
    struct Key {
        std::uint64_t head;
        std::string_view rest;
        std::uint32_t index;
    };
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view name = entries[i].name.Bytes();
        const std::size_t headLength = std::min<std::size_t>(name.size(), 8);
        keys.push_back({Head(name.substr(0, headLength)), name.substr(headLength),
                        static_cast<std::uint32_t>(i)});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.head != b.head) return a.head < b.head;
        const int order = a.rest.compare(b.rest);
        return order != 0 ? order < 0 : a.index < b.index;
    });
    directory_.reserve(entries.size());
    for (const Key& key : keys)
        directory_.push_back(std::move(entries[key.index]));
}

std::uint8_t RESDATFILE::TypeFromName(const AnsiString& lowerName) {
    const std::string& name = lowerName.Bytes();
    const std::size_t folder = name.rfind('\\');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder))
        return ResType::Unstated;
    const std::string_view ext = std::string_view(name).substr(dot);
    if (ext == ".txt") return ResType::Text;
    if (ext == ".jpg" || ext == ".jpeg") return ResType::Jpeg;
    if (ext == ".wav") return ResType::Wave;
    if (ext == ".bmp") return ResType::Bitmap;
    return ResType::Unstated;
}

int RESDATFILE::FindEntry(const AnsiString& name) const {
    const AnsiString key = name.LowerCase();
    int lo = 0;
    int hi = Count();
    while (hi > lo) {
        const int mid = lo + (hi - lo) / 2;
        const auto order = directory_[static_cast<std::size_t>(mid)].name <=> key;
        if (order == 0) return mid;
        if (order > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return -1;
}

bool RESDATFILE::Usable(int index) const {
    if (index < 0 || index >= Count()) return false;
    const FILEENTRY& e = directory_[static_cast<std::size_t>(index)];
    return e.offset >= 0 && e.size >= 0 && std::int64_t(e.offset) + e.size <= fileSize_;
}

bool RESDATFILE::ReadAt(std::int64_t offset, std::int64_t size, unsigned char* target) {
    if (!file_) return false;
    if (size == 0) return true;
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return std::fread(target, 1, static_cast<std::size_t>(size), file_) ==
           static_cast<std::size_t>(size);
}

bool RESDATFILE::ReadEntry(int index, std::vector<unsigned char>& bytes) {
    if (!Usable(index)) return false;
    const FILEENTRY& e = directory_[static_cast<std::size_t>(index)];
    bytes.resize(static_cast<std::size_t>(e.size));
    return ReadAt(e.offset, e.size, bytes.data());
}

bool RESDATFILE::ReadIntoStream(int index, TMemoryStream& stream) {
    if (!Usable(index)) return false;
    const FILEENTRY& e = directory_[static_cast<std::size_t>(index)];
    stream.SetSize(e.size);
    stream.SetPosition(0);
    return ReadAt(e.offset, e.size, stream.Memory());
}

int RESDATFILE::PlayWave(const AnsiString& name, unsigned flags, bool fromFile) {
    if (fromFile) {
        // A pipe or device would block the player's read: the same as no file.
        struct stat info {};
        if (::stat(name.ToUtf8().c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return -1;
        const int played = sndPlaySoundA(name.ToUtf8().c_str(), flags);
        return played != 0 ? played : -1;
    }
    const int index = FindEntry(name);
    if (index < 0) return -1;
    return PlayWaveAt(index, flags);
}

int RESDATFILE::PlayWaveAt(int index, unsigned flags) {
    // Checked before stopping, so a damaged entry does not cut off the sound playing now.
    if (!soundBuffer_ || !Usable(index)) return 0;

    // The playing sound reads from soundBuffer_: stop it before the buffer changes.
    PlaySoundA(nullptr, 0, 0);
    playingArchive = nullptr;
    // An empty image would read as "no sound", which means stop.
    if (!ReadIntoStream(index, *soundBuffer_) || soundBuffer_->Size() == 0) return 0;
    playingArchive = this;
    return PlaySoundA(soundBuffer_->Memory(), static_cast<std::size_t>(soundBuffer_->Size()),
                      flags | SND_MEMORY);
}
