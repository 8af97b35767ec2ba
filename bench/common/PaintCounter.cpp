// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/PaintCounter.h"

#include "common/OnTheDisplay.h"

#include <QCoreApplication>
#include <QPaintEvent>

#include <cstdio>

// Counts paints through an event filter on the application object, which sees events before their
// receivers do. The filter passes every event on, so counting leaves the drawing unchanged. The
// application must exist before the counter and outlive it, since both constructor and destructor
// use it.
PaintCounter::PaintCounter() {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintCounter::~PaintCounter() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* object, QEvent* event) {
    if (listing && event->type() == QEvent::UpdateRequest)
        std::fprintf(stderr, "update request at %.3f ms %s %s\n", (WallSeconds() - since) * 1e3,
                     object->metaObject()->className(), qPrintable(object->objectName()));
    if (event->type() != QEvent::Paint) return false;
    ++paints;
    // A child widget's paint counts too, as window() gives its top-level ancestor; the pointer
    // turns null if that window is destroyed.
    if (window && object->isWidgetType() && static_cast<QWidget*>(object)->window() == window)
        ++windowPaints;
    if (listing) {
        const QRect r = static_cast<QPaintEvent*>(event)->rect();
        std::fprintf(stderr, "paint at %.3f ms %s %s in %s: %d,%d %dx%d\n",
                     (WallSeconds() - since) * 1e3, object->metaObject()->className(),
                     qPrintable(object->objectName()),
                     object->parent() ? qPrintable(object->parent()->objectName()) : "-", r.x(),
                     r.y(), r.width(), r.height());
    }
    return false;
}
