// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

/// The list that says which emoji pictures each picture name.
///
/// One entry a line: the code points in hex joined by '-', one blank, then
/// the picture name (the rest of the line, blanks allowed). Blank lines and
/// lines starting with '#' are skipped.
class PictureList {
public:
    explicit PictureList(const QString& text);

    /// Problems found while reading (bad code points, a name given twice).
    const QStringList& Problems() const { return problems_; }

    /// The emoji text for a picture name; empty when the name is not listed.
    QString Sequence(const QString& name) const { return sequences_.value(name); }

    QStringList Names() const { return sequences_.keys(); }

private:
    QMap<QString, QString> sequences_;
    QStringList problems_;
};
