// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

/// The countdown face the clock control is cut from: a dial whose red disc
/// empties clockwise from twelve o'clock as the frames fall from 60 (full) to
/// 0 (empty), and a crown that is lit only on the full frame.
///
/// The face is drawn at 384 pixels, where the control's cut lines (31/192,
/// 161/192, 1/6, 193/384) fall on whole pixels and the disc's centre on a
/// pixel corner: each piece then changes only on the frames the control
/// reloads it, and the pieces meet without a seam.
class ClockFace {
public:
    static constexpr int kSide = 384;
    static constexpr int kFrames = 60;

    /// `background` is the colour of the bar around the clock.
    explicit ClockFace(QColor background);

    /// The whole face for `frame` (0 to 60).
    QImage Draw(int frame) const;

    /// Piece 0 to 7 of the face, in the control's order: top, bottom, left and
    /// right band, then the centre's upper left, upper right, lower left and
    /// lower right quarter.
    static QRect Piece(int piece);

    /// The frames on which the control loads a new picture for `piece`.
    static QList<int> KeyFrames(int piece);

private:
    QColor background_;
};
