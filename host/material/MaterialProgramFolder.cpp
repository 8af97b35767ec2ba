// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/material/MaterialProgramFolder.h"

#include "host/material/MaterialArchive.h"
#include "host/material/MaterialWords.h"

#include "engine/TivornNames.h"
#include "platform/files/LogLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Chooses the folder the module is to load from, falling back to `programFolder` whenever a step
// for the person's own material fails. Without items it returns at once and touches no cache;
// otherwise the archive comes from MaterialArchive::Cached and a link named Log is set beside it.
// A caller tells the fallback from success by `problem`, which is cleared first and filled only on
// failure.
QString MaterialProgramFolder::For(const QList<MaterialItem>& items, const QString& programFolder,
                                   const QString& cacheFolder, QString& problem) {
    problem.clear();
    if (items.isEmpty()) return programFolder;
    MaterialArchive::Verdict verdict;
    const QString archive = MaterialArchive::Cached(
        items, programFolder + QLatin1Char('/') + QLatin1String(TivornNames::kArchive), cacheFolder,
        verdict);
    const QString fallback = QStringLiteral(" Ćwiczenie korzysta z materiału domyślnego.");
    if (archive.isEmpty()) {
        // The page names the item; here what it is, in the page's words.
        const QString why = !verdict.failure.isEmpty() ? verdict.failure
                            : verdict.problems.isEmpty()
                                ? QStringLiteral("nie udało się go zbudować.")
                                : MaterialWords::Polish(verdict.problems.front().text);
        // The reason's own full stop is cut because the template adds one: "zbudować." would
        // otherwise end in two.
        problem = QStringLiteral("Materiału własnego nie można użyć: %1.%2")
                      .arg(why.endsWith(QLatin1Char('.')) ? why.chopped(1) : why, fallback);
        return programFolder;
    }
    // The module writes its log where the program folder's log is, so what the
    // host reads of it is the same whichever material is in use.
    const QString folder = QFileInfo(archive).path();
    const QString log = folder + QStringLiteral("/Log");
    const QString logRoot = QString::fromStdString(LogRootFor(programFolder.toStdString()));
    QDir().mkpath(logRoot);
    // An existing link to the right place is kept. Anything else is removed first, since
    // QFile::link does not overwrite; a real folder named Log stays, the link fails and the
    // default material is used.
    if (QFileInfo(log).symLinkTarget() != QFileInfo(logRoot).absoluteFilePath()) {
        QFile::remove(log);
        if (!QFile::link(QFileInfo(logRoot).absoluteFilePath(), log)) {
            problem = QStringLiteral("Materiału własnego nie można użyć: nie można utworzyć %1.%2")
                          .arg(log, fallback);
            return programFolder;
        }
    }
    return folder;
}

QString MaterialProgramFolder::CacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/material");
}
