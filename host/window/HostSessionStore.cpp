// SPDX-License-Identifier: GPL-3.0-or-later
// The session's store: opening it, its password, reconnecting and what is said of it.
#include "host/window/HostSession.h"

#include "host/store/StoreChoice.h"
#include "host/store/StoreSender.h"
#include "host/window/HostWindow.h"
#include "host/window/PanelSettings.h"
#include "host/window/ServerIndicator.h"
#include "host/window/SettingsChangedPrompt.h"
#include "platform/ui/TPanel.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {

// How often records that wait are offered to the store again.
constexpr int kStoreRetryMs = 20000;
const char* const kSaidOnServer = "Wynik zapisano na serwerze.";

} // namespace

void HostSession::SettleStoreCheck() {
    if (!store_.IntegrityPending()) return;
    if (!storeCheck_->Done()) {
        QTimer::singleShot(50, this, [this] { SettleStoreCheck(); });
        return;
    }
    if (store_.SettleIntegrity()) return;
    // What a start on the damaged file would have said and shown.
    Warn(QStringLiteral("results are not stored: %1").arg(store_.Problem()));
    person_.reset();
    ChooseStartPerson();
    RefreshPeople();
    RefreshHistory();
    ShowStoreState();
}

void HostSession::OpenStore(HostStore::Checks checks) {
    const QString path = StoreChoice::Effective(options_.dataFile);
    sender_.reset();
    store_.Open(path, checks);
    // A password libpq found nowhere may be typed; it is never kept.
    if (store_.NeedsPassword() && AskPassword()) store_.Open(path);
    // From here on a server is written to from a thread of its own.
    if (store_.IsServer() && store_.Available()) {
        sender_ = std::make_unique<StoreSender>(store_);
        connect(sender_.get(), &StoreSender::changed, this, [this] {
            const int waiting = store_.Pending();
            ShowStoreState();
            SayDelivered();
            if (waiting != shownWaiting_ && !training_) RefreshHistory();
            shownWaiting_ = waiting;
        });
    }
    // A store that opened for reading only is said at once, not after a training.
    if (!store_.Problem().isEmpty()) {
        Warn(store_.IsServer() && store_.Available()
                 ? QStringLiteral("server: %1 (%2); results go to the journal %3")
                       .arg(store_.Problem(), store_.ProblemDetails(), store_.JournalPath())
                 : QStringLiteral("results are not stored: %1").arg(store_.Problem()));
        ShowStoreState();
    }
}

bool HostSession::AskPassword() {
    if (!Interactive()) return false;
    bool ok = false;
    const QString password = QInputDialog::getText(
        window_.get(), QStringLiteral("Baza danych"),
        QStringLiteral("Hasło do bazy danych %1 (nie zostanie zapisane):").arg(store_.Path()),
        QLineEdit::Password, QString(), &ok);
    if (!ok || password.isEmpty()) return false;
    store_.SetPassword(password);
    return true;
}

void HostSession::Reconnect() {
    if (!store_.IsServer()) return;
    // After a refused login the password is asked again.
    if (store_.LoginRefused() && Interactive() && !AskPassword()) return;
    SetStatus(QStringLiteral("Łączenie z serwerem…"));
    if (sender_)
        sender_->Reconnect();
    else
        OpenStore();
}

void HostSession::ChooseStore() {
    QString location = StoreChoice::Effective(options_.dataFile);
    bool ok = false;
    location = QInputDialog::getText(
        window_.get(), QStringLiteral("Baza danych"),
        QStringLiteral("Plik bazy danych albo serwer przychodni:\n"
                       "postgresql://UŻYTKOWNIK@SERWER[:PORT]/BAZA[?sslmode=require]\n"
                       "(hasło w pliku ~/.pgpass, nigdy w adresie)"),
        QLineEdit::Normal, location, &ok);
    if (!ok) return;
    QString error;
    if (!StoreChoice::Save(location == HostStore::DefaultPath() ? QString() : location, error)) {
        QMessageBox::warning(window_.get(), QStringLiteral("Baza danych"), error);
        return;
    }
    // From now on, this run too: the present person's settings stay in the store left.
    SaveSettings();
    person_.reset();
    options_.dataFile = location.trimmed();
    window_->SetStoreProblem(QString());
    OpenStore();
    ChooseStartPerson();
    RefreshPeople();
    RefreshHistory();
}

QString HostSession::StoreMessage(const QString& problem) const {
    // Rows the server refused are said while it answers too.
    if (problem.isEmpty())
        return store_.IsServer() && store_.SetAside() > 0 ? store_.PendingNote() : QString();
    // A server's records wait in the journal; a file's are not stored.
    if (store_.IsServer() && store_.Available())
        return problem + QLatin1Char(' ') + store_.PendingNote();
    return (QStringLiteral("Wyniki i ustawienia nie są zapisywane. ") + problem + QLatin1Char(' ') +
            store_.PendingNote())
        .trimmed();
}

void HostSession::ShowStoreState() {
    if (!window_) return;
    for (const QString& notice : store_.TakeNotices()) {
        Warn(notice);
        SetStatus(notice);
    }
    for (const QString& name : store_.TakeChangedElsewhere()) {
        Warn(QStringLiteral("settings of %1 were changed on another workstation; not written "
                            "over")
                 .arg(name));
        SetStatus(QStringLiteral("Ustawienia zmieniono na innym stanowisku (%1).").arg(name));
        // Those of the person training here may be loaded into the panel, but
        // nothing is asked over a training.
        if (person_ && panel_ && person_->name == name && Interactive() && !training_ &&
            SettingsChangedPrompt::AskToLoad(window_.get(), name))
            PanelSettings::Restore(panel_, store_.Settings(person_->id));
    }
    window_->SetStoreProblem(StoreMessage(store_.Problem()));
    if (store_.IsServer())
        window_->Indicator()->SetState(store_.LoginRefused() ? ServerIndicator::State::LoginRefused
                                       : store_.Away()       ? ServerIndicator::State::Away
                                                             : ServerIndicator::State::Connected,
                                       store_.Pending(), store_.ProblemDetails());
    else
        window_->Indicator()->hide();
    // What waits for a server is offered again now and then, not only at the next
    // write; a file's lock is waited for at the next write only.
    if (store_.IsServer() && (store_.Pending() > 0 || store_.Away())) {
        if (!retry_) {
            retry_ = new QTimer(this);
            connect(retry_, &QTimer::timeout, this, [this] {
                if (training_) return;
                if (sender_) return sender_->Send();
                store_.Flush();
                ShowStoreState();
            });
        }
        if (!retry_->isActive()) retry_->start(kStoreRetryMs);
    } else if (retry_) {
        retry_->stop();
    }
}

void HostSession::SayDelivered() {
    if (journaled_.second.isEmpty() || !store_.Delivered(journaled_.first, journaled_.second))
        return;
    journaled_ = {};
    const QString journaled = QString::fromUtf8(kSaidJournaled);
    const QString onServer = QString::fromUtf8(kSaidOnServer);
    if (storeSaid_ == journaled) storeSaid_ = onServer;
    // Only while the line still says it: a later status is not replaced.
    if (status_.contains(journaled)) SetStatus(QString(status_).replace(journaled, onServer));
}
