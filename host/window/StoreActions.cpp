// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/StoreActions.h"

#include "host/history/HistoryView.h"
#include "host/store/HostStore.h"
#include "host/store/StoreBackup.h"

#include <QDate>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// True means the store is on a server and the user has just been told so; Backup and Restore then
// end before any file dialog opens.
bool SaidServersOwn(QWidget* parent, const HostStore& store, const QString& title) {
    if (!store.IsServer()) return false;
    QMessageBox::information(
        parent, title,
        QStringLiteral("Baza danych jest na serwerze gabinetu (%1): jej kopie zapasowe robi "
                       "serwer, zwykle co noc, a przywraca je administrator serwera. Opis jest "
                       "w podręczniku (Pomoc → Podręcznik, rozdział „Kopia zapasowa”).")
            .arg(store.Path()));
    return true;
}

} // namespace

QString StoreActions::Backup(QWidget* parent, const HostStore& store) {
    const QString title = QStringLiteral("Kopia zapasowa");
    if (SaidServersOwn(parent, store, title)) return {};
    // The suggested name carries the ISO date, as in Kopia_Tivorn_2025-03-09.sqlite, so copies
    // sort by day; a second one on the same day is offered the same name.
    const QString target = QFileDialog::getSaveFileName(
        parent, title,
        HistoryView::DocumentPath(QStringLiteral("Kopia_Tivorn_%1.sqlite")
                                      .arg(QDate::currentDate().toString(Qt::ISODate))),
        QStringLiteral("Kopia bazy danych (*.sqlite)"));
    if (target.isEmpty()) return {};
    QString error;
    // Failure is reported here, so an empty result needs no further message from the caller.
    if (StoreBackup::Write(store.Path(), target, error)) return target;
    QMessageBox::warning(parent, title, error);
    return {};
}

bool StoreActions::Restore(QWidget* parent, const HostStore& store) {
    const QString title = QStringLiteral("Przywrócenie z kopii");
    if (SaidServersOwn(parent, store, title)) return false;
    const QString copy = QFileDialog::getOpenFileName(
        parent, title, HistoryView::DocumentPath(QString()),
        QStringLiteral("Kopia bazy danych (*.sqlite);;Wszystkie pliki (*)"));
    if (copy.isEmpty()) return false;
    QString error;
    // Checked before the question below, so an unusable file is refused while the current store is
    // still untouched.
    if (!StoreBackup::Check(copy, error)) {
        QMessageBox::warning(parent, title, error);
        return false;
    }
    // Both paths go in through one arg call: a path that itself contains "%2" is then not filled
    // in by mistake.
    QMessageBox ask(QMessageBox::Warning, title,
                    QStringLiteral("Zastąpić bazę danych %1 kopią z pliku %2? Osoby, ustawienia "
                                   "i treningi zapisane po zrobieniu kopii znikną z listy; "
                                   "dotychczasowa baza zostanie zachowana obok, w pliku z "
                                   "dopiskiem „przed-przywroceniem”.")
                        .arg(store.Path(), copy),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = ask.addButton(QStringLiteral("&Zastąp"), QMessageBox::DestructiveRole);
    // Cancel is the default and also the reject button, so neither Enter nor Escape replaces the
    // database; only a click on the other button or its shortcut does.
    ask.setDefaultButton(ask.addButton(QStringLiteral("&Anuluj"), QMessageBox::RejectRole));
    ask.exec();
    if (ask.clickedButton() != replace) return false;
    QString kept;
    // On success `kept` names the file that holds the previous database, which the closing message
    // passes on to the user.
    if (!StoreBackup::Restore(store.Path(), copy, kept, error)) {
        QMessageBox::warning(parent, title, error);
        return false;
    }
    QMessageBox::information(parent, title,
                             QStringLiteral("Przywrócono bazę danych z kopii %1. Poprzednia baza "
                                            "jest w pliku %2.")
                                 .arg(copy, kept));
    // The one path that returns true: the file under the store has changed, and the caller must
    // reopen it.
    return true;
}
