// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"
#include "platform/ui/TBrush.h"
#include "platform/ui/TFont.h"
#include "platform/ui/TPen.h"
#include "platform/ui/UiTypes.h"

class QPainter;
class QRect;
class TGraphic;

/// A drawing surface with a font, brush and pen. Drawing works while a paint is in
/// progress (the control's Paint); measuring text works at any time.
class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont* Font() { return &font_; }
    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }

    int TextWidth(const AnsiString& text) const;
    /// Height of a text line in the font (ascent plus descent).
    int TextHeight(const AnsiString& text) const;
    TSize TextExtent(const AnsiString& text) const;

    /// Text with its top-left corner at (x, y); a solid brush fills the text cell first.
    void TextOut(int x, int y, const AnsiString& text);
    /// Fills left..right-1 x top..bottom-1 with the brush.
    void FillRect(const TRect& rect);
    /// Outlines the rectangle with the brush colour (one pixel).
    void FrameRect(const TRect& rect);
    /// Brush-filled rectangle outlined with the pen centred on its edges (right and
    /// bottom exclusive, as GDI).
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int rx, int ry);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& rect, const TGraphic* graphic);

    /// Painting session (the layer's paint events open and close it).
    void BeginPaint(QPainter* painter);
    void EndPaint();

private:
    bool ApplyPen() const;
    bool ApplyBrush() const;
    /// Draws a solid pen's outline of `outline` as filled bands where that gives
    /// the stroker's pixels; false when it must be stroked.
    bool FillSolidOutline(const QRect& outline) const;

    TFont font_;
    TBrush brush_;
    TPen pen_;
    QPainter* painter_ = nullptr;
    TPoint penPos_;
};
