// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/TrainingSheet.h"

#include "host/history/TrainingSummaryView.h"
#include "host/records/PersonName.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Shows one training as a dialog: its summary in a scroll area above an editable note. The
// constructor fills the note field and keeps that text in given_, which reject() later compares
// with the field to decide whether leaving needs a question. Nothing here stores the note; Note()
// hands out the text.
TrainingSheet::TrainingSheet(const TrainingRecord& training, const QString& personName,
                             QWidget* parent)
    : QDialog(parent) {
    const QDateTime start = training.StartDateTime();
    const QString name = IsolatedName(personName);
    setWindowTitle(start.isValid()
                       ? QStringLiteral("Trening z %1: %2")
                             .arg(start.toString(QStringLiteral("dd.MM.yyyy HH:mm")), name)
                       : QStringLiteral("Trening: %1").arg(name));
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* summary = new TrainingSummaryView(scroll);
    summary->SetTraining(training);
    scroll->setWidget(summary);
    layout->addWidget(scroll, 3);
    auto* label = new QLabel(QStringLiteral("&Notatka prowadzącego:"), this);
    note_ = new QPlainTextEdit(training.note, this);
    note_->setTabChangesFocus(true);
    note_->setPlaceholderText(QStringLiteral("Obserwacje z tego treningu…"));
    label->setBuddy(note_);
    layout->addWidget(label);
    layout->addWidget(note_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("&Zapisz"), QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 600);
    note_->setFocus();
    // Read back from the field, not copied from training.note, because the field normalizes line
    // ends: "a\r\nb" comes back as "a\nb", and comparing with the record would ask about a note
    // nobody touched.
    given_ = note_->toPlainText();
}

void TrainingSheet::reject() {
    if (note_->toPlainText() != given_) {
        QMessageBox ask(QMessageBox::Question, windowTitle(),
                        QStringLiteral("Zapisać zmiany w notatce?"), QMessageBox::NoButton, this);
        QPushButton* save = ask.addButton(QStringLiteral("&Zapisz"), QMessageBox::AcceptRole);
        QPushButton* drop = ask.addButton(QStringLiteral("&Odrzuć"), QMessageBox::DestructiveRole);
        // Esc or closing the question counts as "&Anuluj", so neither can drop the note.
        ask.setEscapeButton(ask.addButton(QStringLiteral("&Anuluj"), QMessageBox::RejectRole));
        ask.setDefaultButton(save);
        ask.exec();
        if (ask.clickedButton() == save) return accept();
        // Returning without the base call keeps the sheet open with its text.
        if (ask.clickedButton() != drop) return;
    }
    QDialog::reject();
}

// Trims both ends, so a note of only spaces comes out empty.
QString TrainingSheet::Note() const {
    return note_->toPlainText().trimmed();
}

// Leaves given_ alone, so text put in here counts as a change and reject() asks about it.
void TrainingSheet::SetNote(const QString& note) {
    note_->setPlainText(note);
}
