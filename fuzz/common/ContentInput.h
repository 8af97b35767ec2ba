// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The input of the content-load fuzzer: an archive directory and a descriptor
/// in one text, so that both mutate independently.
///
///     <one entry name a line>
///     @@
///     <descriptor bytes>
///
/// Without an "@@" line the whole input is the descriptor. A directory line
/// "-" leaves the descriptor out, "!" stores it with data beyond the end of the
/// file, "!name" is an entry whose data lies beyond the end of the file, any
/// other line an entry holding one byte. Names end at a zero byte.
struct ContentInput {
    static constexpr char kSeparator[] = "@@\n";
    static inline const std::string kName = "qel_Tivorn.txt";
    enum class Descriptor { Present, Absent, Damaged };

    std::vector<std::string> names;
    std::vector<std::string> damagedNames;
    Descriptor descriptor = Descriptor::Present;
    std::string text;

    static ContentInput Parse(const std::string& input) {
        ContentInput out;
        std::size_t split = std::string::npos;
        if (input.compare(0, 3, kSeparator) == 0)
            split = 0;
        else if (const auto at = input.find(std::string("\n") + kSeparator);
                 at != std::string::npos)
            split = at + 1;
        if (split == std::string::npos) {
            out.text = input;
            return out;
        }
        out.text = input.substr(split + 3);
        std::size_t start = 0;
        while (start < split) {
            const std::size_t end = input.find('\n', start);
            std::string line = input.substr(start, end - start);
            start = end + 1;
            line = line.substr(0, line.find('\0'));
            if (line == "-")
                out.descriptor = Descriptor::Absent;
            else if (line == "!")
                out.descriptor =
                    out.descriptor == Descriptor::Absent ? Descriptor::Absent : Descriptor::Damaged;
            else if (line.size() > 1 && line[0] == '!')
                out.damagedNames.push_back(line.substr(1));
            else
                out.names.push_back(line);
        }
        return out;
    }

    /// Writes the input back in the form Parse reads.
    std::string Text() const {
        std::string out;
        for (const std::string& name : names)
            out += name + "\n";
        for (const std::string& name : damagedNames)
            out += "!" + name + "\n";
        if (descriptor == Descriptor::Absent) out += "-\n";
        if (descriptor == Descriptor::Damaged) out += "!\n";
        return out + kSeparator + text;
    }

    int DescriptorLines() const {
        int lines = 1;
        for (char c : text)
            lines += c == '\n';
        return lines;
    }

    /// The archive file: descriptor first, then the named entries (one byte
    /// each) and the damaged ones, in one pass (the fuzzer writes one per input).
    std::string ArchiveBytes() const {
        struct Entry {
            const std::string* name;
            const std::string* data;
            std::uint32_t offset, size, type;
        };
        static const std::string one = "x";
        std::vector<Entry> entries;
        if (descriptor == Descriptor::Present) entries.push_back({&kName, &text, 0, 0, 1});
        for (const std::string& name : names)
            entries.push_back({&name, &one, 0, 0, 255});
        for (const std::string& name : damagedNames)
            entries.push_back({&name, nullptr, 0x7FFFFF00, 16, 255});
        if (descriptor == Descriptor::Damaged)
            entries.push_back({&kName, nullptr, 0x7FFFFF00, 16, 1});

        std::size_t offset = 4;
        for (const Entry& e : entries)
            offset += e.name->size() + 17;
        std::string out;
        auto put = [&out](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        put(static_cast<std::uint32_t>(entries.size()));
        for (Entry& e : entries) {
            if (e.data) {
                e.offset = static_cast<std::uint32_t>(offset);
                e.size = static_cast<std::uint32_t>(e.data->size());
                offset += e.data->size();
            }
            put(0xFFFFFFFF);
            out += *e.name;
            out += '\0';
            put(e.offset);
            put(e.size);
            put(e.type);
        }
        for (const Entry& e : entries)
            if (e.data) out += *e.data;
        return out;
    }
};
