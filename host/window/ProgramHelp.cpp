// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/ProgramHelp.h"

#include "host/store/StoreChoice.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

// Finds and opens the manual, and shows the box about the program. ManualPath prefers the
// installed copy, located relative to the executable, and otherwise returns a path fixed at build
// time without checking that it exists. OpenManual therefore tests the file itself before opening
// it.
QString ProgramHelp::ManualPath() {
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/tivorn/podrecznik.html"));
    if (QFileInfo(installed).isFile()) return QFileInfo(installed).canonicalFilePath();
    return QStringLiteral(TIVORN_SOURCE_MANUAL);
}

void ProgramHelp::OpenManual(QWidget* parent) {
    const QString path = ManualPath();
    if (QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
    // Reached when the file is missing or the desktop could not open it; testing the file again
    // picks the matching message.
    QMessageBox::warning(parent, QStringLiteral("Podręcznik"),
                         QFileInfo(path).isFile()
                             ? QStringLiteral("Nie można otworzyć podręcznika %1: brak programu "
                                              "do przeglądania stron.")
                                   .arg(path)
                             : QStringLiteral("Nie znaleziono podręcznika (%1).").arg(path));
}

void ProgramHelp::About(QWidget* parent, const QString& store, const QString& logFolder) {
    // The box shows rich text, so the paths are escaped: a folder named a<b would otherwise be
    // read as markup.
    QMessageBox::about(
        parent, QStringLiteral("O programie"),
        QStringLiteral("<h3>Tivorn %1</h3>"
                       "<p>Ćwiczenie czytania dla terapii mowy.</p>"
                       "<p>Licencja: GNU GPL w wersji 3 lub późniejszej.</p>"
                       "<p>Baza danych: %2<br>Ustawienia programu: %3<br>Dziennik ćwiczenia: "
                       "%4</p>")
            .arg(QStringLiteral(TIVORN_VERSION), store.toHtmlEscaped(),
                 StoreChoice::SettingsPath().toHtmlEscaped(), logFolder.toHtmlEscaped()));
}
