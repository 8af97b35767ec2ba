// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The outline as Qt's stroker draws it: a square-capped, mitred pen centred on
// the edges, without antialiasing. The canvas must give these very pixels.
QImage Stroked(const QRect& box, int penWidth, const QTransform& transform) {
    // The image is smaller than some of the boxes reach. A 40x30 box at (70, 50) would end at
    // (110, 80), so clipping at the image border is compared too.
    QImage image(90, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setTransform(transform);
    // Qt takes a width of 0 as a cosmetic pen that stays one device pixel under any scale. Raising
    // it to 1 makes the expected outline scale like the rest.
    QPen pen(QColor(0, 0x80, 0), std::max(1, penWidth));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // Qt strokes a rectangle from edge to edge, so a one pixel pen covers one column and one row
    // more than the size. A 40 wide box at x 10 shrinks to 39 and so covers columns 10 to 49.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    return image;
}

QImage Drawn(const QRect& box, int penWidth, const QTransform& transform) {
    QImage image(90, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setTransform(transform);
    TCanvas canvas;
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(0x008000);
    canvas.Pen()->SetWidth(penWidth);
    canvas.BeginPaint(&p);
    // QRect::right() and bottom() name the last pixel inside, while Rectangle takes exclusive
    // edges. The 40x30 box at (10, 12) is passed as (10, 12, 50, 42).
    canvas.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    canvas.EndPaint();
    return image;
}

TEST(UiCanvas, ARectanglesOutlineIsThePixelsOfAStrokedPen) {
    const QTransform moved = QTransform::fromTranslate(7, 3);
    const QTransform halfMoved = QTransform::fromTranslate(2.5, 0.5);
    const QTransform scaled = QTransform::fromScale(1.5, 1.5);
    // No shift, a whole pixel shift, a half pixel shift and a scale: the last two put edges
    // between device pixels, where a difference in rounding would show.
    for (const QTransform& transform : {QTransform(), moved, halfMoved, scaled})
        for (int penWidth = 0; penWidth <= 13; ++penWidth)
            for (const QSize size :
                 {QSize(40, 30), QSize(2, 2), QSize(3, 17), QSize(25, 6), QSize(1, 1), QSize(0, 5)})
                for (const QPoint at :
                     {QPoint(10, 12), QPoint(0, 0), QPoint(-3, 20), QPoint(70, 50)}) {
                    const QRect box(at, size);
                    EXPECT_EQ(Drawn(box, penWidth, transform), Stroked(box, penWidth, transform))
                        << "pen " << penWidth << " box " << box.x() << "," << box.y() << " "
                        << size.width() << "x" << size.height() << " transform " << transform.dx()
                        << "," << transform.dy() << " x" << transform.m11();
                }
}

} // namespace
