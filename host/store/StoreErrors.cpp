// SPDX-License-Identifier: GPL-3.0-or-later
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

// SQLite's extended codes keep the primary code in their low byte, so 1544 (8 | 6 << 8) gives 8. A
// code that is empty or not a number gives -1, which matches no case and lands in the callers'
// default branch.
int PrimaryCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

} // namespace

// Goes from the particular to the general: the dialect's login and connection checks, then whole
// SQLSTATE codes, then their two-character class. "23505", a duplicate key, matches no whole code
// here and is caught by the "23" prefix.
QString StoreErrors::Sentence(const QSqlError& error) const {
    if (dialect_->IsRefusedLogin(error))
        return QStringLiteral("Serwer bazy danych odmówił dostępu: logowanie odrzucone.");
    if (dialect_->IsUnreachable(error)) return QStringLiteral("Serwer bazy danych nie odpowiada.");
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("42501"))
        return QStringLiteral("Brak uprawnień do zapisu w bazie danych.");
    // An undefined table or column: the database answers but lacks the schema the statement
    // expects.
    if (state == QLatin1String("42P01") || state == QLatin1String("42703"))
        return QStringLiteral("Baza danych należy do innego programu.");
    if (state.startsWith(QLatin1String("23")))
        return QStringLiteral("Serwer odrzucił zapis niezgodny z regułami bazy danych.");
    if (state.startsWith(QLatin1String("22")))
        return QStringLiteral("Serwer nie przyjął wartości zapisu.");
    return QStringLiteral("Serwer nie przyjął zapisu.");
}

// Falls back to error.text() when the engine gave only blanks. Refusal relies on the result having
// no line break, since its own one parts the sentence from these words.
QString StoreErrors::Words(const QSqlError& error) {
    // libpq's messages run over lines: one line here.
    return (error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText())
        .simplified();
}

QString StoreErrors::ServerProblem(const QSqlError& error) const {
    return Sentence(error);
}

QString StoreErrors::Details(const QSqlError& error) const {
    // Both values go into one arg call, so a "%1" inside the server's words is left as it stands.
    return QStringLiteral("%1: %2").arg(where_.text, Words(error));
}

QString StoreErrors::Refusal(const QSqlError& error) const {
    return QStringLiteral("%1\n%2").arg(Sentence(error), Words(error));
}

QString StoreErrors::WriteProblem(const QSqlError& error) const {
    // Must come before the switch: a SQLSTATE can read as a number, and "42501" & 0xff is 5, which
    // would pass for kSqliteBusy.
    if (where_.IsServer()) return Sentence(error);
    switch (PrimaryCode(error)) {
    case kSqliteBusy:
    case kSqliteLocked:
        return QStringLiteral("Baza danych %1 jest zablokowana przez inny program.")
            .arg(where_.text);
    case kSqliteReadOnly:
        // Compares the whole code, because PrimaryCode has already cut 1544 down to 8.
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
    // Handled here and not left to WriteProblem, whose sentence for this code assumes an open file
    // and blames the folder.
    case kSqliteCantOpen:
        return QStringLiteral("Nie można otworzyć bazy danych %1.").arg(where_.text);
    default:
        return WriteProblem(error);
    }
}

// On a server only a lost connection or a refused login counts; one rejected row, such as a
// duplicate key, gives false.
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
    // Damage and files that are not databases end here, as they put reading in doubt too, and so
    // does an unreadable code (-1).
    default:
        return false;
    }
}
