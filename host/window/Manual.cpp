/*
 * Finds podrecznik.html in the folder that HostProgramFolder derives from the executable's
 * directory and hands it to the desktop; either failure ends in a warning naming the path.
 */
#include "host/window/Manual.h"

#include "platform/files/InstallLayout.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

QString Manual::Path() {
    return QDir(HostProgramFolder(QCoreApplication::applicationDirPath()))
        .filePath(QStringLiteral("podrecznik.html"));
}

bool Manual::Open(QWidget* parent) {
    const QString path = Path();
    // isFile() also turns down a folder of that name.
    if (!QFileInfo(path).isFile()) {
        QMessageBox::warning(parent, QStringLiteral("Podręcznik"),
                             QStringLiteral("Nie ma pliku podręcznika %1.").arg(path));
        return false;
    }
    // True means the desktop accepted the request, not that the page was displayed.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
    QMessageBox::warning(parent, QStringLiteral("Podręcznik"),
                         QStringLiteral("Nie można otworzyć przeglądarki. Podręcznik jest w pliku "
                                        "%1.")
                             .arg(path));
    return false;
}
