// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/PolishTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

PolishTranslation::PolishTranslation() {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // qt_pl gathers the catalogues of every Qt module the host uses.
    loaded_ = translator_.load(QStringLiteral("qt_pl"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded_) QCoreApplication::installTranslator(&translator_);
}

PolishTranslation::~PolishTranslation() {
    if (loaded_) QCoreApplication::removeTranslator(&translator_);
}
