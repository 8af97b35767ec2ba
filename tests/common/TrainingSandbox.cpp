// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TrainingSandbox.h"

// Builds a test's sandbox in member declaration order, so the folder, clock and sink exist before,
// and outlive, the scoped objects that take them.
TrainingSandbox::TrainingSandbox(TDateTime start)
    : programFolder_(folder_.path().toStdString()), clock_(start), useClock_(clock_),
      useSink_(sink_) {}

TDateTime TrainingSandbox::DefaultStart() {
    return EncodeDate(2026, 12, 22) + EncodeTime(10, 0, 0, 0);
}

std::string TrainingSandbox::Path(const std::string& name) const {
    return folder_.path().toStdString() + "/" + name;
}
