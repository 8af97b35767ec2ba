// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/ClinicDetails.h"

#include <QDialog>

class QLineEdit;

/// Ustawienia → Dane gabinetu…: the clinic's and the therapist's names that head
/// every report.
class ClinicDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClinicDialog(const ClinicDetails& details, QWidget* parent = nullptr);
    ClinicDetails Details() const;

    /// Asks and keeps the names; false when cancelled or they could not be kept
    /// (said in a message).
    static bool Ask(QWidget* parent);

private:
    QLineEdit* clinic_;
    QLineEdit* therapist_;
};
