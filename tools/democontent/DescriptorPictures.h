// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// The picture names a word-list descriptor asks for, derived as the exercise
/// derives them: the picture token when a line has one, otherwise the word
/// (levels 1 to 9 and the sets) or the first token after the number followed
/// by the phrase (the phrase levels 10 to 12).
class DescriptorPictures {
public:
    /// `text` is the descriptor as Unicode text.
    explicit DescriptorPictures(const QString& text);

    /// Every picture name, each once, in the order of first use.
    const QStringList& Names() const { return names_; }

    /// Item lines before the first heading or headings without a number.
    const QStringList& Problems() const { return problems_; }

private:
    void AddItem(QStringList tokens, int level, int lineNumber);

    QStringList names_;
    QStringList problems_;
};
