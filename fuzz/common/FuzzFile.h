// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

/// A file in /tmp that one fuzzing process rewrites for every input; removed
/// when the process ends normally.
class FuzzFile {
public:
    explicit FuzzFile(const char* stem)
        : path_("/tmp/tivorn-fuzz-" + std::string(stem) + "-" + std::to_string(getpid()) + ".dat") {
    }
    ~FuzzFile() { std::remove(path_.c_str()); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    const std::string& Path() const { return path_; }
    void Write(const std::string& bytes) const {
        if (std::FILE* f = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }

private:
    std::string path_;
};

/// An archive of one entry named `name` holding `data`.
inline std::string OneEntryArchive(const std::string& name, const uint8_t* data, size_t size,
                                   uint32_t type) {
    std::string out;
    auto put = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(1);
    put(0);
    out += name;
    out += '\0';
    put(static_cast<uint32_t>(out.size() + 12));
    put(static_cast<uint32_t>(size));
    put(type);
    out.append(reinterpret_cast<const char*>(data), size);
    return out;
}
