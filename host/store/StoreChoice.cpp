// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreChoice.h"

#include "host/store/HostStore.h"
#include "host/store/StoreLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Keeps the chosen store location under one key of an INI file and settles which store to use: the
// one given, else the saved one, else the host's default. Save parses a location before writing,
// so one that fails to parse leaves the earlier choice alone.
const QString kKey = QStringLiteral("store/location");

} // namespace

QString StoreChoice::SettingsPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("tivorn-host.ini"));
}

QString StoreChoice::Saved() {
    return QSettings(SettingsPath(), QSettings::IniFormat).value(kKey).toString();
}

QString StoreChoice::Effective(const QString& given) {
    if (!given.isEmpty()) return given;
    const QString saved = Saved();
    return saved.isEmpty() ? HostStore::DefaultPath() : saved;
}

bool StoreChoice::Save(const QString& location, QString& error) {
    StoreLocation parsed;
    if (!location.isEmpty() && !StoreLocation::Parse(location.trimmed(), parsed, error))
        return false;
    QDir().mkpath(QFileInfo(SettingsPath()).absolutePath());
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    // With the key removed, Saved returns an empty string and Effective falls back to the default
    // path.
    if (location.trimmed().isEmpty())
        settings.remove(kKey);
    else
        settings.setValue(kKey, location.trimmed());
    // QSettings otherwise writes later; syncing now lets status() report a failed write.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        error = QStringLiteral("Nie można zapisać pliku %1.").arg(SettingsPath());
        return false;
    }
    return true;
}
