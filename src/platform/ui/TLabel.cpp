// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TLabel.h"

#include <QFontMetrics>

// Keeps a QLabel's text, alignment, wrapping and background in step with the component's
// properties. Setters ignore an unchanged value, store a new one and hand over to ApplyAlignment,
// ApplyColor or AdjustBounds. Caption and font changes also end in AdjustBounds, which measures
// the text and sets new bounds while autoSize_ is on.
TLabel::TLabel(TComponent* owner) : QLabel(nullptr), TGraphicControl(owner, this) {
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    resize(65, 17);
    SizeChanged();
    SetParentColor(true);
    ApplyAlignment();
    ApplyColor();
    ApplyFont();
}

TLabel::~TLabel() = default;

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    // Switching off changes no bounds: AdjustBounds then returns at once and the label keeps its
    // last size.
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    ApplyAlignment();
}

void TLabel::SetLayout(TTextLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    ApplyAlignment();
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    ApplyColor();
}

void TLabel::SetWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    setWordWrap(wrap);
    AdjustBounds();
}

void TLabel::ApplyAlignment() {
    Qt::Alignment align;
    align |= alignment_ == taLeftJustify    ? Qt::AlignLeft
             : alignment_ == taRightJustify ? Qt::AlignRight
                                            : Qt::AlignHCenter;
    align |= layout_ == tlTop      ? Qt::AlignTop
             : layout_ == tlBottom ? Qt::AlignBottom
                                   : Qt::AlignVCenter;
    setAlignment(align);
}

void TLabel::CaptionChanged() {
    setText(Caption().ToQString());
    AdjustBounds();
}

void TLabel::ApplyColor() {
    if (transparent_) {
        setAutoFillBackground(false);
        return;
    }
    TGraphicControl::ApplyColor();
}

void TLabel::ApplyFont() {
    TGraphicControl::ApplyFont();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    const QFontMetrics metrics(Font()->ToQFont());
    // An empty caption still measures one blank, as the class library does.
    const QString text = Caption().IsEmpty() ? QStringLiteral(" ") : Caption().ToQString();
    int w = 0;
    int h = 0;
    if (wordWrap_) {
        // The width is fixed and the height practically unlimited, so only the wrapped text
        // decides r.height(). Width() may be 0, hence the minimum of 1.
        const QRect r =
            metrics.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), Qt::TextWordWrap, text);
        w = Width();
        h = r.height();
    } else {
        // Empty parts are kept, so a trailing line break adds one line of height.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            w = std::max(w, metrics.horizontalAdvance(line));
        h = metrics.height() * static_cast<int>(lines.size());
    }
    // Right-aligned text keeps its right edge, as the class library does.
    int left = Left();
    // With Left() 100, Width() 65 and a new width of 40, left becomes 125 and the right edge stays
    // at 165. Wrapped text keeps its width, so nothing moves.
    if (alignment_ == taRightJustify) left += Width() - w;
    SetBounds(left, Top(), w, h);
}
