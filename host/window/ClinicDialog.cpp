// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/ClinicDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Applies to each of the two fields; the line edit stops longer typing and cuts a longer saved
// text when it is shown.
constexpr int kMaxLength = 200;

} // namespace

ClinicDialog::ClinicDialog(const ClinicDetails& details, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dane gabinetu"));
    auto* layout = new QFormLayout(this);
    auto* about =
        new QLabel(QStringLiteral("Te dane są drukowane w nagłówku każdego raportu."), this);
    about->setWordWrap(true);
    layout->addRow(about);
    clinic_ = new QLineEdit(details.clinic, this);
    clinic_->setMaxLength(kMaxLength);
    clinic_->setMinimumWidth(320);
    clinic_->setAccessibleName(QStringLiteral("Nazwa gabinetu"));
    // The ampersand makes Alt+G move to the field, because the form layout ties the label to it;
    // each letter should be used once in the dialog.
    layout->addRow(QStringLiteral("&Gabinet:"), clinic_);
    therapist_ = new QLineEdit(details.therapist, this);
    therapist_->setMaxLength(kMaxLength);
    therapist_->setAccessibleName(QStringLiteral("Imię i nazwisko terapeuty"));
    layout->addRow(QStringLiteral("&Terapeuta:"), therapist_);
    auto* buttons = new QDialogButtonBox(this);
    // As the default button it answers Enter from either field.
    buttons->addButton(QStringLiteral("&Zapisz"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Trimmed here and not while typing, so a field holding only spaces counts as empty.
ClinicDetails ClinicDialog::Details() const {
    return {clinic_->text().trimmed(), therapist_->text().trimmed()};
}

bool ClinicDialog::Ask(QWidget* parent) {
    ClinicDialog dialog(ClinicDetails::Saved(), parent);
    // The dialog lives on the stack and stays alive after exec(), so its fields can still be read;
    // on cancel nothing is saved.
    if (dialog.exec() != QDialog::Accepted) return false;
    QString error;
    if (dialog.Details().Save(error)) return true;
    QMessageBox::warning(parent, QStringLiteral("Dane gabinetu"), error);
    return false;
}
