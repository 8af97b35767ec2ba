#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

/// Asks for a person's name and an optional note (adding or renaming). A name
/// the check refuses is refused inside the dialog, with the reason beside it.
class PersonDialog : public QDialog {
    Q_OBJECT
public:
    /// Why a name cannot be taken (a sentence), empty when it can.
    using NameCheck = std::function<QString(const QString& name)>;

    PersonDialog(const QString& title, const QString& name, const QString& note,
                 const QString& confirm, NameCheck check, QWidget* parent = nullptr);

    /// The fields' texts, trimmed.
    QString Name() const;
    QString Note() const;

private:
    void Check();

    QLineEdit* name_;
    QLineEdit* note_;
    QLabel* problem_;
    QPushButton* ok_;
    NameCheck check_;
    QString original_;
};
