// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/ProblemReport.h"

#include <QMessageBox>

#include <cstdio>

// Prints the message to stderr first, so it is out before the modal box blocks. An interactive
// caller gets control back only once the box is dismissed; others return at once.
void ReportProblem(const QString& message, bool interactive, const QString& meaning) {
    std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(message));
    if (!interactive) return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tivorn"), meaning, QMessageBox::Ok);
    box.setInformativeText(QStringLiteral("Szczegóły techniczne są poniżej; przekaż je osobie, "
                                          "która instalowała program."));
    box.setDetailedText(message);
    box.exec();
}
