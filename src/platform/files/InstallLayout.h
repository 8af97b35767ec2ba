// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The program folder of a host at `executableFolder`: the folder that holds
/// the module, its archive and the chart library. That is the executable's own
/// folder in a build tree; an installed host in <prefix>/bin finds it as
/// <prefix>/lib/tivorn, first relative to itself (so an unpacked copy of the
/// package works where it lies), then at the folder the build was configured
/// for. The first of these that holds libtivorn.so wins; when none does, the
/// executable's folder, so that messages name the place looked at first.
QString HostProgramFolder(const QString& executableFolder);
