// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The content records in one include: item, level and level list.
#include "engine/CPara.h"
#include "engine/CPoziom.h"
#include "engine/CVektorPoziomow.h"
