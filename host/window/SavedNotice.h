// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

/// "Zapisano: PLIK" after a report or an export is written, with buttons that open
/// the file and the folder it is in. Hidden until something is saved.
class SavedNotice : public QWidget {
    Q_OBJECT
public:
    explicit SavedNotice(QWidget* parent = nullptr);
    /// Shows that `path` was written.
    void Show(const QString& path);
    const QString& Path() const { return path_; }

private:
    QLabel* text_;
    QString path_;
};
