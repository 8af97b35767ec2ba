// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/PeopleOverview.h"

#include <QWidget>

#include <functional>

class OverviewModel;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

/// The clinic's page Pacjenci: everyone with their last training, this week
/// against the aim, the level, the four weeks' share correct and the flags;
/// sortable, filtered by name, a double-click opens the person. Read from the
/// store when shown, on F5 and every minute while shown.
class OverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit OverviewPage(QWidget* parent = nullptr);

    /// Where the rows come from (empty: nothing to show).
    void SetSource(std::function<QList<OverviewRow>()> source);
    /// Reads the rows again.
    void Refresh();
    QTableView* Table() const { return table_; }
    OverviewModel* Model() const { return model_; }

signals:
    /// A person's row was opened (double-click or Enter).
    void personOpened(qint64 id);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<QList<OverviewRow>()> source_;
    OverviewModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    QLineEdit* filter_;
    QLabel* summary_;
    QTimer* timer_;
};
