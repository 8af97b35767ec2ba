// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

/// One row of the exercise's key table.
struct KeyRow {
    QString keys;   ///< the keys, as printed on them
    QString action; ///< what they do
    QString when;   ///< under which device setting they work
};

/// The keys the exercise takes, in the order a therapist explains them.
QList<KeyRow> ExerciseKeys();
/// The key table as a Markdown table (the README holds the same text).
QString ExerciseKeysMarkdown();

/// Pomoc → Klawisze: the key table, and which keys each device setting leaves working.
class KeyHelp : public QDialog {
    Q_OBJECT
public:
    explicit KeyHelp(QWidget* parent = nullptr);
};
