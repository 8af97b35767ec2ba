// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

/// Paint events of every widget of the application while it lives, and apart
/// those of the widgets in one top-level window; while `listing`, each widget
/// painted and each window's update request is printed with its time since
/// `since`.
class PaintCounter : public QObject {
public:
    PaintCounter();
    ~PaintCounter() override;
    bool eventFilter(QObject* object, QEvent* event) override;

    long long paints = 0;
    /// The window whose widgets' paints are also counted in `windowPaints`.
    QPointer<QWidget> window;
    long long windowPaints = 0;
    bool listing = false;
    double since = 0; ///< wall seconds the listing counts from
};
