#include "engine/Log.h"

#include "platform/files/FileSystem.h"
#include "platform/time/DateTime.h"

namespace {

constexpr double kKeepDays = 92.0;
constexpr int kNamePrefixLength = 4;

std::string LogRoot() {
    return ProgramFolder() + "/Log";
}

} // namespace

std::string LogFolder(const AnsiString& name) {
    return LogRoot() + "/" + name.ToUtf8();
}

std::string LogFilePath(const AnsiString& name) {
    return LogFolder(name) + "/" + DateToStr(Date()).ToUtf8() + ".log";
}

void CreateLogFolders(const AnsiString& name) {
    if (!DirectoryExists(LogRoot())) CreateDir(LogRoot());
    if (!DirectoryExists(LogFolder(name))) CreateDir(LogFolder(name));
}

void PurgeOldLogs(const AnsiString& name) {
    const double today = Date().Val;
    for (const FoundFile& file : FindFiles(LogFolder(name), ".log"))
        if (today - file.modified.Val > kKeepDays) DeleteFile(file.path);
}

void WriteLog(const AnsiString& name, const AnsiString& text) {
    const std::string path = LogFilePath(name);
    AnsiString cleaned = text.Replaced("; ", ";");
    // "qel_Tivorn" logs settings named "Tivorn..."; the prefix only adds noise.
    cleaned = cleaned.Replaced(name.SubString(kNamePrefixLength, name.Length()), "", true);
    if (!DirectoryExists(LogFolder(name))) return;

    const AnsiString record = TimeToStr(Time()) + " > " + cleaned + "\n";
    // Text-mode output as the log's readers expect it: every line feed becomes CR LF.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(record.Length()) + 8);
    for (char c : record.Bytes()) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    AppendToFile(path, bytes);
}
