// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/ClinicDetails.h"

#include "host/store/StoreChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// Saved and Save share these keys; changing one makes names already kept read as empty.
const QString kClinic = QStringLiteral("report/clinic");
const QString kTherapist = QStringLiteral("report/therapist");

} // namespace

ClinicDetails ClinicDetails::Saved() {
    const QSettings settings(StoreChoice::SettingsPath(), QSettings::IniFormat);
    return {settings.value(kClinic).toString(), settings.value(kTherapist).toString()};
}

bool ClinicDetails::Save(QString& error) const {
    // The folder may not exist on a first run. A failure here is not checked, as it shows in the
    // status below.
    QDir().mkpath(QFileInfo(StoreChoice::SettingsPath()).absolutePath());
    QSettings settings(StoreChoice::SettingsPath(), QSettings::IniFormat);
    settings.setValue(kClinic, clinic.trimmed());
    settings.setValue(kTherapist, therapist.trimmed());
    // setValue only changes memory; sync writes the file, so the status tested next covers the
    // writing.
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    error = QStringLiteral("Nie można zapisać pliku %1.").arg(StoreChoice::SettingsPath());
    return false;
}
