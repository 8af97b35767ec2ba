// SPDX-License-Identifier: GPL-3.0-or-later
// tivorn-democontent: generates the demo content that the build packs into
// the exercise's archive.
//
//   tivorn-democontent pictures DESCRIPTOR.txt PICTURES.txt FOLDER
//   tivorn-democontent bitmaps FOLDER

#include "democontent/ClockFace.h"
#include "democontent/DescriptorPictures.h"
#include "democontent/EmojiRenderer.h"
#include "democontent/OutputFolder.h"
#include "democontent/PictureList.h"
#include "pack/ImageBytes.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace {

// Generates the picture files in one of two modes chosen on the command line. The pictures mode
// matches the names a descriptor asks for with a list of emoji and renders each as a JPEG; the
// bitmaps mode cuts the clock face into pieces and adds a speaker symbol. Both write through an
// OutputFolder and remove its leftover files only after every write has succeeded. A failure
// prints a message and gives exit code 1, wrong arguments give 2.
const QString kEmojiFont = "Noto Color Emoji";
constexpr int kPictureSide = 300;
constexpr double kPictureFill = 0.86;
constexpr int kJpegQuality = 90;
constexpr int kSpeakerSide = 128;
// The bar's face colour (0xD3AA85 as the class library writes it), so the
// clock and the speaker sit on the bar without a visible square.
const QColor kBarColour(133, 170, 211);

int Fail(const QString& message) {
    std::fprintf(stderr, "tivorn-democontent: %s\n", qPrintable(message));
    return 1;
}

bool ReadAll(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return true;
}

// Collects the problems of both inputs and the font before creating the folder, so one run reports
// them all and a bad input leaves the existing output untouched.
int RenderPictures(const QString& descriptorPath, const QString& listPath, const QString& folder) {
    QByteArray descriptorText, listText;
    if (!ReadAll(descriptorPath, descriptorText)) return Fail("cannot read " + descriptorPath);
    if (!ReadAll(listPath, listText)) return Fail("cannot read " + listPath);
    const DescriptorPictures descriptor(QString::fromUtf8(descriptorText));
    const PictureList list(QString::fromUtf8(listText));
    QStringList problems;
    for (const QString& p : descriptor.Problems())
        problems << descriptorPath + ": " + p;
    for (const QString& p : list.Problems())
        problems << listPath + ": " + p;
    // Checked in both directions: a name without an emoji would have no picture to draw, and an
    // entry that no item uses is reported as well.
    for (const QString& name : descriptor.Names())
        if (list.Sequence(name).isEmpty()) problems << "no picture listed for \"" + name + "\"";
    for (const QString& name : list.Names())
        if (!descriptor.Names().contains(name))
            problems << listPath + ": \"" + name + "\" is not used by any item";

    const EmojiRenderer renderer(kEmojiFont);
    if (!renderer.Available()) problems << "the font \"" + kEmojiFont + "\" is not installed";
    // Fail puts the program name before the first line only, so the separator repeats it for the
    // others.
    if (!problems.isEmpty()) return Fail(problems.join("\ntivorn-democontent: "));

    OutputFolder out(folder, ".jpg");
    QString error;
    if (!out.Create(error)) return Fail(error);
    for (const QString& name : descriptor.Names()) {
        const QImage picture =
            renderer.Render(list.Sequence(name), kPictureSide, Qt::white, kPictureFill, error);
        if (picture.isNull()) return Fail("\"" + name + "\": " + error);
        if (!out.Write(name + ".jpg", ImageBytes::Jpeg(picture, kJpegQuality), error))
            return Fail(error);
    }
    // Reached only when all pictures are written; an earlier return leaves older files in place.
    return out.RemoveOthers(error) ? 0 : Fail(error);
}

// The key becomes two upper-case hex digits: piece 7 with key 60 gives "clock_7_3C.bmp". Only the
// digits are upper-cased, not the rest of the name.
QString ClockFileName(int piece, int key) {
    const QString hex = QString("%1").arg(key, 2, 16, QChar('0')).toUpper();
    return QString("clock_%1_%2.bmp").arg(piece).arg(hex);
}

// Every frame must show, piece by piece, what the frame's key picture holds;
// a face whose drawing crosses a cut line would show a broken disc.
bool FaceMatchesKeyFrames(const ClockFace& face, QString& error) {
    // Draws all 61 frames once, since each is compared for eight pieces.
    QList<QImage> frames;
    for (int f = 0; f <= ClockFace::kFrames; ++f)
        frames << face.Draw(f);
    for (int piece = 0; piece < 8; ++piece) {
        const QList<int> keys = ClockFace::KeyFrames(piece);
        const QRect rect = ClockFace::Piece(piece);
        for (int f = 0; f <= ClockFace::kFrames; ++f) {
            int key = 0;
            // Keys ascend, so the last one that fits is the largest not above the frame: for piece
            // 7, frame 50 uses key 49 and frame 55 uses key 51.
            for (int k : keys)
                if (k <= f) key = k;
            if (frames[f].copy(rect) != frames[key].copy(rect)) {
                error = QString("piece %1 of frame %2 differs from key frame %3")
                            .arg(piece)
                            .arg(f)
                            .arg(key);
                return false;
            }
        }
    }
    return true;
}

int DrawBitmaps(const QString& folder) {
    OutputFolder out(folder, ".bmp");
    QString error;
    if (!out.Create(error)) return Fail(error);
    const ClockFace face(kBarColour);
    // Done before any bitmap is written, so a face that does not fit its key frames produces no
    // files.
    if (!FaceMatchesKeyFrames(face, error)) return Fail(error);
    for (int piece = 0; piece < 8; ++piece) {
        for (int key : ClockFace::KeyFrames(piece)) {
            // Draws the whole face for each key and cuts the piece out, so neighbouring pieces
            // come from the same drawing and meet exactly.
            const QImage bitmap = face.Draw(key).copy(ClockFace::Piece(piece));
            if (!out.Write(ClockFileName(piece, key), ImageBytes::Bmp24(bitmap), error))
                return Fail(error);
        }
    }
    const EmojiRenderer renderer(kEmojiFont);
    // The clock bitmaps are already written here; returning now skips RemoveOthers, so older files
    // stay.
    if (!renderer.Available()) return Fail("the font \"" + kEmojiFont + "\" is not installed");
    // Uses the bar's colour as background because the bitmap is stored without transparency.
    const QImage speaker =
        renderer.Render(QString::fromUtf8("\U0001F50A"), kSpeakerSide, kBarColour, 0.9, error);
    if (speaker.isNull()) return Fail("speaker: " + error);
    if (!out.Write(QString::fromUtf8("_głośnik.bmp"), ImageBytes::Bmp24(speaker), error))
        return Fail(error);
    return out.RemoveOthers(error) ? 0 : Fail(error);
}

int Usage() {
    std::fprintf(stderr, "usage: tivorn-democontent pictures DESCRIPTOR PICTURE-LIST FOLDER\n"
                         "       tivorn-democontent bitmaps FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // A build step: it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before fonts are looked up or drawn, and reads the platform setting above when it
    // is built.
    QGuiApplication app(argc, argv);
    // Drops the program name, so the counts below cover the mode word and its operands.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 4 && args[0] == "pictures") return RenderPictures(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "bitmaps") return DrawBitmaps(args[1]);
    return Usage();
}
