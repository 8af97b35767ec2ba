// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ExerciseWindow.h"

#include <QFile>

// Puts the archive in place before the form is constructed, and sets the reaction limit before the
// form is shown.
ExerciseWindow::ExerciseWindow(const char* archive, int reactionMinutes) {
    QFile::copy(QString::fromUtf8(archive), QString::fromStdString(Path("qel_Tivorn.dat")));
    form = std::make_unique<TTivornMainForm>(nullptr);
    form->engine.settings.CzasReakcji = reactionMinutes;
    form->Show();
    form->SetBounds(0, 0, 1920, 1080);
}

ExerciseWindow::~ExerciseWindow() {
    // A form already closed is left alone.
    if (form->isVisible()) form->Close();
}
