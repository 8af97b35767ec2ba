// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/PatientShortcut.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// One argument of Exec: quoted, with the characters the quoting reserves
// escaped, then the whole value escaped as a desktop entry's string.
QString ExecArgument(const QString& text) {
    // The escapes are added in a fixed order: first a backslash before each reserved character,
    // then the outer quotes, then the percent signs, then every backslash doubled. So a$b becomes
    // a\$b, then "a\$b", and ends as "a\\$b".
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // Field codes start with %: a literal one is doubled.
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    // Doubling comes last because it must also cover the backslashes added above: one backslash in
    // the text ends up as four.
    return quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

// A value on one line: no line breaks or other control characters.
QString OneLine(const QString& text) {
    // A line break inside a value would end its key and start a new line in the entry. Each
    // control character becomes one space, so the words around it stay apart.
    QString line;
    for (const QChar c : text)
        line += c.category() == QChar::Other_Control ? QLatin1Char(' ') : c;
    return line;
}

} // namespace

QString PatientShortcut::Entry(const QString& program, const QString& store,
                               const QString& person) {
    QString exec = ExecArgument(program);
    // An empty store leaves out --data altogether rather than passing an empty argument.
    if (!store.isEmpty()) exec += QStringLiteral(" --data ") + ExecArgument(store);
    exec += QStringLiteral(" --patient ") + ExecArgument(person);
    // Both values go in through a single arg call, which fills the markers in one pass. A %1
    // inside the person's name or the command is therefore kept as text and not filled in again.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=Ćwiczenia — %1\n"
                          "Comment=Ćwiczenia czytania w domu\n"
                          "Exec=%2\n"
                          "Terminal=false\n"
                          "Categories=Education;\n")
        .arg(OneLine(person), OneLine(exec));
}

QString PatientShortcut::FileName(const QString& person) {
    QString safe;
    // Letters without their marks; ł has none to lose.
    QString plain = person;
    // Decomposition below splits ż into z and a mark, but leaves ł whole, so ł must be replaced
    // first or it would be lost as a non-ASCII letter. "Żółty Łoś" gives zolty-los.
    plain.replace(QChar(0x0141), QLatin1Char('L')).replace(QChar(0x0142), QLatin1Char('l'));
    for (const QChar c : plain.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            safe += c.toLower();
        else if (!safe.isEmpty() && !safe.endsWith(QLatin1Char('-')) &&
                 c.category() != QChar::Mark_NonSpacing)
            safe += QLatin1Char('-');
    // The loop above never puts a dash first or two in a row, but a name ending in a space or a
    // full stop still leaves one at the end.
    while (safe.endsWith(QLatin1Char('-')))
        safe.chop(1);
    return QStringLiteral("tivorn-pacjent-%1.desktop")
        .arg(safe.isEmpty() ? QStringLiteral("osoba") : safe.left(60));
}

QString PatientShortcut::Write(const QString& folder, const QString& program, const QString& store,
                               const QString& person, QString& error) {
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("Nie można utworzyć folderu %1.").arg(folder);
        return {};
    }
    const QString path = QDir(folder).filePath(FileName(person));
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an earlier shortcut as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(Entry(program, store, person).toUtf8()) < 0 || !file.commit()) {
        error = QStringLiteral("Nie można zapisać pliku %1: %2.").arg(path, file.errorString());
        return {};
    }
    return path;
}

QString PatientShortcut::UserFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}
