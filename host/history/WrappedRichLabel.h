// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QLabel>

/// A word-wrapped rich-text label that keeps the height it found at each width
/// until its text, font or style changes: QLabel lays its whole document out
/// again at every call, and one layout pass of a window asks several times.
class WrappedRichLabel : public QLabel {
public:
    explicit WrappedRichLabel(QWidget* parent = nullptr);
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable QHash<int, int> heights_;
    mutable QString measured_; ///< the text the heights are of
};
