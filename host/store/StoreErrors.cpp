#include "host/store/StoreErrors.h"

#include <QFileInfo>

namespace {

// SQLite's primary result codes that say what is wrong with the file.
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;
// The extended code for a journal that cannot be made in the file's folder.
constexpr int kSqliteReadOnlyDirectory = kSqliteReadOnly | (6 << 8);

int PrimaryCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

} // namespace

QString StoreErrors::ServerProblem(const QSqlError& error) const {
    // libpq's messages run over lines: one line here.
    const QString why =
        (error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText())
            .simplified();
    return QStringLiteral("%1 (%2).")
        .arg(dialect_->IsRefusedLogin(error)
                 ? QStringLiteral("Serwer bazy danych %1 odmówił dostępu").arg(where_.text)
                 : QStringLiteral("Serwer bazy danych %1 jest niedostępny").arg(where_.text),
             why);
}

QString StoreErrors::Details(const QSqlError& error) const {
    const QString words =
        (error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText()).trimmed();
    return QStringLiteral("%1\n%2").arg(where_.text, words).trimmed();
}

QString StoreErrors::Refusal(const QSqlError& error) const {
    const QString state = error.nativeErrorCode();
    QString sentence = QStringLiteral("Serwer nie przyjął zapisu.");
    if (state == QLatin1String("42501"))
        sentence = QStringLiteral("Brak uprawnień do zapisu w bazie danych.");
    else if (state == QLatin1String("42P01") || state == QLatin1String("42703"))
        sentence = QStringLiteral("Baza danych należy do innego programu.");
    else if (state.startsWith(QLatin1String("23")))
        sentence = QStringLiteral("Serwer odrzucił zapis niezgodny z regułami bazy danych.");
    else if (state.startsWith(QLatin1String("22")))
        sentence = QStringLiteral("Serwer nie przyjął wartości zapisu.");
    const QString why =
        (error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText())
            .simplified();
    return why.isEmpty() ? sentence : QStringLiteral("%1 (%2)").arg(sentence, why);
}

QString StoreErrors::WriteProblem(const QSqlError& error) const {
    if (where_.IsServer()) {
        if (dialect_->IsUnreachable(error) || dialect_->IsRefusedLogin(error))
            return ServerProblem(error);
        return QStringLiteral("Zapis do bazy danych %1 nie powiódł się: %2.")
            .arg(where_.text, error.text());
    }
    switch (PrimaryCode(error)) {
    case kSqliteBusy:
    case kSqliteLocked:
        return QStringLiteral("Baza danych %1 jest zablokowana przez inny program.")
            .arg(where_.text);
    case kSqliteReadOnly:
        if (error.nativeErrorCode().toInt() == kSqliteReadOnlyDirectory)
            return QStringLiteral("Nie można zapisywać w folderze %1 bazy danych %2.")
                .arg(QFileInfo(where_.path).absolutePath(), where_.text);
        return QStringLiteral("Baza danych %1 jest tylko do odczytu.").arg(where_.text);
    case kSqlitePerm:
        return QStringLiteral("Baza danych %1 jest tylko do odczytu.").arg(where_.text);
    case kSqliteFull:
        return QStringLiteral("Brak miejsca na dysku na zapis bazy danych %1.").arg(where_.text);
    case kSqliteCantOpen:
        // The file is open: what cannot be made is the journal beside it.
        return QStringLiteral("Nie można zapisywać w folderze %1 bazy danych %2.")
            .arg(QFileInfo(where_.path).absolutePath(), where_.text);
    case kSqliteIoErr:
        return QStringLiteral("Nie można zapisać bazy danych %1 na dysku (%2).")
            .arg(where_.text, error.databaseText());
    default:
        return QStringLiteral("Zapis do bazy danych %1 nie powiódł się: %2.")
            .arg(where_.text, error.text());
    }
}

QString StoreErrors::FileProblem(const QSqlError& error) const {
    if (where_.IsServer()) return WriteProblem(error);
    switch (PrimaryCode(error)) {
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return QStringLiteral("Baza danych %1 jest uszkodzona (%2).")
            .arg(where_.text, error.databaseText());
    case kSqliteCantOpen:
        return QStringLiteral("Nie można otworzyć bazy danych %1.").arg(where_.text);
    default:
        return WriteProblem(error);
    }
}

bool StoreErrors::IsWriteFailure(const QSqlError& error) const {
    if (where_.IsServer()) return IsServerAway(error);
    switch (PrimaryCode(error)) {
    case kSqlitePerm:
    case kSqliteBusy:
    case kSqliteLocked:
    case kSqliteReadOnly:
    case kSqliteIoErr:
    case kSqliteFull:
    case kSqliteCantOpen:
        return true;
    default:
        return false;
    }
}
