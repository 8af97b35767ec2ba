// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/material/MaterialArchive.h"
#include "host/records/MaterialItem.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

/// The page *Materiał*: a person's own items (word, associated word, level or
/// set, photograph), added, edited, moved and removed, each edit judged at once
/// by the packer's content check over the default material, its findings shown
/// beside their items.
class MaterialPage : public QWidget {
    Q_OBJECT

public:
    explicit MaterialPage(QWidget* parent = nullptr);

    /// The archive whose levels the items replace or join.
    void SetDefaultArchive(const QString& path) { defaultArchive_ = path; }
    /// Shows `items`, the material of `personName` (empty: no person chosen);
    /// they are checked when the page is first shown (a training needs none of it).
    void SetMaterial(const QList<MaterialItem>& items, const QString& personName);
    const QList<MaterialItem>& Items() const { return items_; }
    /// The check's verdict on the items shown.
    const MaterialArchive::Verdict& Verdict() const { return verdict_; }

    /// Writes the material, over the default one, as an archive `tivorn-pack
    /// check` accepts; false with the reason in the page's line when problems
    /// keep it from being used or the file cannot be written.
    bool Export(const QString& path);
    /// Adds the own items of an archive or an author's folder (MaterialArchive::Read);
    /// false with the reason in the page's line.
    bool Import(const QString& path);

    /// "Poziom 3", "Zestaw 2": a level index as the page names it.
    static QString LevelName(int level);

signals:
    /// The items after an edit, to be stored.
    void materialEdited(const QList<MaterialItem>& items);
    /// Podgląd: a task screen of `level` (a LevelIndex) with the material in use.
    void previewRequested(int level);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The item the fields describe, its photograph imported when one is named;
    /// false with the reason in the page's line.
    bool FromFields(MaterialItem& item);
    void Add();
    void SaveSelected();
    void RemoveSelected();
    void ShowSelected();
    void Changed();
    void Recheck();
    void Fill();

    QString defaultArchive_;
    QList<MaterialItem> items_;
    MaterialArchive::Verdict verdict_;
    bool unchecked_ = false; ///< items set, not yet checked
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QComboBox* level_ = nullptr;
    QLineEdit* word_ = nullptr;
    QLineEdit* associated_ = nullptr;
    QLineEdit* photo_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* import_ = nullptr;
    QLabel* verdictLine_ = nullptr;
};
