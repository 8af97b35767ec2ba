// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreLocation.h"

#include <QRegularExpression>
#include <QUrl>
#include <cstdlib>

// The --data address, as a script or a shortcut may give anything: what passes
// goes on to libpq, so its names must be plain and it must carry no password.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    StoreLocation location;
    QString error;
    const bool ok = StoreLocation::Parse(text, location, error);
    if (ok != error.isEmpty()) std::abort();
    if (!ok) {
        if (!location.IsServer()) std::abort(); // a file name is always taken
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.password().isEmpty() &&
            error.contains(QLatin1Char(':') + url.password() + QLatin1Char('@')))
            std::abort();
        return 0;
    }
    if (location.text != text) std::abort();
    if (!location.IsServer()) {
        if (location.path != text) std::abort();
        return 0;
    }
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N}_.-]{1,63}$"));
    if (!plain.match(location.user).hasMatch() || !plain.match(location.database).hasMatch())
        std::abort();
    if (location.host.isEmpty() || location.port < 1 || location.port > 65535) std::abort();
    if (!QUrl(text, QUrl::StrictMode).password().isEmpty()) std::abort();
    // Read again, the address gives the same place.
    StoreLocation again;
    if (!StoreLocation::Parse(location.text, again, error) || again.user != location.user ||
        again.host != location.host || again.port != location.port ||
        again.database != location.database || again.sslMode != location.sslMode)
        std::abort();
    return 0;
}
