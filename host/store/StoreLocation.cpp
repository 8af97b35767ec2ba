#include "host/store/StoreLocation.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QLatin1String kScheme("postgresql://");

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

bool StoreLocation::Parse(const QString& text, StoreLocation& location, QString& error) {
    location = StoreLocation();
    location.text = text;
    if (!text.startsWith(kScheme, Qt::CaseInsensitive)) {
        location.path = text;
        return true;
    }
    location.engine = Engine::PostgreSQL;
    const QUrl url(text, QUrl::StrictMode);
    // A colon before the first '@' is a password, whatever the URL parser makes of
    // it: "user:12/34@host" reads as host "user", port 12 and a path holding the rest.
    const bool password =
        !url.password().isEmpty() ||
        text.mid(kScheme.size()).section(QLatin1Char('@'), 0, 0).contains(QLatin1Char(':'));
    // Said without what might be a password: nothing of an address that holds
    // one, no query.
    const QString shown = url.isValid() && !password
                              ? url.toString(QUrl::RemovePassword | QUrl::RemoveQuery)
                              : QString(kScheme) + QStringLiteral("…");
    auto refuse = [&](const QString& why) {
        error = QStringLiteral("--data %1: %2").arg(shown, why);
        return false;
    };
    if (password)
        return refuse(QStringLiteral("a password is never given in the address; put it in "
                                     "~/.pgpass or the file PGPASSFILE names"));
    if (!url.isValid()) return refuse(url.errorString());
    location.user = url.userName();
    location.host = url.host();
    location.port = url.port(5432);
    location.database = url.path().mid(1);
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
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
    if (!IsPlainName(location.user))
        return refuse(QStringLiteral("needs a user: postgresql://USER@HOST[:PORT]/DBNAME"));
    if (location.host.isEmpty())
        return refuse(QStringLiteral("needs a host: postgresql://USER@HOST[:PORT]/DBNAME"));
    if (!IsPlainName(location.database))
        return refuse(
            QStringLiteral("needs a database name: postgresql://USER@HOST[:PORT]/DBNAME"));
    if (location.port < 1 || location.port > 65535) return refuse(QStringLiteral("bad port"));
    return true;
}
