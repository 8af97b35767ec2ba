#pragma once

#include <QDialog>

class QLineEdit;

/// Asks for a person's name and an optional note (adding or renaming).
class PersonDialog : public QDialog {
    Q_OBJECT
public:
    PersonDialog(const QString& title, const QString& name, const QString& note,
                 QWidget* parent = nullptr);

    QString Name() const;
    QString Note() const;

private:
    QLineEdit* name_;
    QLineEdit* note_;
};
