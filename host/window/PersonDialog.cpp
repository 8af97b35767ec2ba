// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/PersonDialog.h"

#include "host/records/PersonName.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A clinic's file numbers are short; a longer entry is a paste gone wrong.
constexpr int kMaxIdentifierLength = 40;

} // namespace

// Fills the fields from the given person, then connects them to Check, which keeps the accept
// button enabled only while there is no problem to show. The caller reads the entry back through
// Result.
PersonDialog::PersonDialog(const QString& title, const Person& person, const QString& confirm,
                           PersonCheck check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)), id_(person.id) {
    setWindowTitle(title);
    auto* layout = new QFormLayout(this);
    name_ = new QLineEdit(person.name, this);
    name_->setMaxLength(kMaxPersonNameLength);
    name_->setMinimumWidth(320);
    name_->setAccessibleName(QStringLiteral("Imię i nazwisko"));
    layout->addRow(QStringLiteral("&Imię i nazwisko:"), name_);
    identifier_ = new QLineEdit(person.identifier, this);
    identifier_->setMaxLength(kMaxIdentifierLength);
    identifier_->setPlaceholderText(QStringLiteral("np. numer karty w gabinecie"));
    identifier_->setAccessibleName(QStringLiteral("Identyfikator"));
    layout->addRow(QStringLiteral("I&dentyfikator (nieobowiązkowy):"), identifier_);
    auto* birthRow = new QHBoxLayout;
    born_ = new QCheckBox(QStringLiteral("&znana"), this);
    born_->setAccessibleName(QStringLiteral("Data urodzenia znana"));
    birthDate_ = new QDateEdit(this);
    birthDate_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    birthDate_->setCalendarPopup(true);
    birthDate_->setMinimumDate(QDate(1900, 1, 1));
    birthDate_->setMaximumDate(QDate::currentDate());
    // The editor always holds some date, so an unknown one shows 1960 as a starting point. It does
    // not reach the result while the box is unticked.
    birthDate_->setDate(person.birthDate.isValid() ? person.birthDate : QDate(1960, 1, 1));
    birthDate_->setAccessibleName(QStringLiteral("Data urodzenia"));
    born_->setChecked(person.birthDate.isValid());
    // Set by hand because the box got its state before the connection below existed.
    birthDate_->setEnabled(born_->isChecked());
    connect(born_, &QCheckBox::toggled, birthDate_, &QWidget::setEnabled);
    birthRow->addWidget(born_);
    birthRow->addWidget(birthDate_, 1);
    auto* birthLabel = new QLabel(QStringLiteral("Data &urodzenia:"), this);
    // The label's shortcut goes to the box, since the date editor may be disabled and could not
    // take the focus.
    birthLabel->setBuddy(born_);
    layout->addRow(birthLabel, birthRow);
    note_ = new QPlainTextEdit(person.note, this);
    // Tab moves on to the next field instead of being typed into the note.
    note_->setTabChangesFocus(true);
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 4 + 12);
    note_->setAccessibleName(QStringLiteral("Rozpoznanie i uwagi"));
    auto* noteLabel = new QLabel(QStringLiteral("&Rozpoznanie / uwagi:"), this);
    noteLabel->setBuddy(note_);
    layout->addRow(noteLabel, note_);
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
    // Only the name and the identifier are checked while typing. Changes to the date or the note
    // wait for the check made on accepting.
    connect(name_, &QLineEdit::textChanged, this, &PersonDialog::Check);
    connect(identifier_, &QLineEdit::textChanged, this, &PersonDialog::Check);
    // The dialog closes only from here. Checking again matters because the caller's check receives
    // the whole person, including a date or note changed since the last run.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Check();
        if (ok_->isEnabled()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must come after every field, the problem label and the button exist, as Check uses them. It
    // also sets the button's first state.
    Check();
    // An untouched empty field is no mistake yet: the reason shows once something is typed.
    if (person.name.trimmed().isEmpty()) problem_->clear();
}

// The checks run in order and stop at the first problem, so one reason is shown at a time: the
// name, then the identifier's control characters, then the caller's check if one was given.
void PersonDialog::Check() {
    QString problem = PersonNameProblem(name_->text());
    if (problem.isEmpty() && ControlsReplaced(identifier_->text()) != identifier_->text())
        problem = QStringLiteral("Identyfikator nie może zawierać znaków sterujących.");
    // The caller's check sees the trimmed values, the same ones Result hands over after the dialog
    // closes.
    if (problem.isEmpty() && check_) problem = check_(Result());
    problem_->setText(problem);
    ok_->setEnabled(problem.isEmpty());
}

Person PersonDialog::Result() const {
    Person person;
    // The id is carried through unchanged, so the caller can match the result to the person it
    // passed in.
    person.id = id_;
    person.name = Name();
    person.identifier = identifier_->text().trimmed();
    // A null date stands for an unknown birth date; the constructor reads it back as an unticked
    // box.
    person.birthDate = born_->isChecked() ? birthDate_->date() : QDate();
    person.note = Note();
    return person;
}

QString PersonDialog::Name() const {
    return name_->text().trimmed();
}

// Only the ends are trimmed; line breaks inside the note stay.
QString PersonDialog::Note() const {
    return note_->toPlainText().trimmed();
}
