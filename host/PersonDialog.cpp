/*
 * Builds a small form with a name and a note, where OK is enabled only while the name holds more
 * than white space. Name and Note return the trimmed field texts, so surrounding spaces never
 * reach the caller.
 */
#include "host/PersonDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

PersonDialog::PersonDialog(const QString& title, const QString& name, const QString& note,
                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QFormLayout(this);
    name_ = new QLineEdit(name, this);
    note_ = new QLineEdit(note, this);
    name_->setMinimumWidth(260);
    layout->addRow(QStringLiteral("&Imię i nazwisko:"), name_);
    layout->addRow(QStringLiteral("&Uwagi (nieobowiązkowe):"), note_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    layout->addRow(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Set once by hand, because textChanged reports later edits only and the field already has its
    // first text.
    ok->setEnabled(!name.trimmed().isEmpty());
    // With the button as context object, the connection ends when the button does, so the captured
    // pointer stays valid.
    connect(name_, &QLineEdit::textChanged, ok,
            [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString PersonDialog::Name() const {
    return name_->text().trimmed();
}

QString PersonDialog::Note() const {
    return note_->text().trimmed();
}
