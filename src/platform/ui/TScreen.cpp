// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TScreen.h"

#include "platform/ui/ControlEventFilter.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

// Reports the primary screen's size and keeps at most one entry on Qt's override-cursor stack,
// with overriding_ recording whether there is one to pop.
TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() {
    if (overriding_ && QCoreApplication::instance()) QApplication::restoreOverrideCursor();
}

int TScreen::Width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

void TScreen::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (!QCoreApplication::instance()) return;
    if (cursor == crDefault) {
        if (overriding_) QApplication::restoreOverrideCursor();
        overriding_ = false;
    } else if (overriding_) {
        // Swaps the entry already pushed. A second setOverrideCursor would stack another one,
        // while crDefault and the destructor each restore only once.
        QApplication::changeOverrideCursor(CursorOf(cursor));
    } else {
        QApplication::setOverrideCursor(CursorOf(cursor));
        overriding_ = true;
    }
}
