// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Writes `message` to stderr as the command line's (English, with the system's own
/// reasons); when `interactive`, also shows a person at the screen what it means for
/// them, `meaning`, with the message under "Szczegóły".
void ReportProblem(const QString& message, bool interactive,
                   const QString& meaning = QStringLiteral("Programu nie można uruchomić."));
