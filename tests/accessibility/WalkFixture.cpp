// SPDX-License-Identifier: GPL-3.0-or-later
// A window with the faults the AT-SPI walk is there to find: a field without a
// label, a button with only an icon, and a dialog without a default button that
// Escape does not close.

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

class StubbornDialog : public QDialog {
public:
    explicit StubbornDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Uparte okno"));
        auto* layout = new QVBoxLayout(this);
        auto* close = new QPushButton(QStringLiteral("Anuluj"), this);
        close->setAutoDefault(false);
        layout->addWidget(close);
        connect(close, &QPushButton::clicked, this, [this] { done(Rejected); });
    }
    void reject() override {} // Escape does nothing
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Próba"));
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&Menu"))->addAction(QStringLiteral("&Okno…"), &window, [&] {
        StubbornDialog dialog(&window);
        dialog.exec();
    });
    layout->setMenuBar(bar);
    auto* row = new QHBoxLayout;
    auto* named = new QLineEdit(&window);
    auto* label = new QLabel(QStringLiteral("&Nazwa:"), &window);
    label->setBuddy(named);
    row->addWidget(label);
    row->addWidget(named);
    layout->addLayout(row);
    layout->addWidget(new QLineEdit(&window));
    auto* icon = new QPushButton(&window);
    icon->setIcon(window.style()->standardIcon(QStyle::SP_DialogOkButton));
    layout->addWidget(icon);
    window.show();
    return app.exec();
}
