// SPDX-License-Identifier: GPL-3.0-or-later
#include "democontent/ClockFace.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Cut lines of the control, in pixels of the 384-pixel face.
constexpr int kLeft = 62, kRight = 322, kTop = 64, kBottom = 322, kMidX = 192, kMidY = 193;

// The red disc stays inside the centre quarters (129 pixels from the centre
// to the nearest cut), so the four bands never change; the dial, its ticks
// and the crown are the same on every frame.
constexpr double kDiscRadius = 124.0;
// With half of its 8-pixel pen the rim reaches 154 pixels from the centre, so it crosses the cut
// lines into the bands, which works because it never changes.
constexpr double kDialRadius = 150.0;
// The round caps add 2.5 pixels, so ticks begin 131.5 pixels out, clear of the disc's edge at 124.
constexpr double kTickInner = 134.0, kTickOuter = 145.0;

const QColor kDial(0xFF, 0xFF, 0xFF);
const QColor kRim(0x2E, 0x3B, 0x55);
const QColor kDisc(0xE5, 0x39, 0x35);
const QColor kCrownIdle(0x9A, 0xA5, 0xB1);

// Only the cap changes colour. Everything here lies above the top cut at 64, so lighting it
// affects piece 0 alone. It is drawn before the dial, whose rim then covers the lower end of the
// stem.
void DrawCrown(QPainter& painter, bool lit) {
    painter.setPen(QPen(kRim, 4));
    painter.setBrush(kCrownIdle);
    painter.drawRect(QRectF(kMidX - 10, 22, 20, 24));
    painter.setBrush(lit ? kDisc : kCrownIdle);
    painter.drawRoundedRect(QRectF(kMidX - 26, 6, 52, 20), 6, 6);
}

void DrawDial(QPainter& painter, const QPointF& centre) {
    painter.setPen(QPen(kRim, 8));
    painter.setBrush(kDial);
    painter.drawEllipse(centre, kDialRadius, kDialRadius);
    painter.setPen(QPen(kRim, 5, Qt::SolidLine, Qt::RoundCap));
    for (int hour = 0; hour < 12; ++hour) {
        const double a = hour * M_PI / 6.0;
        // Measures the angle clockwise from twelve; y grows downwards, hence the minus. Hour 3
        // gives (1, 0), straight to the right.
        const QPointF direction(std::sin(a), -std::cos(a));
        painter.drawLine(centre + direction * kTickInner, centre + direction * kTickOuter);
    }
}

// What is left of the time: from the elapsed angle clockwise back to twelve.
void DrawDisc(QPainter& painter, const QPointF& centre, int frame) {
    if (frame <= 0) return;
    const QRectF box(centre.x() - kDiscRadius, centre.y() - kDiscRadius, 2 * kDiscRadius,
                     2 * kDiscRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDisc);
    // Also takes frames above 60, for which the elapsed angle would be negative.
    if (frame >= ClockFace::kFrames) {
        painter.drawEllipse(box);
        return;
    }
    const double elapsed = (ClockFace::kFrames - frame) * 360.0 / ClockFace::kFrames;
    QPainterPath pie(centre);
    // Qt counts angles anticlockwise from three o'clock, so twelve is 90 and a clockwise sweep is
    // negative. At frame 45 the elapsed angle is 90, so the arc starts at 0 and sweeps -270,
    // through six and nine up to twelve.
    pie.arcTo(box, 90.0 - elapsed, -(360.0 - elapsed));
    pie.closeSubpath();
    painter.drawPath(pie);
}

} // namespace

ClockFace::ClockFace(QColor background) : background_(background) {}

QImage ClockFace::Draw(int frame) const {
    QImage face(kSide, kSide, QImage::Format_RGB32);
    face.fill(background_);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kMidX, kMidY);
    DrawCrown(painter, frame >= kFrames);
    DrawDial(painter, centre);
    DrawDisc(painter, centre, frame);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRim);
    // Drawn last, so the hub covers the point where the disc's straight edges meet.
    painter.drawEllipse(centre, 7.0, 7.0);
    return face;
}

// Built from two corner points, a QRect includes both, hence the -1 on each far edge. Piece 4
// spans x 62 to 191 and y 64 to 192, next to piece 5, which starts at x 192. Other numbers give a
// null rectangle.
QRect ClockFace::Piece(int piece) {
    switch (piece) {
    case 0:
        return QRect(QPoint(0, 0), QPoint(kSide - 1, kTop - 1));
    case 1:
        return QRect(QPoint(0, kBottom), QPoint(kSide - 1, kSide - 1));
    case 2:
        return QRect(QPoint(0, kTop), QPoint(kLeft - 1, kBottom - 1));
    case 3:
        return QRect(QPoint(kRight, kTop), QPoint(kSide - 1, kBottom - 1));
    case 4:
        return QRect(QPoint(kLeft, kTop), QPoint(kMidX - 1, kMidY - 1));
    case 5:
        return QRect(QPoint(kMidX, kTop), QPoint(kRight - 1, kMidY - 1));
    case 6:
        return QRect(QPoint(kLeft, kMidY), QPoint(kMidX - 1, kBottom - 1));
    case 7:
        return QRect(QPoint(kMidX, kMidY), QPoint(kRight - 1, kBottom - 1));
    default:
        return {};
    }
}

// Each list is ascending and starts at 0, so a frame shows the picture of the largest key not
// above it. The red leaves the upper right quarter first (frames 60 to 46) and the upper left
// last, which is why their ranges lie at opposite ends. Bands 1 to 3 need only key 0.
QList<int> ClockFace::KeyFrames(int piece) {
    auto range = [](QList<int>& keys, int from, int to) {
        for (int k = from; k <= to; ++k)
            keys << k;
    };
    QList<int> keys{0};
    switch (piece) {
    case 0:
        keys << 60;
        break;
    case 4:
        range(keys, 1, 16);
        keys << 60;
        break;
    case 5:
        range(keys, 46, 60);
        break;
    case 6:
        range(keys, 16, 31);
        keys << 60;
        break;
    case 7:
        range(keys, 31, 49);
        keys << 51 << 56 << 60;
        break;
    default:
        break;
    }
    return keys;
}
