// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/HistoryModel.h"

#include "engine/LevelIndex.h"
#include "host/records/ResultFormat.h"

#include <cmath>

namespace {

// Levels 1 to 12 and thematic sets 13 to 22: the level index plus one.
bool ValidLevel(int level) {
    return level >= 1 && level <= LevelIndex::kCount;
}

QString StartText(const TrainingRecord& t, const QString& format, bool raw) {
    const QDateTime start = t.StartDateTime();
    if (start.isValid()) return start.toString(format);
    return raw ? QString::number(t.startTime, 'g', 10) : NoValue();
}

// How a cell is written: on screen, for a Polish spreadsheet, or for tools. Tools get
// the record's numbers as they are, with decimal points; people get "—" for nonsense.
enum class Form { Screen, Spreadsheet, Tools };

QString Decimal(double value, Form form) {
    if (form != Form::Tools) return DecimalText(value, 2);
    return QString::number(value, 'f', 2);
}

QString Whole(qint64 value, Form form) {
    return form == Form::Tools ? QString::number(value) : CountText(value);
}

QString Level(int level, Form form) {
    return form == Form::Tools || ValidLevel(level) ? QString::number(level) : NoValue();
}

QString CellText(const TrainingRecord& t, int column, Form form) {
    const bool file = form != Form::Screen;
    switch (column) {
    case HistoryModel::Date:
        return StartText(
            t, file ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("dd.MM.yyyy HH:mm"),
            form == Form::Tools);
    case HistoryModel::Duration:
        return DurationClock(t.WorkSeconds());
    case HistoryModel::LevelStart:
        return Level(t.levelStart, form);
    case HistoryModel::LevelStop:
        return Level(t.levelStop, form);
    case HistoryModel::Correct:
        return Whole(t.correct, form);
    case HistoryModel::Incorrect:
        return Whole(t.incorrect, form);
    case HistoryModel::Total:
        return Whole(t.total, form);
    case HistoryModel::Corrections:
        return Whole(t.corrections, form);
    case HistoryModel::TimeOuts:
        return Whole(t.timeExp, form);
    case HistoryModel::Score:
        return Decimal(t.score, form);
    case HistoryModel::AverageTime:
        return !t.AverageTimeKnown() && form != Form::Tools ? NoValue() : Decimal(t.avgTime, form);
    case HistoryModel::EndedByUser:
        return t.usrBreak ? QStringLiteral("tak") : QStringLiteral("nie");
    case HistoryModel::CorrectShare:
        if (!t.ShareKnown()) return form == Form::Tools ? QString() : NoValue();
        return Decimal(t.CorrectShare(), form);
    case HistoryModel::Note:
        // One line in the table; the whole note is in the training's sheet.
        return file ? t.note : t.note.simplified();
    case HistoryModel::Workstation:
        return t.workstation;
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
    case HistoryModel::CorrectShare:
        return t.total > 0 ? t.CorrectShare() : -1.0;
    case HistoryModel::Note:
        return t.note;
    case HistoryModel::Workstation:
        return t.workstation;
    default:
        return {};
    }
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryModel::SetTrainings(const QList<TrainingRecord>& trainings) {
    beginResetModel();
    trainings_ = trainings;
    endResetModel();
}

void HistoryModel::AddTraining(const TrainingRecord& training) {
    const int row = static_cast<int>(trainings_.size());
    beginInsertRows(QModelIndex(), row, row);
    trainings_.append(training);
    endInsertRows();
}

void HistoryModel::SetNote(int row, const QString& note) {
    if (row < 0 || row >= trainings_.size()) return;
    trainings_[row].note = note;
    const QModelIndex cell = index(row, Note);
    emit dataChanged(cell, cell);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(trainings_.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryModel::Cell(const TrainingRecord& training, int column) {
    return CellText(training, column, Form::Screen);
}

QString HistoryModel::FileCell(const TrainingRecord& training, int column, bool forTools) {
    return CellText(training, column, forTools ? Form::Tools : Form::Spreadsheet);
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= trainings_.size()) return {};
    const TrainingRecord& t = trainings_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return Cell(t, index.column());
    case Qt::ToolTipRole:
        return index.column() == Note && !t.note.isEmpty() ? QVariant(t.note) : QVariant();
    case Qt::UserRole:
        return SortValue(t, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == Date || index.column() == Note || index.column() == Workstation
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    // Long titles on two lines, so that the table fits the window without scrolling.
    QString title = Title(section);
    const QList<qsizetype> spaces = [&] {
        QList<qsizetype> at;
        for (qsizetype i = title.indexOf(QLatin1Char(' ')); i >= 0;
             i = title.indexOf(QLatin1Char(' '), i + 1))
            at << i;
        return at;
    }();
    if (title.size() > 10 && !spaces.isEmpty()) {
        qsizetype best = spaces.first();
        for (qsizetype at : spaces)
            if (std::abs(title.size() / 2 - at) < std::abs(title.size() / 2 - best)) best = at;
        title[best] = QLatin1Char('\n');
    }
    return title;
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
        return QStringLiteral("Przerwany klawiszem Esc");
    case CorrectShare:
        return QStringLiteral("% poprawnych");
    case Note:
        return QStringLiteral("Notatka");
    case Workstation:
        return QStringLiteral("Stanowisko");
    default:
        return {};
    }
}
