// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the Qt dialogs a test opens, as a person would: typing into the line
// edits and pressing a button by its text.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

struct Answer {
    QString button;
    QStringList typed; // into the dialog's line edits, in order
};

// Answers the coming modal dialogs in turn, each by typing into its line edits and
// pressing the button with the given text.
inline void AnswerDialogs(QList<Answer> answers, QWidget* previous = nullptr) {
    if (answers.isEmpty()) return;
    QTimer::singleShot(0, qApp, [answers, previous]() mutable {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == previous) return AnswerDialogs(answers, previous);
        const Answer a = answers.takeFirst();
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        for (int i = 0; i < a.typed.size() && i < edits.size(); ++i)
            edits[i]->setText(a.typed[i]);
        AnswerDialogs(answers, dialog);
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->text() == a.button) return b->click();
        ADD_FAILURE() << "no button " << a.button.toStdString();
        dialog->close();
    });
}
