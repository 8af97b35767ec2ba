// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/KeyHelp.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These labels fill KeyRow::when for settings that several rows share. The Insert row spells out
// its own text, because its first press needs the keyboard setting while the second also works
// with the mouse one.
const QString kAlways = QStringLiteral("zawsze");
const QString kKeyboard = QStringLiteral("klawiatura");
const QString kKeyboardAndMouse = QStringLiteral("klawiatura i mysz");

} // namespace

// Both the dialog and the Markdown table are built from this list and keep its order, so a row
// added, moved or reworded here changes both at once.
QList<KeyRow> ExerciseKeys() {
    return {
        {QStringLiteral("Esc"),
         QStringLiteral("kończy trening (napis „KONIEC TRENINGU”); naciśnięty znowu zamyka okno od "
                        "razu"),
         kAlways},
        {QStringLiteral("Pause"), QStringLiteral("wstrzymuje trening i wznawia go"), kAlways},
        {QStringLiteral("Spacja"), QStringLiteral("przechodzi do następnego wyrazu"), kKeyboard},
        {QStringLiteral("Strzałki"),
         QStringLiteral(
             "w lewo i w prawo: do sąsiedniej kolumny; w górę i w dół: do wyrazu "
             "wyżej lub niżej, przy obrazkach przesuwają wybrany wyraz na wolne miejsce"),
         kKeyboard},
        {QStringLiteral("Insert, 0 na klawiaturze numerycznej"),
         QStringLiteral("na przemian: stawia wybrany wyraz przy obrazku, potem działa jak T"),
         QStringLiteral("klawiatura; drugie naciśnięcie także mysz")},
        {QStringLiteral("Backspace, Delete"),
         QStringLiteral("zabiera wybrany wyraz spod obrazka z powrotem"), kKeyboard},
        {QStringLiteral("Enter, G"), QStringLiteral("GOTOWE: oddaje ułożone wyrazy do oceny"),
         kKeyboard},
        {QStringLiteral("T"), QStringLiteral("TAK: stawia wybrany wyraz albo prosi o następny"),
         kKeyboardAndMouse},
        {QStringLiteral("N"), QStringLiteral("NIE: zabiera wybrany wyraz"), kKeyboardAndMouse},
        {QStringLiteral("A, Tab"),
         QStringLiteral("przełącza między wyrazami a skojarzeniami (ze skojarzeniami "
                        "nieułożonymi, po pierwszym opisie)"),
         kKeyboard},
        {QStringLiteral("* na klawiaturze numerycznej"), QStringLiteral("wybór tempa zadania"),
         kKeyboard},
        {QStringLiteral("+ na klawiaturze numerycznej"),
         QStringLiteral("nowe zadanie bez oceny obecnego"), kKeyboard},
    };
}

// Row texts go into the cells unescaped: a "|" or a line break inside one would split the table
// row.
QString ExerciseKeysMarkdown() {
    QString text =
        QStringLiteral("| Klawisz | Działanie | Działa przy ustawieniu |\n|---|---|---|\n");
    // The list returned by value lives until the loop ends. The three-argument arg() fills all
    // markers in one pass, so a "%1" inside a row's text would not be replaced in turn.
    for (const KeyRow& row : ExerciseKeys())
        text += QStringLiteral("| %1 | %2 | %3 |\n").arg(row.keys, row.action, row.when);
    return text;
}

// Every widget gets the dialog as its parent, so Qt deletes them together with it.
KeyHelp::KeyHelp(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Klawisze ćwiczenia"));
    auto* layout = new QVBoxLayout(this);
    // One copy gives both the row count and the cells, so the two agree.
    const QList<KeyRow> rows = ExerciseKeys();
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 3, this);
    table->setAccessibleName(QStringLiteral("Klawisze ćwiczenia"));
    table->setHorizontalHeaderLabels({QStringLiteral("Klawisz"), QStringLiteral("Działanie"),
                                      QStringLiteral("Działa przy ustawieniu")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);
    for (int r = 0; r < rows.size(); ++r) {
        // The table takes ownership of each item passed to setItem, so nothing here deletes them.
        table->setItem(r, 0, new QTableWidgetItem(rows[r].keys));
        table->setItem(r, 1, new QTableWidgetItem(rows[r].action));
        table->setItem(r, 2, new QTableWidgetItem(rows[r].when));
    }
    table->setColumnWidth(0, 190);
    table->setColumnWidth(1, 420);
    table->horizontalHeader()->setStretchLastSection(true);
    // With word wrap on, a row's height depends on its column widths, so this comes after the
    // cells are filled and the widths set; earlier it would measure against the default widths.
    table->resizeRowsToContents();
    layout->addWidget(table, 1);
    // Sums up by device what the third column says by key, so a change to a row's setting has to
    // be made in this text too.
    auto* devices = new QLabel(
        QStringLiteral("Urządzenia (w ustawieniach, grupa „Urządzenia peryferyjne”): bez "
                       "„klawiatura” działają tylko Esc i Pause. Bez „mysz” klawisze T i N "
                       "oraz drugie naciśnięcie Insert nic nie robią, Enter i G nadal "
                       "zatwierdzają. „ekran dotykowy” włącza także mysz i ukrywa kursor. "
                       "Podczas oceny zadania i w przerwie klawisze nie działają (poza Esc "
                       "i Pause)."),
        this);
    devices->setWordWrap(true);
    layout->addWidget(devices);
    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes the box emit accepted(), which is connected to accept() below; as the
    // default button it also answers Enter.
    buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(900, 560);
}
