// SPDX-License-Identifier: GPL-3.0-or-later
// Where the store is: a file, or a server address that never carries a password
// and hands libpq nothing but the settings it names.

#include "host/store/StoreLocation.h"
#include "host/store/StoreChoice.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(StoreLocation, AddressesAreReadOrRefusedWithTheReason) {
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
        const char* database;
        const char* sslMode;
        const char* refusal;
    } cases[] = {
        {"/home/ewa/tivorn.sqlite", true, "", 5432, "", "", ""},
        {"postgresql://gabinet@192.168.10.5/tivorn", true, "192.168.10.5", 5432, "tivorn", "", ""},
        {"postgresql://gabinet@db.przychodnia.local:6543/tivorn?sslmode=verify-full", true,
         "db.przychodnia.local", 6543, "tivorn", "verify-full", ""},
        {"postgresql://gabinet@localhost/tivorn?host=/run/postgresql", true, "/run/postgresql",
         5432, "tivorn", "", ""},
        {"postgresql://gabinet:tajne@192.168.10.5/tivorn", false, "", 0, "", "", "password"},
        {"postgresql://gabinet:@192.168.10.5/tivorn", false, "", 0, "", "", "password"},
        // A password with a slash reads as a port and a path: still never shown.
        {"postgresql://gabinet:12/tajne@192.168.10.5/tivorn", false, "", 0, "", "", "password"},
        {"postgresql://gabinet:tajne@x/y:tajne@z", false, "", 0, "", "", "password"},
        {"postgresql://gabinet:tajne@bad host/tivorn", false, "", 0, "", "", "password"},
        {"postgresql://gabinet@192.168.10.5/tivorn?password=tajne", false, "", 0, "", "",
         "unknown setting"},
        {"postgresql://gabinet@192.168.10.5/tivorn?sslmode=require%20host=evil", false, "", 0, "",
         "", "unknown setting"},
        {"postgresql://gabinet@192.168.10.5/", false, "", 0, "", "", "database"},
        {"postgresql://192.168.10.5/tivorn", false, "", 0, "", "", "user"},
        {"postgresql://gabinet@192.168.10.5/tivorn;drop", false, "", 0, "", "", "database"},
        // libpq's short scheme is the same address.
        {"postgres://gabinet@192.168.10.5:6000/tivorn", true, "192.168.10.5", 6000, "tivorn", "",
         ""},
        // No user: said so, not taken for a password after the port.
        {"postgresql://192.168.10.5:6000/tivorn", false, "", 0, "", "", "needs a user"},
        // What the escape stands for is named.
        {"postgresql://gabinet@192.168.10.5/moja%20baza", false, "", 0, "", "",
         "\"moja baza\" may hold"},
        {"postgresql://gabinet@192.168.10.5/tivorn#drugi", false, "", 0, "", "", "no #drugi part"},
        {"postgresql://gabinet@192.168.10.5/tivorn?sslmode=require&sslmode=disable", false, "", 0,
         "", "", "sslmode is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StoreLocation where;
        QString error;
        ASSERT_EQ(StoreLocation::Parse(QString::fromUtf8(c.text), where, error), c.ok)
            << error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(error.contains(QLatin1String(c.refusal))) << error.toStdString();
            EXPECT_FALSE(error.contains(QLatin1String("tajne"))) << "never the password";
            continue;
        }
        EXPECT_EQ(where.text, QString::fromUtf8(c.text));
        if (!where.IsServer()) {
            EXPECT_EQ(where.path, QString::fromUtf8(c.text));
            continue;
        }
        EXPECT_EQ(where.user, QStringLiteral("gabinet"));
        EXPECT_EQ(where.host, QLatin1String(c.host));
        EXPECT_EQ(where.port, c.port);
        EXPECT_EQ(where.database, QLatin1String(c.database));
        EXPECT_EQ(where.sslMode, QLatin1String(c.sslMode));
    }
}

TEST(StoreChoice, TheChosenStoreIsKeptButNeverAPassword) {
    QString error;
    ASSERT_TRUE(StoreChoice::Save(QString(), error));
    const QString byDefault = StoreChoice::Effective(QString());
    EXPECT_TRUE(byDefault.endsWith(QLatin1String("tivorn-host.sqlite")));

    ASSERT_TRUE(StoreChoice::Save(QStringLiteral("postgresql://gabinet@10.0.0.5/tivorn"), error));
    EXPECT_EQ(StoreChoice::Effective(QString()),
              QStringLiteral("postgresql://gabinet@10.0.0.5/tivorn"));
    // --data wins over the choice.
    EXPECT_EQ(StoreChoice::Effective(QStringLiteral("/tmp/x.sqlite")),
              QStringLiteral("/tmp/x.sqlite"));

    EXPECT_FALSE(
        StoreChoice::Save(QStringLiteral("postgresql://gabinet:tajne@10.0.0.5/tivorn"), error));
    EXPECT_EQ(StoreChoice::Saved(), QStringLiteral("postgresql://gabinet@10.0.0.5/tivorn"));
    QFile file(StoreChoice::SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("tajne"));
    ASSERT_TRUE(StoreChoice::Save(QString(), error));
    EXPECT_EQ(StoreChoice::Effective(QString()), byDefault);
}

} // namespace
