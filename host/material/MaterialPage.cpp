// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/material/MaterialPage.h"

#include "engine/LevelIndex.h"
#include "host/material/MaterialPhoto.h"
#include "host/material/MaterialWords.h"
#include "host/records/PersonName.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lets a user edit a person's own words and pictures in a table with entry fields below it, and
// checks the material after each change. The page's item list is the master copy, and a table row
// has the same index as its item. Add, save, remove and import change that list and then go
// through one common step that rebuilds the check, refills the table and emits the new list.
// Setting a person's material only loads it, and a hidden page puts the check off until it is
// shown. Nothing is stored here: whoever listens to the signal does that.
enum Column { kLevel, kWord, kAssociated, kPicture, kFindings, kColumns };

// Side of the square a picture is fitted into; the rows are 4 pixels higher, so 52.
constexpr int kThumbnail = 48;

} // namespace

// Sets count from 1 again here, unlike in the descriptor, where they go on from the levels: the
// level equal to kFirstSet is shown as "Zestaw 1".
QString MaterialPage::LevelName(int level) {
    return level < LevelIndex::kFirstSet
               ? QStringLiteral("Poziom %1").arg(level + 1)
               : QStringLiteral("Zestaw %1").arg(level - LevelIndex::kFirstSet + 1);
}

MaterialPage::MaterialPage(QWidget* parent) : QWidget(parent) {
    // Files can be dropped on the page as a whole; dropEvent puts the path into the photo field.
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    layout->addWidget(heading_);

    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("materialItems"));
    table_->setAccessibleName(QStringLiteral("Materiał osoby"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Poziom lub zestaw"), QStringLiteral("Wyraz"),
                                       QStringLiteral("Skojarzenie"), QStringLiteral("Zdjęcie"),
                                       QStringLiteral("Sprawdzenie")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setIconSize(QSize(kThumbnail, kThumbnail));
    table_->verticalHeader()->setDefaultSectionSize(kThumbnail + 4);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &MaterialPage::ShowSelected);

    auto* fields = new QGridLayout;
    // The buddy makes the letter marked with & in the label move the focus to its field. Each call
    // fills two grid columns, so pairs at 0 and 2 leave column 4 for the choose button.
    auto label = [&](const QString& text, QWidget* buddy, int row, int column) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        fields->addWidget(l, row, column);
        fields->addWidget(buddy, row, column + 1);
    };
    level_ = new QComboBox(this);
    level_->setObjectName(QStringLiteral("materialLevel"));
    // The level number travels as item data, so the code reads it with currentData() and finds it
    // with findData() without relying on the position or the shown name.
    for (int level = 0; level < LevelIndex::kCount; ++level)
        level_->addItem(LevelName(level), level);
    word_ = new QLineEdit(this);
    word_->setObjectName(QStringLiteral("materialWord"));
    associated_ = new QLineEdit(this);
    associated_->setObjectName(QStringLiteral("materialAssociated"));
    photo_ = new QLineEdit(this);
    photo_->setObjectName(QStringLiteral("materialPhoto"));
    photo_->setPlaceholderText(QStringLiteral("plik JPEG lub PNG (można go tu przeciągnąć)"));
    auto* choose = new QPushButton(QStringLiteral("W&ybierz…"), this);
    label(QStringLiteral("Poziom lub &zestaw:"), level_, 0, 0);
    label(QStringLiteral("&Wyraz:"), word_, 0, 2);
    label(QStringLiteral("S&kojarzenie:"), associated_, 1, 2);
    label(QStringLiteral("Zd&jęcie:"), photo_, 1, 0);
    fields->addWidget(choose, 1, 4);
    layout->addLayout(fields);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Zdjęcie do materiału"), QString(),
            QStringLiteral("Zdjęcia (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"));
        // A cancelled dialog returns an empty path, and the field then keeps what it had.
        if (!path.isEmpty()) photo_->setText(path);
    });

    auto* buttons = new QHBoxLayout;
    add_ = new QPushButton(QStringLiteral("&Dodaj"), this);
    add_->setObjectName(QStringLiteral("materialAdd"));
    save_ = new QPushButton(QStringLiteral("Zapisz zmia&ny"), this);
    save_->setObjectName(QStringLiteral("materialSave"));
    remove_ = new QPushButton(QStringLiteral("U&suń"), this);
    remove_->setObjectName(QStringLiteral("materialRemove"));
    buttons->addWidget(add_);
    buttons->addWidget(save_);
    buttons->addWidget(remove_);
    // A real task screen of the level chosen above, with this material; nothing stored.
    auto* preview = new QPushButton(QStringLiteral("Pod&gląd"), this);
    preview->setObjectName(QStringLiteral("materialPreview"));
    buttons->addWidget(preview);
    // The page only passes on the level; showing the screen is up to the receiver of the signal.
    connect(preview, &QPushButton::clicked, this,
            [this] { emit previewRequested(level_->currentData().toInt()); });
    buttons->addStretch();
    import_ = new QPushButton(QStringLiteral("Impo&rtuj…"), this);
    import_->setObjectName(QStringLiteral("materialImport"));
    buttons->addWidget(import_);
    connect(import_, &QPushButton::clicked, this, [this] {
        // An archive, or an author's folder by its descriptor.
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Import materiału"), QString(),
            QStringLiteral("Archiwum lub opis treści (*.dat qel_Tivorn.txt)"));
        if (path.isEmpty()) return;
        Import(path.endsWith(QStringLiteral(".txt")) ? QFileInfo(path).path() : path);
    });
    export_ = new QPushButton(QStringLiteral("&Eksportuj…"), this);
    export_->setObjectName(QStringLiteral("materialExport"));
    buttons->addWidget(export_);
    connect(export_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Eksport materiału"), QStringLiteral("qel_Tivorn.dat"),
            QStringLiteral("Archiwum ćwiczenia (*.dat)"));
        if (!path.isEmpty()) Export(path);
    });
    layout->addLayout(buttons);
    connect(add_, &QPushButton::clicked, this, &MaterialPage::Add);
    connect(save_, &QPushButton::clicked, this, &MaterialPage::SaveSelected);
    connect(remove_, &QPushButton::clicked, this, &MaterialPage::RemoveSelected);

    verdictLine_ = new QLabel(this);
    verdictLine_->setObjectName(QStringLiteral("materialVerdict"));
    verdictLine_->setWordWrap(true);
    layout->addWidget(verdictLine_);
    // Starts in the state without a person, with the editing buttons disabled. The page is not
    // visible yet, so this runs no check.
    SetMaterial({}, QString());
}

