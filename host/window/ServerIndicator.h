// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

/// The host window's line on a clinic's server, shown for as long as the store
/// is one: connected, away with how many changes wait, or the login refused;
/// *Połącz ponownie* beside it while it is not connected, and *Szczegóły…* with
/// the server's own words and the address (never a password).
class ServerIndicator : public QWidget {
    Q_OBJECT
public:
    enum class State { Connected, Away, LoginRefused };

    explicit ServerIndicator(QWidget* parent = nullptr);

    void SetState(State state, int waiting, const QString& details);
    QString Text() const;

signals:
    void reconnectRequested();

private:
    QLabel* label_;
    QToolButton* reconnect_;
    QToolButton* details_;
    QString detailsText_;
};
