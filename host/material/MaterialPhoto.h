// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// A photograph taken into a person's material: turned by its EXIF orientation,
/// fitted to the size the exercise shows at most, stored as a baseline JPEG,
/// read at a reduced scale so that a phone's 200-megapixel photo never sits
/// whole in memory (PhotoFit, as the packer's build --fit does).
class MaterialPhoto {
public:
    /// The longer side a stored picture has at most: the packer's --fit rule.
    static constexpr int kSide = 1024;
    /// Larger files are refused before they are read.
    static constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

    /// The picture in the file `path` (JPEG, PNG), made fit; false with the
    /// reason in Polish in `problem`.
    static bool Import(const QString& path, QByteArray& jpeg, QString& problem);
};