// Loads a list without emitting materialEdited, so showing a person's material is not taken for an
// edit of it. An empty name means that no person is chosen.
void MaterialPage::SetMaterial(const QList<MaterialItem>& items, const QString& personName) {
    items_ = items;
    heading_->setText(personName.isEmpty()
                          ? QStringLiteral("Wybierz osobę, aby dodać jej własny materiał.")
                          : QStringLiteral("Własny materiał osoby %1: poziomy i zestawy bez "
                                           "własnych wyrazów pochodzą z materiału programu.")
                                .arg(IsolatedName(personName)));
    // The casts give the braced list one element type; the members are pointers to different
    // classes, from which none could be deduced.
    for (QWidget* w :
         {static_cast<QWidget*>(add_), static_cast<QWidget*>(save_), static_cast<QWidget*>(remove_),
          static_cast<QWidget*>(export_), static_cast<QWidget*>(import_)})
        w->setEnabled(!personName.isEmpty());
    // A check unpacks and packs a whole archive, so a hidden page only notes that one is due. Its
    // table keeps the former rows until showEvent catches up.
    unchecked_ = true;
    if (isVisible()) Recheck();
}

void MaterialPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again each time the page is returned to; the flag keeps them from repeating
    // a check that is still valid.
    if (unchecked_) Recheck();
}

