// SPDX-License-Identifier: GPL-3.0-or-later
// The printer dialog of the history's report, in the chart library: Qt PrintSupport
// is loaded with it, when the history is first shown, not with every training.

#include "host/history/ProgressChart.h"

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

extern "C" Q_DECL_EXPORT QPagedPaintDevice* TivornAskPrinter(QWidget* parent,
                                                             const QString& documentName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Drukowanie raportu"));
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer.release();
}
