// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/ServerIndicator.h"

#include "host/records/ResultFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>

// Shows the state of the server connection as one coloured line with two buttons. The widget stays
// hidden until the first SetState, which sets the text, colour and buttons together from its
// arguments. It does not reconnect by itself: the button only emits reconnectRequested, and the
// line changes when the owner calls SetState again.
ServerIndicator::ServerIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("serverIndicator"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(this);
    reconnect_ = new QToolButton(this);
    reconnect_->setText(QStringLiteral("Połącz ponownie"));
    details_ = new QToolButton(this);
    details_->setText(QStringLiteral("Szczegóły…"));
    row->addWidget(label_);
    row->addWidget(reconnect_);
    row->addWidget(details_);
    row->addStretch();
    connect(reconnect_, &QToolButton::clicked, this, &ServerIndicator::reconnectRequested);
    // The text is read at the click, so the box shows the details from the latest SetState.
    connect(details_, &QToolButton::clicked, this, [this] {
        QMessageBox::information(this, QStringLiteral("Szczegóły połączenia"), detailsText_);
    });
    hide();
}

void ServerIndicator::SetState(State state, int waiting, const QString& details) {
    QString text;
    // Red is the starting colour for both states without a connection; only Connected changes it.
    QString colour = QStringLiteral("#a00000");
    switch (state) {
    case State::Connected:
        text = QStringLiteral("Serwer: połączono");
        colour = QStringLiteral("#006000");
        break;
    case State::Away:
        text = QStringLiteral("Serwer: brak połączenia");
        break;
    case State::LoginRefused:
        text = QStringLiteral("Logowanie odrzucone");
        break;
    }
    // Nothing waiting is not said as "0 waiting".
    if (waiting > 0)
        text += QStringLiteral(" — %1 %2 na wysłanie")
                    .arg(waiting)
                    .arg(PolishForm(waiting, QStringLiteral("czeka"), QStringLiteral("czekają"),
                                    QStringLiteral("czeka")));
    // The count is added whatever the state, so changes can be shown as waiting while connected
    // too.
    label_->setText(text);
    label_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour));
    reconnect_->setVisible(state != State::Connected);
    detailsText_ = details;
    // With no details there is nothing to open, so the button goes away, even if an earlier state
    // had some.
    details_->setVisible(!details.isEmpty());
    show();
}

QString ServerIndicator::Text() const {
    return label_->text();
}
