// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/HostStore.h"

#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <memory>

/// Sends a server store's journal from a thread of its own, with a connection
/// of its own, so that the network never keeps the window waiting: a write only
/// asks it to send (HostStore::SendElsewhere). libpq's connect timeout,
/// keepalives and statement timeout bound what the server can cost; a server
/// that stops answering altogether (a hung machine) is cut off here once a
/// call has waited `answerTimeoutMs`, and said as not answering. While a call
/// is under way the store does not read from the server on its own thread.
///
/// What it finds is put into the store on the thread that made it, and then
/// changed() is emitted there.
class StoreSender : public QObject {
    Q_OBJECT
public:
    /// How the store's server is doing, as the sender found it last.
    enum class Link { Unknown, Connected, Away, NotAnswering, LoginRefused };
    static constexpr int kAnswerTimeoutMs = 30000;

    explicit StoreSender(HostStore& store, int answerTimeoutMs = kAnswerTimeoutMs,
                         QObject* parent = nullptr);
    /// Cuts a call still waiting and ends the thread.
    ~StoreSender() override;
    StoreSender(const StoreSender&) = delete;
    StoreSender& operator=(const StoreSender&) = delete;

    /// Asks for the journal to be sent (returns at once; asks made while a
    /// sending waits to begin are one).
    void Send();
    /// Connects again from scratch (a password typed meanwhile is used), then sends.
    void Reconnect();
    Link State() const { return link_; }
    /// Whether a call to the server is under way.
    bool Busy() const;

signals:
    void changed();

public:
    /// What one sending found.
    struct Report {
        bool answers = false;
        bool notAnswering = false;
        bool loginRefused = false;
        QString problem;
        QString details;
        int sent = 0;
        QStringList changedElsewhere;
        QStringList refusals;
    };
    struct Shared;

private:
    class Worker;
    void OnReport(const Report& report);
    void Watch();

    HostStore& store_;
    const int answerTimeoutMs_;
    std::shared_ptr<Shared> shared_;
    QThread thread_;
    Worker* worker_;
    QTimer watch_;
    Link link_ = Link::Unknown;
};
