// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/material/MaterialPhoto.h"

#include "platform/photo/PhotoFit.h"

#include <QFile>
#include <QFileInfo>

// Takes a file from disk to a stored JPEG in stages, cheapest first: kind, size, a trial opening,
// then the decoding in PhotoFit. The first stage that fails puts its own reason in `problem` and
// ends the import, leaving `jpeg` as it was.
bool MaterialPhoto::Import(const QString& path, QByteArray& jpeg, QString& problem) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        problem = QStringLiteral("%1 nie jest plikiem ze zdjęciem.").arg(path);
        return false;
    }
    if (info.size() > kMaxFileBytes) {
        problem = QStringLiteral("Plik %1 jest za duży na zdjęcie (%2 MB).")
                      .arg(path)
                      .arg(info.size() / (1024 * 1024));
        return false;
    }
    QFile file(path);
    // Nothing is read through this handle: opening it gets the system's own reason, which would
    // otherwise be reported as an undecodable picture.
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("Nie można odczytać pliku %1: %2.").arg(path, file.errorString());
        return false;
    }
    file.close();
    // Read from the file as decoded; re-encoded even when small and upright:
    // what is stored is always baseline.
    const PhotoFit::Fitted fitted = PhotoFit::FitFile(path, kSide, false);
    if (fitted.jpeg.isEmpty()) {
        problem = QStringLiteral("Plik %1 nie jest zdjęciem, które program umie odczytać (%2).")
                      .arg(path, fitted.error);
        return false;
    }
    jpeg = fitted.jpeg;
    return true;
}
