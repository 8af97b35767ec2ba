#include "engine/CTivorn.h"

#include "engine/ContentLoader.h"
#include "engine/Log.h"
#include "engine/TivornNames.h"
#include "platform/files/FileSystem.h"

CTivorn::CTivorn() : archive(ProgramFolder() + "/" + TivornNames::kArchive) {
    CreateLogFolders(TivornNames::kLog);
    PurgeOldLogs(TivornNames::kLog);
}

int CTivorn::LoadContent() {
    return ::LoadContent(archive, levels);
}

void CTivorn::CheckResources() {
    ::CheckResources(archive, levels);
}
