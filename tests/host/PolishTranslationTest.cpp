// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the host's dialogs and fields come in Polish.

#include "host/window/PolishTranslation.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PolishTranslation, QtsOwnButtonsMenusAndNumbersArePolish) {
    // Made before the widgets, so that their texts are looked up in Polish from the start.
    const PolishTranslation polish;
    // Stops here if the catalogue is absent, since every text below would then fail for that one
    // reason.
    ASSERT_TRUE(polish.Loaded()) << "qt6-translations-l10n is missing";
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Zachowaj"));
    QLineEdit field;
    // The caller owns the menu that Qt returns here.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    // Keeps the bare words: "&Cofnij\tCtrl+Z" loses its mnemonic sign and its shortcut and becomes
    // "Cofnij".
    QStringList items;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(items.contains(QStringLiteral("Cofnij")))
        << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("Wklej")))
        << items.join(QLatin1Char('|')).toStdString();
    // A QLocale made without arguments is the application's default, so the decimal comma shows
    // that the default was changed too.
    EXPECT_EQ(QLocale().toString(2.5, 'f', 1), QStringLiteral("2,5"));
}

} // namespace
