// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/OverviewModel.h"

#include <QBrush>
#include <QColor>

OverviewModel::OverviewModel(QObject* parent) : QAbstractTableModel(parent) {}

// A full reset makes attached views and proxies drop their old indexes. The date is kept with the
// rows, so the flags are judged by that day until the next call, even past midnight.
void OverviewModel::SetRows(const QList<OverviewRow>& rows, const QDate& today) {
    beginResetModel();
    rows_ = rows;
    today_ = today;
    endResetModel();
}

// OverviewPage counts a person as needing attention when this text is not empty, so a row without
// flags must give an empty string.
QString OverviewModel::FlagText(const OverviewRow& row, const QDate& today) {
    QStringList flags;
    if (row.NoPracticeFor7Days(today)) flags << QStringLiteral("7 dni bez ćwiczeń");
    if (row.ShareFell()) flags << QStringLiteral("spadek poprawnych o 15 pkt lub więcej");
    if (row.AimMissedLastWeek()) flags << QStringLiteral("cel nieosiągnięty w zeszłym tygodniu");
    return flags.join(QStringLiteral("; "));
}

// A valid parent is a cell, and cells of a flat table have no children, hence 0.
int OverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const OverviewRow& r = rows_[index.row()];
    // Answered before the column is looked at, so any cell of a row gives the person's id.
    if (role == kIdRole) return r.id;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Name:
            return r.name;
        case LastTraining:
            return r.lastTraining.isValid()
                       ? r.lastTraining.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                       : QStringLiteral("—");
        case Workstation:
            return r.lastWorkstation;
        case ThisWeek:
            return r.thisWeek.ShortText();
        case Level:
            // A level of 0 or less shows as a dash, while the sort role below still returns the
            // number itself.
            return r.level > 0 ? QVariant(r.level) : QVariant(QStringLiteral("—"));
        case Trend:
            return r.TrendText();
        case Flags:
            return FlagText(r, today_);
        default:
            return {};
        }
    }
    // Sorting needs values other than the shown text: as text "02.01.2025" would come before
    // "31.12.2024", as seconds it comes after.
    if (role == Qt::UserRole) {
        switch (index.column()) {
        case Name:
            return r.name.toLower();
        case LastTraining:
            // A person without a training gets -1 and so comes before the dated ones in ascending
            // order.
            return r.lastTraining.isValid() ? r.lastTraining.toSecsSinceEpoch() : qint64(-1);
        case Workstation:
            return r.lastWorkstation;
        // With an aim the key is a ratio: 3 done of 4 gives 0.75. Without one the count itself is
        // used, which also avoids dividing by zero.
        case ThisWeek:
            // Furthest from the aim first when sorted ascending.
            return r.thisWeek.aim > 0 ? double(r.thisWeek.done) / r.thisWeek.aim
                                      : double(r.thisWeek.done);
        case Level:
            return r.level;
        // A negative share marks a week to pass over, and the last other one is the key: -1, 60,
        // 70, -1 gives 70. With no such week the key stays -1.
        case Trend: {
            double last = -1;
            for (double share : r.weeklyShare)
                if (share >= 0) last = share;
            return last;
        }
        case Flags:
            // The number of flags raised, 0 to 3. These are the same three tests as in FlagText,
            // so a new flag belongs in both places.
            return int(r.NoPracticeFor7Days(today_)) + int(r.ShareFell()) +
                   int(r.AimMissedLastWeek());
        default:
            return {};
        }
    }
    if (role == Qt::ForegroundRole && index.column() == Flags)
        return QBrush(QColor(0xb7, 0x1c, 0x1c));
    if (role == Qt::ToolTipRole && index.column() == Flags) return FlagText(r, today_);
    if (role == Qt::ToolTipRole && index.column() == Trend)
        return QStringLiteral("Odsetek poprawnych odpowiedzi w ostatnich czterech tygodniach");
    return {};
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // A new Column value needs a case here and in both switches of data(); otherwise its header
    // and cells stay empty.
    switch (section) {
    case Name:
        return QStringLiteral("Osoba");
    case LastTraining:
        return QStringLiteral("Ostatni trening");
    case Workstation:
        return QStringLiteral("Gdzie");
    case ThisWeek:
        return QStringLiteral("Ten tydzień");
    case Level:
        return QStringLiteral("Poziom");
    case Trend:
        return QStringLiteral("% poprawnych (4 tyg.)");
    case Flags:
        return QStringLiteral("Uwaga");
    default:
        return {};
    }
}
