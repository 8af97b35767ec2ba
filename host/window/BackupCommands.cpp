/*
 * Runs the two backup commands of the window: each turns a server store away first, then asks for
 * a file and leaves the work on it to StoreBackup. A cancelled file dialog ends either command
 * silently, while failures and successes are told in a message. Restoring goes through a check of
 * the copy and a question before the store's file is touched. Its result is true only after the
 * replacement, as the store must then be opened again.
 */
#include "host/window/BackupCommands.h"

#include "host/history/HistoryView.h"
#include "host/store/HostStore.h"
#include "host/store/StoreBackup.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kBackupTitle = QStringLiteral("Kopia zapasowa");
const QString kRestoreTitle = QStringLiteral("Przywracanie z kopii");
const QString kFilter = QStringLiteral("Kopia bazy danych (*.sqlite);;Wszystkie pliki (*)");

// A server store: nothing to copy here.
bool OnServer(QWidget* parent, const HostStore& store, const QString& title) {
    // Tells the user by itself, so a caller only has to return when this gives true.
    if (!store.IsServer()) return false;
    QMessageBox::information(
        parent, title,
        QStringLiteral("Dane są w bazie na serwerze przychodni. Kopie zapasowe tej bazy robi "
                       "i przywraca osoba, która prowadzi serwer (rozdział „Kopia zapasowa” "
                       "w podręczniku, klawisz F1)."));
    return true;
}

} // namespace

void BackupCommands::Backup(QWidget* parent, const HostStore& store, const QDate& today) {
    if (OnServer(parent, store, kBackupTitle)) return;
    const QString target = QFileDialog::getSaveFileName(
        parent, kBackupTitle,
        HistoryView::DocumentPath(QStringLiteral("Tivorn-kopia-%1.sqlite")
                                      .arg(today.toString(QStringLiteral("yyyy-MM-dd")))),
        kFilter);
    if (target.isEmpty()) return;
    QString error;
    if (StoreBackup::Write(store.Path(), target, error))
        QMessageBox::information(parent, kBackupTitle,
                                 QStringLiteral("Zapisano kopię zapasową: %1").arg(target));
    else
        QMessageBox::warning(parent, kBackupTitle, error);
}

bool BackupCommands::Restore(QWidget* parent, const HostStore& store, const QDateTime& now) {
    if (OnServer(parent, store, kRestoreTitle)) return false;
    const QString copy = QFileDialog::getOpenFileName(
        parent, kRestoreTitle, HistoryView::DocumentPath(QString()), kFilter);
    if (copy.isEmpty()) return false;
    QString error;
    // Checked before the question, so nobody is asked to confirm a copy that cannot be used.
    if (!StoreBackup::Check(copy, error)) {
        QMessageBox::warning(parent, kRestoreTitle,
                             QStringLiteral("Tej kopii nie można przywrócić. %1").arg(error));
        return false;
    }
    QMessageBox ask(QMessageBox::Warning, kRestoreTitle,
                    QStringLiteral("Zastąpić wszystkie obecne dane (osoby, ustawienia, treningi) "
                                   "danymi z kopii %1?\n\nObecna baza zostanie odłożona obok "
                                   "jako %2.")
                        .arg(copy, StoreBackup::KeptName(store.Path(), now)),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = ask.addButton(QStringLiteral("&Przywróć"), QMessageBox::DestructiveRole);
    // Cancel is the default, so pressing Enter by habit replaces nothing.
    ask.setDefaultButton(ask.addButton(QStringLiteral("&Anuluj"), QMessageBox::RejectRole));
    ask.exec();
    // Compared with the one button that agrees: closing the window or pressing Escape counts as a
    // no.
    if (ask.clickedButton() != replace) return false;
    QString kept;
    if (!StoreBackup::Restore(copy, store.Path(), now, kept, error)) {
        QMessageBox::warning(parent, kRestoreTitle, error);
        return false;
    }
    // An empty `kept` means there is no earlier file to name, so the message leaves that sentence
    // out.
    QMessageBox::information(parent, kRestoreTitle,
                             kept.isEmpty()
                                 ? QStringLiteral("Przywrócono dane z kopii %1.").arg(copy)
                                 : QStringLiteral("Przywrócono dane z kopii %1. Poprzednia baza "
                                                  "jest w pliku %2.")
                                       .arg(copy, kept));
    return true;
}
