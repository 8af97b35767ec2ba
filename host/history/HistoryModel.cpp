// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/HistoryModel.h"

#include "engine/LevelIndex.h"
#include "host/records/ResultFormat.h"
#include "host/store/HostStore.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

// The store's rows are read this many at a time, and this many pages kept: what
// a screen shows and the rows its columns are measured on.
constexpr int kPageRows = 100;
constexpr std::size_t kPagesKept = 8;

// Levels 1 to 12 and thematic sets 13 to 22: the level index plus one.
bool ValidLevel(int level) {
    return level >= 1 && level <= LevelIndex::kCount;
}

// From the record's day and time of day: a local time made for each cell would
// ask for the time zone each time.
QString StartText(const TrainingRecord& t, bool file, bool raw) {
    QDate day;
    QTime time;
    if (DayAndTimeFromDays(t.startTime, day, time))
        return file ? day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                          time.toString(QStringLiteral("HH:mm:ss"))
                    : day.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                          time.toString(QStringLiteral("HH:mm"));
    // A start that gives no day: tools still get the number, to ten significant digits; people get
    // the dash.
    return raw ? QString::number(t.startTime, 'g', 10) : NoValue();
}

// How a cell is written: on screen, for a Polish spreadsheet, or for tools. Tools get
// the record's numbers as they are, with decimal points; people get "—" for nonsense.
enum class Form { Screen, Spreadsheet, Tools };

QString Decimal(double value, Form form) {
    if (form != Form::Tools) return DecimalText(value, 2);
    // QString::number ignores the locale: 3.5 is written 3.50, with a point.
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
        return StartText(t, file, form == Form::Tools);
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
        // With no known share there is no number to pass on, so tools get an empty field, not a
        // dash.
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

// The two text columns give their text; for the others the column number doubles as the
// TrainingOrder key, so both enums must keep the same order.
QVariant SortValue(const TrainingRecord& t, int column) {
    if (column == HistoryModel::Note) return t.note;
    if (column == HistoryModel::Workstation) return t.workstation;
    return TrainingOrder::Number(t, static_cast<TrainingOrder::Key>(column));
}

// Catches a column added to one enum and not the other; two columns swapped in one of them would
// still pass.
static_assert(HistoryModel::ColumnCount == TrainingOrder::kKeyCount);

} // namespace

HistoryModel::HistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

// Without a store each training becomes an unsent row with no stored rows before it, so its index
// in unsent_ is its row. An order chosen earlier stays in force.
void HistoryModel::SetTrainings(const QList<TrainingRecord>& trainings) {
    beginResetModel();
    store_ = nullptr;
    personId_ = 0;
    range_ = {};
    unsent_.clear();
    for (const TrainingRecord& t : trainings)
        unsent_.push_back({t, received_++, 0});
    Arrange();
    endResetModel();
}

void HistoryModel::SetStore(HostStore* store, qint64 personId, const DateRange& range) {
    beginResetModel();
    store_ = store;
    personId_ = personId;
    range_ = range;
    // With a store there must be an order, as the unsent rows are placed among the store's by
    // comparison: with none chosen, Precedes would go by arrival while the store goes by start.
    if (!order_) order_ = Order();
    unsent_.clear();
    for (const TrainingRecord& t : store->UnsentTrainings(personId, range))
        unsent_.push_back({t, received_++, 0});
    Arrange();
    endResetModel();
}

TrainingOrder HistoryModel::Order() const {
    // Unsorted, the store gives its rows in the order they ran.
    return order_.value_or(TrainingOrder{TrainingOrder::Key::Start, false});
}

bool HistoryModel::Precedes(const Unsent& a, const Unsent& b) const {
    if (order_) {
        // Equal rows keep the order they came in, or the reverse when falling, so turning the sort
        // round turns ties round too.
        const int c = order_->Compare(a.record, b.record);
        if (c != 0) return c < 0;
        if (order_->descending) return a.received > b.received;
    }
    return a.received < b.received;
}

void HistoryModel::Arrange() {
    // A page is known by its number in the current order, so cached pages mean nothing once the
    // order, range or store changes.
    pages_.clear();
    readFailed_ = false;
    std::stable_sort(unsent_.begin(), unsent_.end(),
                     [this](const Unsent& a, const Unsent& b) { return Precedes(a, b); });
    stored_ = 0;
    if (!store_) return;
    const TrainingOrder order = Order();
    stored_ = store_->StoredTrainingCount(personId_, range_);
    // Below zero the count failed. It must be zero before the clamp below, whose upper bound may
    // not lie under its lower one.
    if (stored_ < 0) {
        stored_ = 0;
        readFailed_ = true;
        emit readFailed();
    }
    // The clamp keeps each row inside the table even if the store's answer is negative or larger
    // than the count just read: with 10 stored rows, 12 becomes 10.
    for (Unsent& u : unsent_)
        u.before =
            std::clamp(store_->StoredBefore(personId_, range_, order, u.record, false), 0, stored_);
    // Counted one by one: a row that arrived meanwhile must not place them out of order.
    for (std::size_t j = 1; j < unsent_.size(); ++j)
        unsent_[j].before = std::max(unsent_[j].before, unsent_[j - 1].before);
}

void HistoryModel::sort(int column, Qt::SortOrder order) {
    // Column -1, Qt's way of saying no sort column, leaves the rows as they are.
    if (column < 0 || column >= TrainingOrder::kKeyCount) return;
    beginResetModel();
    order_ = TrainingOrder{static_cast<TrainingOrder::Key>(column), order == Qt::DescendingOrder};
    Arrange();
    endResetModel();
}

