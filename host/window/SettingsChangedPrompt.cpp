// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/SettingsChangedPrompt.h"

#include <QMessageBox>
#include <QPushButton>

// Puts a modal question with two buttons and reports whether the load button was clicked; it loads
// and saves nothing itself, so acting on the answer is left to the caller.
bool SettingsChangedPrompt::AskToLoad(QWidget* parent, const QString& person) {
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Ustawienia"),
                    QStringLiteral("Ustawienia zmieniono na innym stanowisku (osoba %1). Zmiany "
                                   "tutaj nie zostały zapisane na tamte.")
                        .arg(person),
                    QMessageBox::NoButton, parent);
    QPushButton* load = ask.addButton(QStringLiteral("&Wczytaj tamte"), QMessageBox::AcceptRole);
    ask.addButton(QStringLiteral("&Zostaw obecne"), QMessageBox::RejectRole);
    ask.setDefaultButton(load);
    ask.exec();
    // Escape or closing the window counts as the reject button, so both give false.
    return ask.clickedButton() == load;
}
