#include "host/HistoryModel.h"

#include <QLocale>

#include <cmath>

namespace {

QString Duration(double seconds) {
    const auto total = static_cast<long long>(std::llround(std::max(seconds, 0.0)));
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString StartText(const TrainingRecord& t, const QString& format) {
    const QDateTime start = t.StartDateTime();
    return start.isValid() ? start.toString(format) : QString::number(t.startTime, 'g', 10);
}

// A number as the table shows it (Polish, decimal comma) or as CSV writes it.
QString Decimal(double value, bool csv) {
    return csv ? QString::number(value, 'f', 2) : QLocale(QLocale::Polish).toString(value, 'f', 2);
}

QString Cell(const TrainingRecord& t, int column, bool csv) {
    switch (column) {
    case HistoryModel::Date:
        return StartText(t, csv ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                : QStringLiteral("dd.MM.yyyy HH:mm"));
    case HistoryModel::Duration:
        return Duration(t.WorkSeconds());
    case HistoryModel::LevelStart:
        return QString::number(t.levelStart);
    case HistoryModel::LevelStop:
        return QString::number(t.levelStop);
    case HistoryModel::Correct:
        return QString::number(t.correct);
    case HistoryModel::Incorrect:
        return QString::number(t.incorrect);
    case HistoryModel::Total:
        return QString::number(t.total);
    case HistoryModel::Corrections:
        return QString::number(t.corrections);
    case HistoryModel::TimeOuts:
        return QString::number(t.timeExp);
    case HistoryModel::Score:
        return Decimal(t.score, csv);
    case HistoryModel::AverageTime:
        return Decimal(t.avgTime, csv);
    case HistoryModel::EndedByUser:
        return t.usrBreak ? QStringLiteral("tak") : QStringLiteral("nie");
    default:
        return {};
    }
}

QVariant SortValue(const TrainingRecord& t, int column) {
    switch (column) {
    case HistoryModel::Date:
        return t.startTime;
    case HistoryModel::Duration:
        return t.workTime;
    case HistoryModel::LevelStart:
        return t.levelStart;
    case HistoryModel::LevelStop:
        return t.levelStop;
    case HistoryModel::Correct:
        return t.correct;
    case HistoryModel::Incorrect:
        return t.incorrect;
    case HistoryModel::Total:
        return t.total;
    case HistoryModel::Corrections:
        return t.corrections;
    case HistoryModel::TimeOuts:
        return t.timeExp;
    case HistoryModel::Score:
        return t.score;
    case HistoryModel::AverageTime:
        return t.avgTime;
    case HistoryModel::EndedByUser:
        return t.usrBreak ? 1 : 0;
    default:
        return {};
    }
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryModel::SetTrainings(const QList<TrainingRecord>& trainings) {
    // The list may change only between these two calls: views and the sort proxy drop their old
    // indexes on a reset, and would otherwise point at rows that are gone.
    beginResetModel();
    trainings_ = trainings;
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children, hence 0; the same goes for the
// columns.
int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(trainings_.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= trainings_.size()) return {};
    const TrainingRecord& t = trainings_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return Cell(t, index.column(), false);
    case Qt::UserRole:
        return SortValue(t, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == Date ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return Title(section);
}

QString HistoryModel::Title(int column) {
    switch (column) {
    case Date:
        return QStringLiteral("Data");
    case Duration:
        return QStringLiteral("Czas trwania");
    case LevelStart:
        return QStringLiteral("Poziom początkowy");
    case LevelStop:
        return QStringLiteral("Poziom końcowy");
    case Correct:
        return QStringLiteral("Poprawne");
    case Incorrect:
        return QStringLiteral("Błędne");
    case Total:
        return QStringLiteral("Razem");
    case Corrections:
        return QStringLiteral("Poprawki");
    case TimeOuts:
        return QStringLiteral("Przekroczenia czasu");
    case Score:
        return QStringLiteral("Wynik");
    case AverageTime:
        return QStringLiteral("Średni czas zadania [s]");
    case EndedByUser:
        return QStringLiteral("Przerwany przez użytkownika");
    default:
        return {};
    }
}

QByteArray HistoryCsv(const QList<TrainingRecord>& trainings) {
    QStringList header;
    for (int c = 0; c < HistoryModel::ColumnCount; ++c)
        header << CsvField(HistoryModel::Title(c));
    QString text = header.join(QLatin1Char(',')) + QLatin1String("\r\n");
    for (const TrainingRecord& t : trainings) {
        QStringList row;
        for (int c = 0; c < HistoryModel::ColumnCount; ++c)
            row << CsvField(Cell(t, c, true));
        text += row.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return text.toUtf8();
}