void HistoryModel::AddTraining(const TrainingRecord& training) {
    const Unsent added{training, received_++, 0};
    const TrainingOrder order = Order();
    const bool inStore = store_ && store_->HoldsTraining(personId_, training.key);
    // The rows not in the store that come before it; those count as received
    // after every row in it.
    auto after = std::partition_point(unsent_.begin(), unsent_.end(), [&](const Unsent& u) {
        if (!inStore) return Precedes(u, added);
        // Against a stored training, an equal unsent row counts as the later arrival: it stands
        // after it when rising, before it when falling.
        const int c = order.Compare(u.record, training);
        return c < 0 || (c == 0 && order.descending);
    });
    const auto k = static_cast<int>(after - unsent_.begin());
    if (inStore) {
        const int before = store_->StoredBefore(personId_, range_, order, training, true);
        // No place could be had from the store, so everything is set up again from it instead of
        // guessing a row.
        if (before < 0) return SetStore(store_, personId_, range_);
        // Among the store's rows: those not in it that it precedes have one more before them.
        const int row = before + k;
        // Qt wants the row announced before the data change, so stored_ and the before counts are
        // touched only between begin and end.
        beginInsertRows(QModelIndex(), row, row);
        ++stored_;
        for (auto u = after; u != unsent_.end(); ++u)
            ++u->before;
        // Offsets from the new row on have shifted by one, so the cached pages no longer match.
        pages_.clear();
        endInsertRows();
        return;
    }
    const int before =
        store_ ? std::clamp(store_->StoredBefore(personId_, range_, order, training, false), 0,
                            stored_)
               : 0;
    const int row = before + k;
    beginInsertRows(QModelIndex(), row, row);
    unsent_.insert(after, {training, added.received, before});
    endInsertRows();
}

// Stored and unsent rows are interleaved: unsent_[j] stands in row before + j, which rises with j,
// as Arrange keeps before from falling. The search finds k, the number of unsent rows above the
// one asked for; without them the row number is an offset into the store's rows. With two unsent
// rows whose before is 3, rows 3 and 4 are theirs and row 5 is the store's row 3.
const TrainingRecord* HistoryModel::Training(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    // How many rows not in the store come before `row`, and whether it is one.
    const auto k = static_cast<int>(
        std::partition_point(unsent_.begin(), unsent_.end(),
                             [&](const Unsent& u) {
                                 return u.before + static_cast<int>(&u - unsent_.data()) < row;
                             }) -
        unsent_.begin());
    if (k < static_cast<int>(unsent_.size()) && unsent_[k].before + k == row)
        return &unsent_[k].record;
    // Without a store this is not reached: the rows are then unsent ones, returned above.
    const int offset = row - k;
    const int page = offset / kPageRows;
    auto found = pages_.find(page);
    if (found == pages_.end()) {
        QList<TrainingRecord> rows;
        const TrainingOrder order = Order();
        if (!store_->StoredTrainings(personId_, range_, order, page * kPageRows, kPageRows, rows)) {
            if (!readFailed_) emit const_cast<HistoryModel*>(this)->readFailed();
            readFailed_ = true;
        }
        // The page farthest from this one makes room.
        if (pages_.size() >= kPagesKept) {
            // The map is sorted by page number, so the farthest page is the first or the last:
            // with pages 0 to 7 kept and 8 wanted, page 0 goes. Room is made before the new page
            // goes in, so that the new one is not the one dropped.
            auto far = pages_.begin();
            if (std::abs(std::prev(pages_.end())->first - page) > std::abs(far->first - page))
                far = std::prev(pages_.end());
            pages_.erase(far);
        }
        // The page is kept as it came even after a failed read, so that repainting does not ask
        // the store again for each cell.
        found = pages_.emplace(page, std::move(rows)).first;
    }
    const int at = offset % kPageRows;
    // A page may hold fewer rows than asked for, being the last one or one not read; the rows it
    // lacks give null.
    return at < found->second.size() ? &found->second[at] : nullptr;
}

void HistoryModel::SetNote(int row, const QString& note) {
    // The note is written into the copy held here, not into the store; a page read again shows
    // what the store gives then. The row keeps its place even in a table sorted by note.
    auto* training = const_cast<TrainingRecord*>(Training(row));
    if (!training) return;
    training->note = note;
    const QModelIndex cell = index(row, Note);
    emit dataChanged(cell, cell);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : stored_ + static_cast<int>(unsent_.size());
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
    if (!index.isValid()) return {};
    const TrainingRecord* found = Training(index.row());
    if (!found) return {};
    const TrainingRecord& t = *found;
    switch (role) {
    case Qt::DisplayRole:
        return Cell(t, index.column());
    case Qt::ToolTipRole:
        return index.column() == Note && !t.note.isEmpty() ? QVariant(t.note) : QVariant();
    case Qt::UserRole:
        return SortValue(t, index.column());
    case Qt::ForegroundRole:
        // Short or aborted trainings greyed, as the chart marks them.
        return t.ShortOrAborted() ? QVariant(QColor(0x70, 0x70, 0x70)) : QVariant();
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
    // Breaks at the space nearest the middle, the earlier one when two are equally near. "Średni
    // czas zadania [s]" has 23 characters and spaces at 6, 11 and 19; the middle is 11, so the
    // second line is "zadania [s]".
    if (title.size() > 10 && !spaces.isEmpty()) {
        qsizetype best = spaces.first();
        for (qsizetype at : spaces)
            if (std::abs(title.size() / 2 - at) < std::abs(title.size() / 2 - best)) best = at;
        title[best] = QLatin1Char('\n');
    }
    return title;
}

// These also make the CSV's header row, so a title stays on one line here and is broken only in
// headerData.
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
