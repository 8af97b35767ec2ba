#include "host/window/PersonDialog.h"

#include "host/records/PersonName.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PersonDialog::PersonDialog(const QString& title, const QString& name, const QString& note,
                           const QString& confirm, NameCheck check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)), original_(name.trimmed()) {
    setWindowTitle(title);
    auto* layout = new QFormLayout(this);
    name_ = new QLineEdit(name, this);
    name_->setMaxLength(kMaxPersonNameLength);
    note_ = new QLineEdit(note, this);
    name_->setMinimumWidth(300);
    layout->addRow(QStringLiteral("&Imię i nazwisko:"), name_);
    layout->addRow(QStringLiteral("&Uwagi (nieobowiązkowe):"), note_);
    problem_ = new QLabel(this);
    problem_->setStyleSheet(QStringLiteral("color: #a00000;"));
    problem_->setWordWrap(true);
    layout->addRow(problem_);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(confirm, QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    layout->addRow(buttons);
    connect(name_, &QLineEdit::textChanged, this, &PersonDialog::Check);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Check();
        if (ok_->isEnabled()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Check();
    // An untouched empty field is no mistake yet: the reason shows once something is typed.
    if (name.trimmed().isEmpty()) problem_->clear();
}

void PersonDialog::Check() {
    QString problem = PersonNameProblem(name_->text());
    // The person's own name is no duplicate of itself.
    if (problem.isEmpty() && check_ && Name() != original_) problem = check_(Name());
    problem_->setText(problem);
    ok_->setEnabled(problem.isEmpty());
}

QString PersonDialog::Name() const {
    return name_->text().trimmed();
}

QString PersonDialog::Note() const {
    return note_->text().trimmed();
}
