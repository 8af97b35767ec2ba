// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/records/Person.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// Asks for a person's name, and optionally the clinic's identifier, the date of
/// birth and the diagnosis and remarks (adding or changing). A name or identifier
/// the check refuses is refused inside the dialog, with the reason beside it.
class PersonDialog : public QDialog {
    Q_OBJECT
public:
    /// Why the person cannot be kept as entered (a sentence), empty when they can.
    using PersonCheck = std::function<QString(const Person& person)>;

    PersonDialog(const QString& title, const Person& person, const QString& confirm,
                 PersonCheck check, QWidget* parent = nullptr);

    /// What was entered, trimmed, with the id of the person given.
    Person Result() const;
    QString Name() const;
    QString Note() const;

private:
    void Check();

    QLineEdit* name_;
    QLineEdit* identifier_;
    QCheckBox* born_;
    QDateEdit* birthDate_;
    QPlainTextEdit* note_;
    QLabel* problem_;
    QPushButton* ok_;
    PersonCheck check_;
    qint64 id_;
};
