// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/records/ExitPin.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Derives a key from a PIN and a random salt, and packs scheme, iteration count, salt and key into
// one string split by dollar signs. Matching reads the count and salt back from that string, so
// digests made with a different count can still be verified.
constexpr int kIterations = 200000;
constexpr int kSaltBytes = 16;
// Matches rejects a stored key of any other length, so changing this makes existing digests fail.
constexpr int kKeyBytes = 32;
const QLatin1String kScheme("pbkdf2-sha256");

QByteArray Derive(const QString& pin, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

} // namespace

bool ExitPin::IsValid(const QString& pin) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4,12}$"));
    return digits.match(pin).hasMatch();
}

QString ExitPin::Digest(const QString& pin) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()),
             QString::fromLatin1(Derive(pin, salt, kIterations).toHex()));
}

bool ExitPin::Matches(const QString& pin, const QString& digest) {
    const QStringList parts = digest.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // A damaged count must not keep the window busy for ever.
    if (!ok || iterations < 1 || iterations > 10 * kIterations) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    // fromHex skips characters that are not hex digits instead of failing, so the size test below
    // is what catches a shortened key.
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    if (salt.isEmpty() || key.size() != kKeyBytes) return false;
    const QByteArray given = Derive(pin, salt, iterations);
    // Compared in full whatever differs first.
    char differ = 0;
    // OR gathers the differing bits, so one unequal byte leaves the result nonzero. Both arrays
    // hold kKeyBytes bytes by now.
    for (int i = 0; i < kKeyBytes; ++i)
        differ |= static_cast<char>(given[i] ^ key[i]);
    return differ == 0;
}
