// SPDX-License-Identifier: GPL-3.0-or-later
// The key table of Pomoc → Klawisze is the one the README gives.

#include "host/window/KeyHelp.h"

#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Checks the exercise's key table in two places: the Markdown from ExerciseKeysMarkdown() must
// stand in the README character for character, and the dialog's first column must name the
// expected keys.
TEST(KeyHelp, TheReadmeHoldsTheSameTable) {
    QFile readme(QStringLiteral(TIVORN_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    EXPECT_TRUE(text.contains(ExerciseKeysMarkdown())) << ExerciseKeysMarkdown().toStdString();
}

TEST(KeyHelp, EveryKeyOfTheExerciseIsExplained) {
    KeyHelp dialog;
    const auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    QStringList keys;
    for (int r = 0; r < table->rowCount(); ++r)
        keys << table->item(r, 0)->text();
    // The bar keeps a name from matching across two cells; a cell may hold more than the name
    // looked for.
    const QString all = keys.join(QLatin1Char('|'));
    for (const char* key : {"Esc", "Pause", "Spacja", "Strzałki", "Insert", "0 na klawiaturze",
                            "Backspace", "Delete", "Enter", "G", "T", "N", "A, Tab", "*", "+"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(key))) << key;
}

} // namespace
