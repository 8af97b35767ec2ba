#pragma once

// The former name of LogFolderFixture, for tests written before the rename.
#include "LogFolderFixture.h"

using EngineFixture = LogFolderFixture;
