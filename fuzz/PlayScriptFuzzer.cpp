// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/PlayScript.h"

#include <cstdlib>

// A play script's text as --play reads it (the file checks aside): a script
// either parses whole, within its limits, or is refused naming its line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PlayScript script;
    QString error;
    const bool ok = ParsePlayScript(text, QStringLiteral("fuzz.play"), script, error);
    if (!ok) {
        if (!script.steps.empty() || !error.startsWith(QStringLiteral("fuzz.play:"))) std::abort();
        return 0;
    }
    int line = 0;
    for (const PlayStep& step : script.steps) {
        if (step.line <= line) std::abort();
        line = step.line;
        // A line's delay and a wait on it add up.
        if (!(step.delay >= 0 && step.delay <= 2 * kMaxPlaySeconds)) std::abort();
        if (!(step.timeout >= 0 && step.timeout <= kMaxPlaySeconds)) std::abort();
        if (step.kind == PlayStep::Answer && (step.pace < 1 || step.pace > 3)) std::abort();
        // Screenshot names become file names in the output folder: never a path.
        const QString& file = step.kind == PlayStep::Shot ? step.target : step.value;
        if ((step.kind == PlayStep::Shot || step.kind == PlayStep::ShotWhen) &&
            (file.isEmpty() || file.contains(QLatin1Char('/')) ||
             file.startsWith(QLatin1Char('.'))))
            std::abort();
    }
    return 0;
}
