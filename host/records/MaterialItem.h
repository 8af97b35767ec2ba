// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// One item of a person's own material: a word with its picture, placed in a
/// level or a thematic set.
struct MaterialItem {
    int level = 0;      ///< LevelIndex: 0 to 11 the levels, 12 to 21 the sets
    QString word;       ///< what the picture shows: one word
    QString associated; ///< the associated word, or the phrase on the phrase levels; may be empty
    QByteArray picture; ///< baseline JPEG, fitted (MaterialPhoto); empty when missing
};
