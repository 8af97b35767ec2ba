// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"
#include "platform/ui/TPanel.h"

#include <QPointer>
#include <array>

class RESDATFILE;
class TImage;

/// A square clock showing time running out, cut into eight image pieces (four bands
/// around the edge, four quarters of the centre), each showing one bitmap of the
/// archive. A fraction 0..1 maps to frame 0..60; for every frame a fixed table names
/// each piece's bitmap, and only pieces whose bitmap name changes are reloaded.
/// A hidden clock keeps its frame and loads its bitmaps when it is shown.
///
/// The archive is borrowed: it must outlive the clock. The pieces are owned by the
/// clock's owner and placed on the clock; the clock frees those still alive.
class CClock : public TPanel {
public:
    static constexpr int kPieces = 8;
    static constexpr int kLastFrame = 60;

    /// Parents itself on `owner` when that is a windowed control; shows frame 60.
    /// Made hidden (`shown` false), it loads nothing until shown.
    CClock(TComponent* owner, RESDATFILE* archive, bool shown = true);
    ~CClock() override;
    CClock(const CClock&) = delete;
    CClock& operator=(const CClock&) = delete;

    AnsiString ClassName() const override { return "CClock"; }
    void SetVisible(bool visible) override;

    /// Makes the clock size x size and places the pieces so that they meet without gaps.
    void SetSize(int size);
    /// Shows the frame of `x`, clamped to 0..1 (not a number counts as 0); the frame is
    /// trunc(60 x + 0.49). A piece whose bitmap is missing keeps its picture and name.
    void SetFraction(double x);
    /// SetFraction(1).
    void Reset();

    /// The last fraction shown, after clamping.
    float Fraction() const { return fraction_; }
    /// The frame shown, 0 to 60.
    int Frame() const { return frame_; }
    /// The archive name of the bitmap piece `piece` shows now (empty at first).
    const AnsiString& LoadedName(int piece) const;
    /// Piece 0..7 (null outside that range or once freed).
    TImage* Piece(int piece) const;

    /// The archive name of piece `piece`'s bitmap in frame `frame` ("std\clock_P_KK.bmp",
    /// KK the key frame in two upper-case hex digits).
    static AnsiString PieceName(int frame, int piece);
    /// The key frame piece `piece` shows in frame `frame`.
    static int KeyFrame(int frame, int piece);

private:
    /// Loads the pieces of the frame whose bitmaps differ from those loaded.
    void LoadFrame();

    std::array<QPointer<TImage>, kPieces> pieces_;
    std::array<AnsiString, kPieces> loadedNames_;
    float fraction_ = 0.0f;
    int frame_ = 0;
    RESDATFILE* archive_;
};