// Gives false with the reason in the verdict line. The item may be partly filled by then, so
// callers work on a copy and drop it on failure.
bool MaterialPage::FromFields(MaterialItem& item) {
    const QString word = word_->text().trimmed();
    if (!MaterialArchive::IsOneWord(word)) {
        verdictLine_->setText(
            QStringLiteral("Wyraz musi być jednym słowem, bez spacji i ukośników."));
        return false;
    }
    item.level = level_->currentData().toInt();
    item.word = word;
    item.associated = associated_->text().simplified();
    // An empty photo field leaves item.picture alone: a new item stays without a picture, and a
    // saved one keeps the picture it had.
    if (const QString path = photo_->text().trimmed(); !path.isEmpty()) {
        QString problem;
        if (!MaterialPhoto::Import(path, item.picture, problem)) {
            verdictLine_->setText(problem);
            return false;
        }
    }
    return true;
}

void MaterialPage::Add() {
    MaterialItem item;
    if (!FromFields(item)) return;
    items_.append(item);
    Changed();
    // Comes after Changed(), because the new row exists only once the table has been refilled.
    // Selecting it brings the stored values back into the fields.
    table_->selectRow(static_cast<int>(items_.size()) - 1);
}

void MaterialPage::SaveSelected() {
    const int row = table_->currentRow();
    if (row < 0 || row >= items_.size()) return;
    // A copy, so that a refused word or photo leaves the stored item as it was. It also carries
    // the old picture into FromFields.
    MaterialItem item = items_[row];
    if (!FromFields(item)) return;
    items_[row] = item;
    Changed();
    table_->selectRow(row);
}

void MaterialPage::RemoveSelected() {
    const int row = table_->currentRow();
    // currentRow() is -1 when no row is current.
    if (row < 0 || row >= items_.size()) return;
    items_.removeAt(row);
    Changed();
}

void MaterialPage::ShowSelected() {
    const int row = table_->currentRow();
    // The signal can also arrive while the table is being refilled, so the row is checked against
    // the list before it is used.
    if (row < 0 || row >= items_.size()) return;
    const MaterialItem& item = items_[row];
    level_->setCurrentIndex(level_->findData(item.level));
    word_->setText(item.word);
    associated_->setText(item.associated);
    // The field holds the path of a photo still to be read, not the stored picture. Left filled,
    // it would put the previous item's photo into this one at the next save.
    photo_->clear();
}

// The common end of every edit. The check runs before the signal, so the page already shows the
// verdict on the new list when listeners get it. Material with problems is emitted too: problems
// keep it from being used, not from being kept.
void MaterialPage::Changed() {
    photo_->clear();
    Recheck();
    emit materialEdited(items_);
}

void MaterialPage::Recheck() {
    unchecked_ = false;
    // Without a target, Build only checks. It works on the caller's thread, so the page does not
    // respond until it is done.
    verdict_ = items_.isEmpty() || defaultArchive_.isEmpty()
                   ? MaterialArchive::Verdict()
                   : MaterialArchive::Build(items_, defaultArchive_);
    // Fill reads verdict_ to put the findings beside their items, so it has to come after the
    // assignment above.
    Fill();
    // The order matters: a failure is told before the problem count, because after one the lists
    // do not show whether the material is good.
    if (items_.isEmpty())
        verdictLine_->setText(QStringLiteral("Brak własnego materiału."));
    else if (!verdict_.failure.isEmpty())
        verdictLine_->setText(verdict_.failure);
    else if (!verdict_.problems.isEmpty())
        verdictLine_->setText(QStringLiteral("Problemów: %1. Dopóki są, materiału nie można użyć.")
                                  .arg(verdict_.problems.size()));
    else
        verdictLine_->setText(
            QStringLiteral("Materiał bez problemów (uwag: %1).").arg(verdict_.warnings.size()));
    // What is about no single item (a level too small for a screen) goes below.
    QStringList general;
    // Findings with an item index are already in the table; only those with -1 are gathered here,
    // problems before warnings.
    for (const MaterialArchive::Finding& f : verdict_.problems)
        if (f.item < 0)
            general
                << QStringLiteral("Problem: %1: %2").arg(f.place, MaterialWords::Polish(f.text));
    for (const MaterialArchive::Finding& f : verdict_.warnings)
        if (f.item < 0)
            general << QStringLiteral("Uwaga: %1: %2").arg(f.place, MaterialWords::Polish(f.text));
    if (!general.isEmpty())
        verdictLine_->setText(verdictLine_->text() + QLatin1Char('\n') +
                              general.join(QLatin1Char('\n')));
}

