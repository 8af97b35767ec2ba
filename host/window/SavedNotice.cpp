// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/SavedNotice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

// Shows where a file was saved and offers to open it or its folder. The widget starts hidden; Show
// stores the path, sets the text and makes it visible, and a later call replaces the earlier path.
SavedNotice::SavedNotice(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new QLabel(this);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text_, 1);
    auto* open = new QPushButton(QStringLiteral("Ot&wórz"), this);
    open->setAccessibleName(QStringLiteral("Otwórz zapisany plik"));
    auto* folder = new QPushButton(QStringLiteral("Pokaż w &folderze"), this);
    folder->setAccessibleName(QStringLiteral("Pokaż zapisany plik w folderze"));
    layout->addWidget(open);
    layout->addWidget(folder);
    // The path is read at the click, not when connecting, so the buttons follow the latest call to
    // Show.
    connect(open, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(path_)); });
    connect(folder, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path_).absolutePath()));
    });
    hide();
}

void SavedNotice::Show(const QString& path) {
    path_ = path;
    // Only the displayed text uses native separators; path_ keeps the form it was given.
    text_->setText(QStringLiteral("Zapisano: %1").arg(QDir::toNativeSeparators(path)));
    show();
}
