// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QTemporaryDir>

// Points libpq at a password file with the wrong password while it lives.
class WrongPassword {
public:
    explicit WrongPassword(const QString& right) : right_(right) {
        QFile file(dir_.filePath(QStringLiteral("pgpass")));
        if (file.open(QIODevice::WriteOnly)) {
            QFile good(right);
            good.open(QIODevice::ReadOnly);
            QByteArray line = good.readAll().trimmed();
            // Everything up to the last colon stays, so an entry such as "host:5432:db:user:right"
            // becomes "host:5432:db:user:not-the-password" and still matches the same connection.
            file.write(line.left(line.lastIndexOf(':') + 1) + "not-the-password\n");
            // On Unix, libpq ignores a password file that group or others can access.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        qputenv("PGPASSFILE", QFile::encodeName(file.fileName()));
    }
    // Runs before dir_ is destroyed, so the variable never names a deleted file.
    ~WrongPassword() { qputenv("PGPASSFILE", QFile::encodeName(right_)); }

private:
    QString right_;
    QTemporaryDir dir_;
};
