// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreLocation.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QLatin1String kScheme("postgresql://");
const QLatin1String kShortScheme("postgres://");

// libpq's own modes: anything else would be handed to it as more options.
bool IsSslMode(const QString& mode) {
    static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes.contains(mode);
}

// A role or database name as a clinic gives it: letters, digits, _ - . only.
bool IsPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N}_.-]{1,63}$"));
    return plain.match(name).hasMatch();
}

} // namespace

QString StoreLocation::Binding() const {
    if (!IsServer()) return QFileInfo(path).absoluteFilePath();
    // An address again: --journal sends a row to the store it names.
    if (host.startsWith(QLatin1Char('/')))
        return QStringLiteral("postgresql://%1@localhost:%2/%3?host=%4")
            .arg(user)
            .arg(port)
            .arg(database, host);
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

bool StoreLocation::Parse(const QString& given, StoreLocation& location, QString& error) {
    location = StoreLocation();
    location.text = given;
    // libpq's own short scheme is the same address.
    QString text = given;
    if (text.startsWith(kShortScheme, Qt::CaseInsensitive))
        text = kScheme + text.mid(kShortScheme.size());
    if (!text.startsWith(kScheme, Qt::CaseInsensitive)) {
        location.path = text;
        return true;
    }
    location.engine = Engine::PostgreSQL;
    const QUrl url(text, QUrl::StrictMode);
    // A colon before the first '@' is a password, whatever the URL parser makes of
    // it: "user:12/34@host" reads as host "user", port 12 and a path holding the rest.
    // Without an '@' there is no user part at all, and a colon is the port's.
    const QString afterScheme = text.mid(kScheme.size());
    const bool password = !url.password().isEmpty() ||
                          (afterScheme.contains(QLatin1Char('@')) &&
                           afterScheme.section(QLatin1Char('@'), 0, 0).contains(QLatin1Char(':')));
    // Said without what might be a password: nothing of an address that holds
    // one, no query.
    const QString shown =
        url.isValid() && !password
            ? url.toString(QUrl::RemovePassword | QUrl::RemoveQuery | QUrl::RemoveFragment)
            : QString(kScheme) + QStringLiteral("…");
    auto refuse = [&](const QString& why) {
        error = QStringLiteral("--data %1: %2").arg(shown, why);
        return false;
    };
    if (password)
        return refuse(QStringLiteral("a password is never given in the address; put it in "
                                     "~/.pgpass or the file PGPASSFILE names"));
    if (!url.isValid()) return refuse(url.errorString());
    if (url.hasFragment())
        return refuse(QStringLiteral("an address has no #%1 part").arg(url.fragment()));
    location.user = url.userName(QUrl::FullyDecoded);
    location.host = url.host();
    location.port = url.port(5432);
    location.database = url.path(QUrl::FullyDecoded).mid(1);
    const QUrlQuery query(url);
    QStringList seen;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (seen.contains(key)) return refuse(QStringLiteral("%1 is given twice").arg(key));
        seen << key;
        if (key == QLatin1String("sslmode") && IsSslMode(value))
            location.sslMode = value;
        else if (key == QLatin1String("host") && value.startsWith(QLatin1Char('/')))
            location.host = value;
        else
            return refuse(
                QStringLiteral("unknown setting %1 (known: sslmode=disable|allow|"
                               "prefer|require|verify-ca|verify-full, host=/SOCKET-FOLDER)")
                    .arg(key));
    }
    if (location.user.isEmpty())
        return refuse(QStringLiteral("needs a user (the server's role): "
                                     "postgresql://USER@HOST[:PORT]/DBNAME"));
    if (!IsPlainName(location.user))
        return refuse(QStringLiteral("the user \"%1\" may hold letters, digits, _ - . only")
                          .arg(location.user));
    if (location.host.isEmpty())
        return refuse(QStringLiteral("needs a host: postgresql://USER@HOST[:PORT]/DBNAME"));
    if (location.database.isEmpty())
        return refuse(
            QStringLiteral("needs a database name: postgresql://USER@HOST[:PORT]/DBNAME"));
    if (!IsPlainName(location.database))
        return refuse(
            QStringLiteral("the database name \"%1\" may hold letters, digits, _ - . only")
                .arg(location.database));
    if (location.port < 1 || location.port > 65535) return refuse(QStringLiteral("bad port"));
    return true;
}
