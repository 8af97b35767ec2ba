// SPDX-License-Identifier: GPL-3.0-or-later
#include "democontent/PictureList.h"

namespace {

// Parses the picture list into a map from picture name to emoji text. The constructor takes the
// text line by line and has FromHex turn the code points into a string; a bad line is recorded
// with its number and left out, and a repeated name keeps its first entry.
QString FromHex(const QString& codes, bool& ok) {
    QString text;
    ok = !codes.isEmpty();
    for (const QString& code : codes.split('-')) {
        bool valid = false;
        const uint value = code.toUInt(&valid, 16);
        // Rejects zero, values beyond Unicode's last code point and the surrogate range.
        if (!valid || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            ok = false;
            return {};
        }
        const char32_t c = value;
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

} // namespace

PictureList::PictureList(const QString& text) {
    int number = 0;
    for (const QString& raw : text.split('\n')) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString at = QString("line %1: ").arg(number);
        // Only the first blank separates: "1f431 kot domowy" names "kot domowy".
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0) {
            problems_ << at + "a code point list and a picture name are needed";
            continue;
        }
        const QString name = line.mid(blank + 1).trimmed();
        bool ok = false;
        const QString sequence = FromHex(line.left(blank), ok);
        if (!ok)
            problems_ << at + "\"" + line.left(blank) + "\" is not a list of hex code points";
        else if (sequences_.contains(name))
            problems_ << at + "\"" + name + "\" is listed twice";
        else
            sequences_.insert(name, sequence);
    }
}
