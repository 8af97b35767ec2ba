// SPDX-License-Identifier: GPL-3.0-or-later
#include "democontent/DescriptorPictures.h"

#include <QRegularExpression>

namespace {

// Turns a word-list descriptor into a list of distinct picture names. The constructor splits the
// text into lines and blank-separated tokens, follows the current level from the headings and
// passes each item line to AddItem, which picks the name by that level. Bad lines are recorded
// with their number and skipped, so one pass reports them all.
constexpr int kTokensRead = 7;

bool IsPhraseLevel(int level) {
    return level >= 10 && level <= 12;
}

} // namespace

DescriptorPictures::DescriptorPictures(const QString& text) {
    static const QRegularExpression blanks("[ \t\r\v\f]+");
    int level = 0;
    int lineNumber = 0;
    for (const QString& line : text.split('\n')) {
        ++lineNumber;
        QStringList tokens = line.split(blanks, Qt::SkipEmptyParts);
        if (tokens.isEmpty()) continue;
        if (tokens.size() > kTokensRead) tokens.resize(kTokensRead);
        if (tokens[0] == "POZIOM" || tokens[0] == "ZESTAWY") {
            bool ok = false;
            // A heading without a number resets the level to 0, so items below it are reported
            // too.
            level = tokens.size() > 1 ? tokens[1].toInt(&ok) : 0;
            if (!ok) problems_ << QString("line %1: heading without a number").arg(lineNumber);
            continue;
        }
        if (level <= 0) {
            problems_ << QString("line %1: item before the first heading").arg(lineNumber);
            continue;
        }
        AddItem(tokens, level, lineNumber);
    }
}

void DescriptorPictures::AddItem(QStringList tokens, int level, int lineNumber) {
    QString picture;
    // Drops the token's first character: "/dom" gives "dom". A lone "/" leaves the name empty and
    // falls back to the words.
    if (tokens.back().contains('/')) picture = tokens.takeLast().mid(1);
    if (picture.isEmpty()) {
        if (IsPhraseLevel(level)) {
            if (tokens.size() < 3) {
                problems_ << QString("line %1: a phrase needs a word before it").arg(lineNumber);
                return;
            }
            // Skips the item number: "3 ala ma kota" gives "ala ma kota".
            picture = tokens.mid(1).join(' ');
        } else if (!tokens.isEmpty()) {
            picture = tokens.back();
        }
    }
    if (picture.isEmpty()) {
        problems_ << QString("line %1: no picture name").arg(lineNumber);
        return;
    }
    if (!names_.contains(picture)) names_ << picture;
}
