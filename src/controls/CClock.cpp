// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/CClock.h"

#include "archive/ResDatFile.h"
#include "platform/ui/TImage.h"

#include <cmath>
#include <cstdio>

namespace {

// Edges of the pieces in fractions of the side, kept as 32-bit floats like the
// original table so that trunc(size * edge) gives the same pixels.
const float kA = 31.0f / 192.0f;
const float kB = 161.0f / 192.0f;
const float kC = 1.0f / 6.0f;
const float kD = 161.0f / 192.0f;
const float kXm = (kA + kB) / 2.0f;
const float kYm = (kC + kD) / 2.0f;

struct PieceRect {
    const float* left;
    const float* top;
    const float* right;
    const float* bottom;
};

const float kZero = 0.0f;
const float kOne = 1.0f;

// The row index is the piece number that KeyFrame and PieceName also use, so reordering rows would
// put bitmaps in the wrong places.
const PieceRect kPieceRects[CClock::kPieces] = {
    {&kZero, &kZero, &kOne, &kC}, // top band
    {&kZero, &kD, &kOne, &kOne},  // bottom band
    {&kZero, &kC, &kA, &kD},      // left band
    {&kB, &kC, &kOne, &kD},       // right band
    {&kA, &kC, &kXm, &kYm},       // centre, upper left
    {&kXm, &kC, &kB, &kYm},       // centre, upper right
    {&kA, &kYm, &kXm, &kD},       // centre, lower left
    {&kXm, &kYm, &kB, &kD},       // centre, lower right
};

// Truncates, never rounds: at size 192 the left band ends at 30, not 31, because kA as a float
// lies just below 31/192.
int Scaled(int size, const float* fraction) {
    return static_cast<int>(std::trunc(static_cast<double>(size) * static_cast<double>(*fraction)));
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

CClock::CClock(TComponent* owner, RESDATFILE* archive, bool shown)
    : TPanel(owner), archive_(archive) {
    // Has to precede Reset, whose SetFraction loads bitmaps whenever the panel is visible.
    if (!shown) TPanel::SetVisible(false);
    if (auto* parent = dynamic_cast<TWinControl*>(owner)) SetParent(parent);
    for (auto& piece : pieces_) {
        // Owned by the clock's owner, placed on the clock.
        auto* image = new TImage(owner);
        image->SetParent(this);
        piece = image;
    }
    SetParentColor(true);
    SetBevelOuter(bvNone);
    for (auto& piece : pieces_) {
        piece->SetStretch(true);
        piece->SetCenter(true);
        piece->SetAutoSize(false);
    }
    // Comes after the pieces exist, because LoadFrame skips a null piece and would leave it
    // without a picture.
    Reset();
}

CClock::~CClock() {
    // A piece already freed elsewhere reads as null through its QPointer, and deleting null does
    // nothing.
    for (auto& piece : pieces_)
        delete piece.data();
}

const AnsiString& CClock::LoadedName(int piece) const {
    static const AnsiString empty;
    if (!InRange(piece, 0, kPieces - 1)) return empty;
    return loadedNames_[static_cast<std::size_t>(piece)];
}

TImage* CClock::Piece(int piece) const {
    if (!InRange(piece, 0, kPieces - 1)) return nullptr;
    return pieces_[static_cast<std::size_t>(piece)].data();
}

// Maps a frame to the latest one at which the piece's picture changed. Pieces 4, 6, 7 and 5 take
// turns as the frame rises, each holding its last picture afterwards; pieces 1, 2 and 3 stay at 0
// throughout. Frame 50, for example, gives 16 for piece 4, 31 for piece 6, 49 for piece 7 and 50
// for piece 5. Frame 60 has pictures of its own for pieces 0 and 4 to 7.
int CClock::KeyFrame(int frame, int piece) {
    if (frame <= 0) return 0;
    if (frame > kLastFrame) frame = kLastFrame;
    switch (piece) {
    case 0:
        return frame == 60 ? 60 : 0;
    case 4:
        return frame == 60 ? 60 : (frame <= 16 ? frame : 16);
    case 5:
        return frame >= 46 ? frame : 0;
    case 6:
        if (frame == 60) return 60;
        if (frame >= 31) return 31;
        return frame >= 16 ? frame : 0;
    case 7:
        if (frame == 60) return 60;
        if (frame >= 56) return 56;
        if (frame >= 51) return 51;
        if (frame >= 49) return 49;
        return frame >= 31 ? frame : 0;
    default:
        return 0;
    }
}

AnsiString CClock::PieceName(int frame, int piece) {
    char name[32];
    // Frame 50 of piece 7 has key frame 49, hex 31, and so ends in clock_7_31.bmp. The buffer
    // holds even an 11-character piece number.
    std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", piece, KeyFrame(frame, piece));
    return AnsiString(name);
}

void CClock::SetSize(int size) {
    SetBounds(Left(), Top(), size, size);
    for (int i = 0; i < kPieces; ++i) {
        TImage* piece = Piece(i);
        if (!piece) continue;
        const PieceRect& r = kPieceRects[i];
        const int left = Scaled(size, r.left);
        const int top = Scaled(size, r.top);
        // Width and height are differences of truncated edges, not scaled sizes, so neighbours
        // share an edge. At size 100 the upper centre pieces run from 16 to 50 and 50 to 83, 34
        // and 33 wide.
        piece->SetBounds(left, top, Scaled(size, r.right) - left, Scaled(size, r.bottom) - top);
    }
}

void CClock::SetFraction(double x) {
    if (!(x >= 0.0)) x = 0.0; // also catches a value that is not a number
    if (x > 1.0) x = 1.0;
    fraction_ = static_cast<float>(x);
    // Adding 0.49 rounds to the nearest frame, with an exact half going down: 0.5 gives 30.49 and
    // frame 30, while 59.5 sixtieths give 59.99 and frame 59.
    frame_ = static_cast<int>(std::trunc(60.0 * static_cast<double>(fraction_) + 0.49));
    // Its eight bitmaps are not decoded for a clock nobody sees.
    if (Visible()) LoadFrame();
}

void CClock::SetVisible(bool visible) {
    TPanel::SetVisible(visible);
    // Catches up with the frame set while hidden; showing an already current clock reloads
    // nothing, as the names match.
    if (visible) LoadFrame();
}

void CClock::LoadFrame() {
    for (int q = 0; q < kPieces; ++q) {
        const AnsiString name = PieceName(frame_, q);
        AnsiString& loaded = loadedNames_[static_cast<std::size_t>(q)];
        if (name == loaded || !archive_) continue;
        const int index = archive_->FindEntry(name);
        TImage* piece = Piece(q);
        // Leaving the recorded name unchanged means the lookup is tried again at the next load.
        if (index < 0 || !piece) continue;
        archive_->LoadBitmapAt(index, piece);
        loaded = name;
    }
}

void CClock::Reset() {
    SetFraction(1.0);
}
