// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/module/ModuleFiles.h"

#include "host/records/ResultFormat.h"
#include "platform/files/LogLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <elf.h>

namespace {

// Works out where a module's archive and log folder lie from its id, and puts into words why a
// library or archive file cannot be used. The file checks share one convention: an empty string
// means no problem was found, not that the file will load. InitFailureMessage ties the parts
// together, taking the paths from the module's SCRIPT_INIT and adding what the archive check
// finds.
QString InfoId(const SCRIPT_INIT& info) {
    return RecordText(std::string(info.Id, strnlen(info.Id, sizeof info.Id)).c_str());
}

// Where an ELF file of our class claims data beyond its end: the bytes it needs.
// 0 when its header, program headers, segments and section headers all fit.
template <class Ehdr, class Phdr> quint64 ElfBytesNeeded(const QByteArray& head, QFile& file) {
    const quint64 size = static_cast<quint64>(file.size());
    if (static_cast<quint64>(head.size()) < sizeof(Ehdr)) return sizeof(Ehdr);
    Ehdr e;
    std::memcpy(&e, head.constData(), sizeof e);
    quint64 needed = 0;
    // Keeps the furthest end that lies past the file: with 1000 bytes, ends of 900, 1200 and 1100
    // leave 1200.
    auto need = [&](quint64 end) {
        if (end > size && end > needed) needed = end;
    };
    // Widened to 64 bits before adding, so that the sums of a 32-bit header cannot wrap.
    const quint64 phEnd = quint64(e.e_phoff) + quint64(e.e_phnum) * e.e_phentsize;
    need(phEnd);
    // An offset of 0 means the file has no section header table, which is allowed.
    if (e.e_shoff != 0) need(quint64(e.e_shoff) + quint64(e.e_shnum) * e.e_shentsize);
    // The segments are looked at only when both tables fit and the entries have the size of Phdr,
    // the stride of the loop below.
    if (needed != 0 || e.e_phentsize != sizeof(Phdr)) return needed;
    if (!file.seek(static_cast<qint64>(e.e_phoff))) return phEnd;
    const QByteArray table = file.read(qint64(e.e_phnum) * e.e_phentsize);
    if (static_cast<quint64>(table.size()) != quint64(e.e_phnum) * e.e_phentsize) return phEnd;
    for (int i = 0; i < e.e_phnum; ++i) {
        Phdr p;
        std::memcpy(&p, table.constData() + i * sizeof(Phdr), sizeof p);
        // Counts p_filesz, not p_memsz: zero-filled data takes memory but no bytes in the file.
        if (p.p_type == PT_LOAD || p.p_type == PT_DYNAMIC || p.p_type == PT_INTERP)
            need(quint64(p.p_offset) + p.p_filesz);
    }
    return needed;
}

} // namespace

ModuleFiles ModuleFilesFor(const QString& programFolder, const QString& id) {
    const QDir folder(programFolder);
    const QDir logRoot(QString::fromStdString(LogRootFor(programFolder.toStdString())));
    return {folder.filePath(QStringLiteral("qel_%1.dat").arg(id)),
            logRoot.filePath(QStringLiteral("qel_%1").arg(id))};
}

ModuleFiles ModuleFilesFor(const QString& programFolder, const SCRIPT_INIT& info) {
    return ModuleFilesFor(programFolder, InfoId(info));
}

QString ModuleFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("there is no such file");
    if (info.isDir()) return QStringLiteral("it is a folder, not a library");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    // The 64-bit header is the larger, so one read serves both classes. A shorter file passes on
    // if it has the identification bytes: 40 bytes of a 64-bit library are reported as needing 64.
    const QByteArray head = file.read(sizeof(Elf64_Ehdr));
    if (head.size() < EI_NIDENT || std::memcmp(head.constData(), ELFMAG, SELFMAG) != 0)
        return QString(); // not ELF: the loader says what it is
    quint64 needed = 0;
    if (head[EI_CLASS] == ELFCLASS64)
        needed = ElfBytesNeeded<Elf64_Ehdr, Elf64_Phdr>(head, file);
    else if (head[EI_CLASS] == ELFCLASS32)
        needed = ElfBytesNeeded<Elf32_Ehdr, Elf32_Phdr>(head, file);
    if (needed != 0)
        return QStringLiteral("the library is cut short: %1 bytes where it needs %2")
            .arg(file.size())
            .arg(needed);
    return QString();
}

QString ArchiveProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("there is no such file");
    if (info.isDir()) return QStringLiteral("it is a folder, not an archive");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    if (file.size() == 0) return QStringLiteral("it is empty");
    char byte = 0;
    // Opening can succeed where reading fails, so one byte is read as proof.
    if (file.read(&byte, 1) != 1)
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    return QString();
}

QString InitFailureMessage(const QString& modulePath, const SCRIPT_INIT& info,
                           const QString& programFolder) {
    const ModuleFiles files = ModuleFilesFor(programFolder, info);
    QString message =
        QStringLiteral("Module %1 could not be initialised (InitializeScriptForms returned -1).")
            .arg(modulePath);
    if (const QString problem = ArchiveProblem(files.archive); !problem.isEmpty())
        message += QStringLiteral(" Its archive %1: %2.").arg(files.archive, problem);
    message += QStringLiteral(" Its log in %1 tells more.").arg(files.logFolder);
    return message;
}
