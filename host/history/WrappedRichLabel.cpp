// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/WrappedRichLabel.h"

#include <QEvent>

// Remembers the heights a label was measured at, by width, and drops them when the text differs at
// the next measurement or on a font or style change.
WrappedRichLabel::WrappedRichLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
}

int WrappedRichLabel::heightForWidth(int width) const {
    // QLabel::setText() is not virtual, so a new text is noticed here, by comparison.
    if (measured_ != text()) {
        heights_.clear();
        measured_ = text();
    }
    if (const auto known = heights_.constFind(width); known != heights_.cend()) return *known;
    const int height = QLabel::heightForWidth(width);
    heights_.insert(width, height);
    return height;
}

void WrappedRichLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        heights_.clear();
    QLabel::changeEvent(event);
}
