#pragma once

// The former name of DescriptorEngineFixture, for tests written before the rename.
#include "DescriptorEngineFixture.h"

using EngineFixture = DescriptorEngineFixture;
