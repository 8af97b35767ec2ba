// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/PeopleOverview.h"

#include <QAbstractTableModel>
#include <QDate>

/// The clinic's overview as a table: one row a person. Qt::UserRole gives the
/// value to sort by, Qt::UserRole + 1 the person's row id.
class OverviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, LastTraining, Workstation, ThisWeek, Level, Trend, Flags, ColumnCount };
    static constexpr int kIdRole = Qt::UserRole + 1;

    explicit OverviewModel(QObject* parent = nullptr);

    void SetRows(const QList<OverviewRow>& rows, const QDate& today);
    const QList<OverviewRow>& Rows() const { return rows_; }
    /// The flags of a row in words ("7 dni bez ćwiczeń; …"), empty when none.
    static QString FlagText(const OverviewRow& row, const QDate& today);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<OverviewRow> rows_;
    QDate today_;
};
