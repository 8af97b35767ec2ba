// SPDX-License-Identifier: GPL-3.0-or-later
// MakePhotoArchive DEMO OUT [NOISE]: the demo archive with a camera's
// photographs in place of its pictures. Two 6000 x 4000 JPEGs are drawn (a
// gradient with noise of +-NOISE levels, as a sensor gives; 4 by default, about
// 2 MB a file; 16 gives a camera's 5 to 7 MB), one baseline and one
// progressive; every picture entry points at one of them in turn, so the
// archive stays small.
#include "archive/ResDatFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Photograph(bool progressive, int noiseLevels) {
    QImage image(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator noise(progressive ? 2 : 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n =
                static_cast<int>(noise.bounded(static_cast<unsigned>(2 * noiseLevels + 1))) -
                noiseLevels;
            row[x] = qRgb(qBound(0, x * 255 / 6000 + n, 255), qBound(0, y * 255 / 4000 + n, 255),
                          qBound(0, 128 + (x - y) * 64 / 6000 + n, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) return {};
    return bytes.toStdString();
}

// Least significant byte first, whatever the host's byte order: 0x01020304 is appended as 04 03 02
// 01.
void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Both the type and the folder prefix must match; JPEG entries elsewhere keep their own data.
bool IsPicture(const FILEENTRY& entry) {
    const std::string& name = entry.name.Bytes();
    return entry.type == ResType::Jpeg &&
           (name.rfind("fot\\", 0) == 0 || name.rfind("v:\\", 0) == 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: MakePhotoArchive DEMO OUT [NOISE]\n");
        return 2;
    }
    const int noiseLevels = argc == 4 ? std::atoi(argv[3]) : 4;
    if (noiseLevels < 0 || noiseLevels > 64) {
        std::fprintf(stderr, "MakePhotoArchive: NOISE is 0 to 64 levels\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RESDATFILE demo(argv[1]);
    if (demo.Status() != 0) {
        std::fprintf(stderr, "MakePhotoArchive: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string photos[2] = {Photograph(false, noiseLevels), Photograph(true, noiseLevels)};
    if (photos[0].empty() || photos[1].empty()) {
        std::fprintf(stderr, "MakePhotoArchive: the JPEG writer failed\n");
        return 1;
    }

    // Layout: count, entries, then the two photographs, then every other entry's data.
    std::size_t directory = 4;
    for (const FILEENTRY& e : demo.Directory())
        directory += e.Stored().Bytes().size() + 17;
    std::string data = photos[0] + photos[1];
    std::string out;
    Put32(out, static_cast<std::uint32_t>(demo.Count()));
    int pictures = 0;
    for (int i = 0; i < demo.Count(); ++i) {
        const FILEENTRY& e = demo.Entry(i);
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        if (IsPicture(e)) {
            const int which = pictures++ % 2;
            offset = static_cast<std::uint32_t>(directory + (which ? photos[0].size() : 0));
            size = static_cast<std::uint32_t>(photos[which].size());
        } else {
            std::vector<unsigned char> bytes;
            demo.ReadEntry(i, bytes);
            offset = static_cast<std::uint32_t>(directory + data.size());
            size = static_cast<std::uint32_t>(bytes.size());
            data.append(bytes.begin(), bytes.end());
        }
        Put32(out, 0);
        out += e.Stored().Bytes();
        out += '\0';
        Put32(out, offset);
        Put32(out, size);
        Put32(out, e.type);
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << out << data;
    if (!file.flush()) return 1;
    std::printf("MakePhotoArchive: %d pictures as photographs of %zu and %zu bytes\n", pictures,
                photos[0].size(), photos[1].size());
    return 0;
}