void MaterialPage::Fill() {
    table_->setRowCount(static_cast<int>(items_.size()));
    for (int row = 0; row < items_.size(); ++row) {
        const MaterialItem& item = items_[row];
        // The table takes ownership of each new cell and deletes the one it replaces, so refilling
        // needs no clearing first.
        table_->setItem(row, kLevel, new QTableWidgetItem(LevelName(item.level)));
        table_->setItem(row, kWord, new QTableWidgetItem(item.word));
        table_->setItem(row, kAssociated, new QTableWidgetItem(item.associated));
        auto* picture = new QTableWidgetItem;
        QPixmap pixmap;
        // Stored pictures are read as JPEG only; empty or other data shows "brak". Scaling keeps
        // the proportions: 480 by 240 becomes 48 by 24.
        if (pixmap.loadFromData(item.picture, "JPEG"))
            picture->setIcon(QIcon(pixmap.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation)));
        else
            picture->setText(QStringLiteral("brak"));
        table_->setItem(row, kPicture, picture);
        QStringList said;
        // Comparing with the row works because the verdict was built from this same list in this
        // same order.
        for (const MaterialArchive::Finding& f : verdict_.problems)
            if (f.item == row) said << QStringLiteral("Problem: ") + MaterialWords::Polish(f.text);
        for (const MaterialArchive::Finding& f : verdict_.warnings)
            if (f.item == row) said << QStringLiteral("Uwaga: ") + MaterialWords::Polish(f.text);
        auto* findings = new QTableWidgetItem(said.join(QLatin1Char('\n')));
        // Problems are added before warnings, so the first entry alone tells whether the row has
        // one. Rows with nothing but warnings keep the normal colour.
        if (!said.isEmpty() && said.front().startsWith(QStringLiteral("Problem")))
            findings->setForeground(QColor(0xa0, 0, 0));
        table_->setItem(row, kFindings, findings);
    }
    table_->resizeColumnsToContents();
}

bool MaterialPage::Export(const QString& path) {
    // Builds anew, this time with a target, and leaves verdict_ and the table as they are; only
    // the line below the table changes.
    const MaterialArchive::Verdict written = MaterialArchive::Build(items_, defaultArchive_, path);
    if (written.written) {
        verdictLine_->setText(QStringLiteral("Materiał zapisany jako archiwum %1.").arg(path));
        return true;
    }
    verdictLine_->setText(
        !written.failure.isEmpty()
            ? written.failure
            : QStringLiteral("Archiwum %1 nie zostało zapisane: problemów w materiale: %2.")
                  .arg(path)
                  .arg(written.problems.size()));
    return false;
}

bool MaterialPage::Import(const QString& path) {
    // Read into a list of its own, so a refused archive leaves the present items untouched.
    QList<MaterialItem> read;
    QString problem;
    if (!MaterialArchive::Read(path, defaultArchive_, read, problem)) {
        verdictLine_->setText(problem);
        return false;
    }
    // Imported items join those already there: 3 present and 5 read give 8. Changed() then checks
    // them all together and emits the joined list.
    items_ += read;
    Changed();
    return true;
}

void MaterialPage::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt would not deliver the drop. Any URL passes here; whether it is a
    // local file is decided in dropEvent.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MaterialPage::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first of several files counts. The drop just fills in the path; the photo is read
    // when the item is added or saved.
    if (!urls.isEmpty() && urls.front().isLocalFile()) photo_->setText(urls.front().toLocalFile());
}
