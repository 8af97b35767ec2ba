// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/WorkstationName.h"

#include "host/store/StoreChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>

namespace {

const QString kKey = QStringLiteral("workstation/name");

} // namespace

QString WorkstationName::Current() {
    const QString saved =
        QSettings(StoreChoice::SettingsPath(), QSettings::IniFormat).value(kKey).toString();
    // A missing key and an empty saved text both lead to the host name.
    return saved.isEmpty() ? QSysInfo::machineHostName() : saved;
}

bool WorkstationName::Save(const QString& name, QString& error) {
    // Runs of inner spaces shrink to one before the length is cut: "  Sala   2 " becomes "Sala 2".
    const QString kept = name.simplified().left(kMaxLength);
    QDir().mkpath(QFileInfo(StoreChoice::SettingsPath()).absolutePath());
    QSettings settings(StoreChoice::SettingsPath(), QSettings::IniFormat);
    if (kept.isEmpty())
        settings.remove(kKey);
    else
        settings.setValue(kKey, kept);
    // QSettings may put off writing, so the file is written now; only then does status() tell
    // whether that worked.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        error = QStringLiteral("Nie można zapisać pliku %1.").arg(StoreChoice::SettingsPath());
        return false;
    }
    return true;
}
