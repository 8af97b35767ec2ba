// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/HistoryView.h"

#include "engine/LevelIndex.h"
#include "host/history/HistoryChartPoints.h"
#include "host/history/HistoryReport.h"
#include "host/history/ProgressChart.h"
#include "host/history/TrainingSheet.h"
#include "host/records/PersonName.h"
#include "host/store/ClinicDetails.h"
#include "host/store/HostStore.h"
#include "host/store/StoreChoice.h"
#include "platform/files/FileSystem.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QSaveFile>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// The periods to choose from, in days (0: all).
constexpr int kPeriods[] = {7, 30, 90, 0};
// Columns a therapist seldom needs start hidden; the column menu brings them back.
constexpr int kHiddenAtFirst[] = {HistoryModel::LevelStart, HistoryModel::Incorrect,
                                  HistoryModel::Corrections, HistoryModel::Score,
                                  HistoryModel::EndedByUser};
// Where the table's order, columns and widths are kept for the next start.
const QString kHeaderKey = QStringLiteral("history/header");
// Pixels above and below a row's line of text.
constexpr int kRowPadding = 8;
// Rows measured for a column's width.
constexpr int kWidthSampleRows = 200;
// The size the chart is drawn at for the report.
const QSize kReportChartSize(780, 420);

// Loaded once and never unloaded: the charts made from it live as long as their views.
QFunctionPointer ChartLibraryFunction(const char* name, QString& problem) {
    // The local QLibrary is only a handle: its destructor leaves the library loaded, so the
    // function pointer stays valid after the return. resolve() loads the library when needed; null
    // means that the loading failed or the symbol is missing, and errorString() then says which.
    QLibrary library(QDir(QString::fromStdString(ProgramFolder()))
                         .filePath(QString::fromLatin1(kProgressChartLibrary)));
    const QFunctionPointer function = library.resolve(name);
    if (!function) problem = library.errorString();
    return function;
}

// The lookup runs once per process, on the first call, and its outcome is kept either way: after a
// failure each later call returns the same null and the same text. On success `problem` is
// overwritten with the text left empty.
CreateProgressChartFunction ChartFactory(QString& problem) {
    // Declared before `create`, whose initializer writes the error text into it.
    static QString why;
    static const auto create = reinterpret_cast<CreateProgressChartFunction>(
        ChartLibraryFunction(kCreateProgressChart, why));
    problem = why;
    return create;
}

} // namespace

HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    // One thread makes the chart readings run one after another, in the order they were started.
    chartReader_.setMaxThreadCount(1);
    layout_ = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    caption_ = new QLabel(this);
    top->addWidget(caption_, 1);
    auto* periodLabel = new QLabel(QStringLiteral("Ok&res:"), this);
    period_ = new QComboBox(this);
    // The entries stand in the order of kPeriods, with one more at the end: indexes 0 to 3 pick 7,
    // 30, 90 and 0 days, and index 4, past the end of the array, means the two date fields.
    period_->addItems({QStringLiteral("ostatnie 7 dni"), QStringLiteral("ostatnie 30 dni"),
                       QStringLiteral("ostatnie 90 dni"), QStringLiteral("wszystkie treningi"),
                       QStringLiteral("od … do …")});
    period_->setCurrentIndex(3);
    periodLabel->setBuddy(period_);
    top->addWidget(periodLabel);
    top->addWidget(period_);
    // The days of a period of one's own, shown while it is chosen.
    auto day = [this](const QString& name) {
        auto* edit = new QDateEdit(QDate::currentDate(), this);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        edit->setAccessibleName(name);
        edit->hide();
        return edit;
    };
    from_ = day(QStringLiteral("Okres od dnia"));
    to_ = day(QStringLiteral("Okres do dnia"));
    // Today and the 29 days before it make 30 days with both ends counted. Set before the signals
    // are connected, because the handler ends in Refresh(), which needs model_, and that is
    // created further down.
    from_->setDate(QDate::currentDate().addDays(-29));
    top->addWidget(from_);
    top->addWidget(to_);
    auto chosen = [this] { SetRange({from_->date(), to_->date()}); };
    connect(from_, &QDateEdit::dateChanged, this, chosen);
    connect(to_, &QDateEdit::dateChanged, this, chosen);
    auto* columns = new QToolButton(this);
    columns->setText(QStringLiteral("&Kolumny…"));
    connect(columns, &QToolButton::clicked, this, &HistoryView::ChooseColumns);
    top->addWidget(columns);
    layout_->addLayout(top);
    // `activated` comes only from a choice by the user, unlike currentIndexChanged, so the
    // setCurrentIndex() calls in SetPeriod() and SetRange() do not lead back here.
    connect(period_, &QComboBox::activated, this, [this](int index) {
        if (index < static_cast<int>(std::size(kPeriods)))
            SetPeriod(kPeriods[index]);
        else
            SetRange({from_->date(), to_->date()});
    });
    model_ = new HistoryModel(this);
    // Said after the read, not from within the table's painting.
    connect(
        model_, &HistoryModel::readFailed, this,
        [this] {
            SetReadProblem(QStringLiteral("Nie udało się odczytać części historii osoby %1 z "
                                          "serwera: wiersze bez danych nie zostały odczytane.")
                               .arg(IsolatedName(person_.name)));
        },
        Qt::QueuedConnection);
    // Starts in the state of no person and an empty list. It has to come after model_ is created,
    // since Refresh() fills the model and counts its rows.
    SetTrainings({}, QString());
}

// Zero or fewer days give the default DateRange, the one used for all trainings. `today` is passed
// in, so the same call can be repeated for another day.
void HistoryView::SetPeriod(int days, const QDate& today) {
    range_ = days > 0 ? DateRange::LastDays(days, today) : DateRange{};
    for (int i = 0; i < static_cast<int>(std::size(kPeriods)); ++i)
        if (kPeriods[i] == days) period_->setCurrentIndex(i);
    from_->hide();
    to_->hide();
    Refresh();
}

// Swaps the ends only when both are valid: the 10th to the 3rd becomes the 3rd to the 10th, while
// a range open at one end is kept as given. The list moves to index 4, the entry after the four
// fixed periods.
void HistoryView::SetRange(const DateRange& range) {
    // Days given the wrong way round are the same days.
    range_ = range.from.isValid() && range.to.isValid() && range.from > range.to
                 ? DateRange{range.to, range.from}
                 : range;
    period_->setCurrentIndex(static_cast<int>(std::size(kPeriods)));
    for (QDateEdit* edit : {from_, to_}) {
        const QSignalBlocker quiet(edit);
        edit->show();
    }
    {
        // Both fields stay silent until both are set. Otherwise, going from days 1–10 to days
        // 20–30, the first setDate() would call SetRange() with 20 and the old 10, which would be
        // swapped to 10–20 and written over the range wanted.
        const QSignalBlocker quietFrom(from_);
        const QSignalBlocker quietTo(to_);
        from_->setDate(range_.from);
        to_->setDate(range_.to);
    }
    Refresh();
}

// Switches to a list held in memory. Dropping load_ also cancels a read still waiting for the
// person shown before, which would otherwise replace this list at the next Load(). The person gets
// a name only, not an identifier.
void HistoryView::SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) {
    load_ = {};
    store_ = nullptr;
    all_ = trainings;
    person_ = Person{};
    person_.name = personName;
    readProblem_.clear();
    Refresh();
}

void HistoryView::SetSource(TrainingsSource source, const QString& personName) {
    Person person;
    person.name = personName;
    SetSource(std::move(source), person);
}

void HistoryView::SetSource(TrainingsSource source, const Person& person) {
    store_ = nullptr;
    all_.clear();
    person_ = person;
    readProblem_.clear();
    // The source is not called yet: a hidden view keeps it in load_ until it is shown or something
    // asks for its contents. Until then Refresh() shows an empty table.
    load_ = [this, source = std::move(source)] { all_ = source(); };
    if (isVisible())
        Load();
    else
        Refresh();
}

// `store` is borrowed, not owned: the delayed read, the model's pages and the sources handed to
// reports use it later, so it has to outlive them.
void HistoryView::SetStore(HostStore* store, const Person& person) {
    store_ = nullptr;
    all_.clear();
    person_ = person;
    readProblem_.clear();
    // Whether pages can be read is asked when the read runs, not when the person is set. If they
    // can, store_ is set and all_ stays empty; if not, store_ stays null and the view works from a
    // list in memory, just as after SetTrainings().
    load_ = [this, store] {
        if (store->CanReadPages(person_.id)) {
            store_ = store;
            return;
        }
        // A server away: what it gave last, and what waits to be sent.
        all_ = store->Trainings(person_.id);
        if (!store->TrainingsRead(person_.id))
            readProblem_ = QStringLiteral("Nie udało się odczytać historii osoby %1 z serwera: "
                                          "widać tylko treningi z tego stanowiska, które czekają "
                                          "na wysłanie.")
                               .arg(IsolatedName(person_.name));
    };
    if (isVisible())
        Load();
    else
        Refresh();
}

// Runs the waiting read at most once, so callers may call it freely before they need the rows. It
// is const because getters such as Count() use it, hence the cast for the refresh.
void HistoryView::Load() const {
    if (!load_) return;
    // Moved out and then reset before the call: a moved-from std::function has no specified state,
    // and Refresh() takes a set load_ to mean that nothing has been read and would show an empty
    // table.
    const std::function<void()> load = std::move(load_);
    load_ = {};
    load();
    const_cast<HistoryView*>(this)->Refresh();
}

void HistoryView::SetReadProblem(const QString& problem) {
    readProblem_ = problem;
    ShowCounts();
}

void HistoryView::AddTraining(const TrainingRecord& training) {
    // Nothing is added while the read is still to come: that read fills the list and the table as
    // a whole.
    if (load_) return;
    // Kept even when it falls outside the period, so that a longer period chosen later shows it.
    // With a store the list is not used and stays empty.
    if (!store_) all_.append(training);
    if (!range_.Contains(training)) return;
    // The table takes the row at once, while the chart has four cases: a pending reading is
    // started again, a visible chart gets the point, a hidden one has it queued in unplotted_
    // until Chart() is next called, and with no chart yet nothing is done, as it is drawn in full
    // when made.
    model_->AddTraining(training);
    // Sums being read may have been counted before it: read again, with it.
    if (chartPending_)
        DrawChart();
    else if (chart_ && isVisible())
        chart_->AddTraining(training);
    else if (chart_)
        unplotted_.append(training);
    ShowCounts();
}

// Picks the rows by the state of two members, in this order: load_ set means not read yet, so no
// rows; store_ set means pages read from the store; neither means the part of all_ within the
// range. `chart` is false when the caller has already started the drawing.
void HistoryView::Refresh(bool chart) {
    if (load_)
        model_->SetTrainings({});
    else if (store_)
        model_->SetStore(store_, person_.id, range_);
    else
        model_->SetTrainings(TrainingsIn(all_, range_));
    if (chart) DrawChart();
    ShowCounts();
}

HistoryView::~HistoryView() {
    // Its answer would come to a view no longer there.
    chartReader_.waitForDone();
}

void HistoryView::DrawChart() {
    // Every drawing takes a new number, also one from memory, which makes answers still on their
    // way out of date. If reading 4 is running when the period changes, the new one is 5 and
    // TakeChartPoints() drops the answer of 4.
    const int reading = ++chartReading_;
    chartPending_ = false;
    // A full drawing includes the queued trainings; left in the queue, they would be plotted a
    // second time.
    unplotted_.clear();
    if (!store_) {
        if (chart_)
            chart_->SetTrainings(load_ ? QList<TrainingRecord>() : TrainingsIn(all_, range_),
                                 person_.name);
        return;
    }
    DaySumReader sums = store_->ChartDaysElsewhere(person_.id, range_, LevelIndex::kCount);
    // No sums to read aside: the null points make TakeChartPoints() go through the trainings
    // itself, at once and on this thread.
    if (!sums) return TakeChartPoints(reading, nullptr);
    // A long history's sums take a while: read aside, while the page is made and
    // its table shown, the chart saying so meanwhile.
    chartPending_ = true;
    if (chart_) chart_->SetLoading(person_.name);
    // The unsent trainings are fetched here, while the captures are built, so the worker does not
    // use the view's members. It sends its result back as a queued call, which runs on the view's
    // thread. A failed count is passed as null, and the trainings are then read one by one.
    chartReader_.start([this, reading, sums = std::move(sums),
                        unsent = store_->UnsentTrainings(person_.id, range_)] {
        auto points = std::make_shared<HistoryChartPoints>();
        if (!points->CountSums(sums, unsent)) points.reset();
        QMetaObject::invokeMethod(
            this, [this, reading, points] { TakeChartPoints(reading, points.get()); },
            Qt::QueuedConnection);
    });
}

// Runs on the view's thread, called directly or from the queue. `points` may be null; otherwise
// its contents are moved into the chart, and the caller must not use them afterwards. The check
// for store_ matters because the fallback dereferences it.
void HistoryView::TakeChartPoints(int reading, HistoryChartPoints* points) {
    // A reading made for what was shown before.
    if (reading != chartReading_ || !store_) return;
    chartPending_ = false;
    // Without a chart yet, it is read again when the chart is made.
    if (!chart_) return;
    // Sums too few to draw as such, or none: each training read here.
    bool read = true;
    chart_->SetPoints(points ? std::move(*points)
                             : HistoryChartPoints::Each(*store_, person_.id, range_, read),
                      person_.name);
}

// Two steps are needed: once the worker is done, its answer is still only a queued call.
// sendPostedEvents() delivers that call now, and being limited to this object and to MetaCall
// events it does not run the rest of the event queue. Without it a picture would be taken of a
// chart still marked as loading.
void HistoryView::WaitForChart() const {
    if (!chartPending_) return;
    chartReader_.waitForDone();
    QCoreApplication::sendPostedEvents(const_cast<HistoryView*>(this), QEvent::MetaCall);
}

// Tells a person without trainings from one with none in the chosen period, which ShowCounts()
// words differently. Rows already shown settle it without asking the store; otherwise the empty
// range asks for all days, and trainings waiting to be sent count too.
bool HistoryView::HasAny() const {
    if (model_->rowCount() > 0) return true;
    if (!store_) return !all_.isEmpty();
    return store_->StoredTrainingCount(person_.id, {}) > 0 ||
           !store_->UnsentTrainings(person_.id, {}).isEmpty();
}

// Callers run Load() first, since a waiting read would leave this source empty. The store pointer,
// identifier and range are captured by value: changing the person or the period afterwards does
// not alter a source already given to a report, which may run it several times.
HistoryReport::Source HistoryView::Shown() const {
    if (!store_) return HistoryReport::FromList(TrainingsIn(all_, range_));
    return [store = store_, id = person_.id, range = range_](const HistoryReport::Visit& visit) {
        return store->ForEachTraining(id, range, visit);
    };
}

void HistoryView::ShowCounts() {
    const int shown = model_->rowCount();
    const QString name = IsolatedName(person_.name);
    if (person_.name.isEmpty())
        caption_->setText(QStringLiteral("Nie wybrano osoby."));
    else if (load_)
        caption_->setText(QStringLiteral("Treningi: %1").arg(name));
    else
        caption_->setText(QStringLiteral("Treningi: %1 (%2)").arg(name).arg(shown));
    // The person's page is where the remarks are read: the selector never shows them.
    if (!person_.note.isEmpty())
        caption_->setText(caption_->text() +
                          QStringLiteral("\nRozpoznanie / uwagi: %1").arg(person_.note));
    // With rows on screen the problem goes under the caption; when there are no trainings at all,
    // the empty page below carries it instead.
    if (!readProblem_.isEmpty() && shown > 0)
        caption_->setText(caption_->text() + QLatin1Char('\n') + readProblem_);
    // pages_ and empty_ exist only after Chart() has built them; until then the caption is all
    // there is to update.
    if (pages_) {
        const bool any = shown > 0 || HasAny();
        if (!any && !readProblem_.isEmpty())
            empty_->setText(readProblem_);
        else if (!any)
            empty_->setText(person_.name.isEmpty()
                                ? QStringLiteral("Wybierz osobę, aby zobaczyć jej treningi.")
                                : QStringLiteral("%1 nie ma jeszcze żadnego treningu. Po "
                                                 "pierwszym treningu tutaj pojawią się "
                                                 "wyniki i wykres postępów.")
                                      .arg(name));
        else
            empty_->setText(QStringLiteral("W wybranym okresie (%1) nie ma treningów. Wybierz "
                                           "dłuższy okres.")
                                .arg(range_.Text()));
        pages_->setCurrentIndex(shown == 0 ? 1 : 0);
    }
}

// Counts the rows of the chosen period, not the person's whole history, and triggers the waiting
// read even when the view is hidden.
int HistoryView::Count() const {
    Load();
    return model_->rowCount();
}

void HistoryView::showEvent(QShowEvent* event) {
    // A long history's chart sums are read aside while the page is made; the table
    // is set up while empty, its columns measured once, for the rows read.
    const bool reading = static_cast<bool>(load_);
    // Does the work of Load() in a different order: the read runs, the chart's reading starts,
    // Chart() builds the page around an empty model, and only then Refresh(false) fills the table.
    // load_ must be empty before DrawChart(), which would otherwise draw no trainings.
    if (reading) {
        const std::function<void()> load = std::move(load_);
        load_ = {};
        load();
        DrawChart();
    }
    Chart();
    if (reading) Refresh(false);
    QWidget::showEvent(event);
}

// Builds the table, the chart and the empty page on the first call and returns the chart, or null
// when its library could not be used. pages_ marks the building as done, so a missing chart is not
// tried again. Later calls first plot what was queued while the view was hidden; std::exchange
// empties the queue as it is taken, so each training is plotted once.
ProgressChart* HistoryView::Chart() const {
    if (pages_) {
        if (chart_)
            for (const TrainingRecord& training : std::exchange(unplotted_, {}))
                chart_->AddTraining(training);
        return chart_;
    }
    auto* self = const_cast<HistoryView*>(this);
    pages_ = new QStackedWidget(self);
    auto* splitter = new QSplitter(Qt::Vertical, pages_);
    table_ = new QTableView(splitter);
    table_->setModel(model_);
    table_->setAccessibleName(QStringLiteral("Treningi"));
    table_->setSortingEnabled(true);
    // Newest first, unless the user chose another order before.
    table_->sortByColumn(HistoryModel::Date, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = table_->horizontalHeader();
    // Column widths from a sample of rows, set before anything measures them: they
    // hold numbers and dates of one width, and a long history is not read for them.
    header->setResizeContentsPrecision(kWidthSampleRows);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(HistoryModel::Note, QHeaderView::Stretch);
    header->setSortIndicatorShown(true);
    header->setSectionsMovable(true);
    // The share of correct answers beside the counts it comes from.
    header->moveSection(header->visualIndex(HistoryModel::CorrectShare),
                        header->visualIndex(HistoryModel::Total) + 1);
    // Hidden before the saved state is restored, so these are only the defaults and a state saved
    // by the user overrides them.
    for (int column : kHiddenAtFirst)
        table_->setColumnHidden(column, true);
    // The order, the columns shown and their widths as the user left them last time.
    const QByteArray saved = QSettings(StoreChoice::SettingsPath(), QSettings::IniFormat)
                                 .value(kHeaderKey)
                                 .toByteArray();
    // restoreState() returns false for data it cannot use, and the defaults set above then stay.
    // ResizeToContents has to be switched off after a successful restore, or it would recompute
    // the widths just restored.
    if (!saved.isEmpty() && header->restoreState(saved)) {
        // Widths the user set stay as set; the note still takes the rest.
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionResizeMode(HistoryModel::Note, QHeaderView::Stretch);
    }
    // Connected only after the header is set up and restored, so that building the page does not
    // itself write to the settings.
    auto keep = [header] {
        QSettings settings(StoreChoice::SettingsPath(), QSettings::IniFormat);
        settings.setValue(kHeaderKey, header->saveState());
    };
    connect(header, &QHeaderView::sortIndicatorChanged, self, keep);
    connect(header, &QHeaderView::sectionMoved, self, keep);
    // A width dragged by the user: from then on the columns keep the widths given.
    connect(header, &QHeaderView::sectionResized, self, [header, keep] {
        // sectionResized also comes when the window or the contents change a width. Without this
        // test each of those would freeze the columns at their current widths and save them.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
        for (int c = 0; c < header->count(); ++c)
            if (c != HistoryModel::Note) header->setSectionResizeMode(c, QHeaderView::Interactive);
        keep();
    });
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, self, &HistoryView::ChooseColumns);
    // One line per row: measuring every row would read the whole history at first showing.
    QHeaderView* rows = table_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(table_->fontMetrics().height() + kRowPadding);
    table_->setToolTip(QStringLiteral("Dwukrotne kliknięcie otwiera trening i jego notatkę."));
    connect(table_, &QTableView::doubleClicked, self,
            [self](const QModelIndex& index) { self->OpenTraining(index.row()); });
    connect(table_, &QTableView::activated, self,
            [self](const QModelIndex& index) { self->OpenTraining(index.row()); });
    splitter->addWidget(table_);
    if (const CreateProgressChartFunction create = ChartFactory(chartProblem_)) {
        chart_ = create(splitter);
        splitter->addWidget(chart_->Widget());
    } else {
        auto* missing = new QLabel(
            QStringLiteral("Wykres postępów jest niedostępny: %1").arg(chartProblem_), splitter);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        splitter->addWidget(missing);
    }
    // Of 500 pixels gained in height, about 200 go to the table at index 0 and 300 to the chart,
    // or to the label in its place, at index 1.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    pages_->addWidget(splitter);
    empty_ = new QLabel(pages_);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    // Must be added second: ShowCounts() switches to index 1 for this label and to index 0 for the
    // table and chart.
    pages_->addWidget(empty_);
    self->layout_->addWidget(pages_, 1);
    // A reading that showEvent() has started is left to finish, and its answer fills the chart;
    // drawing again would number a new one and discard it.
    if (chartPending_ && chart_)
        chart_->SetLoading(person_.name);
    else
        self->DrawChart();
    self->ShowCounts();
    return chart_;
}

// Chart() comes first because table_ does not exist before it. The date column is not offered, so
// this menu cannot hide every column.
void HistoryView::ChooseColumns() {
    Chart();
    QMenu menu(this);
    for (int c = 0; c < HistoryModel::ColumnCount; ++c) {
        if (c == HistoryModel::Date) continue;
        QAction* a = menu.addAction(HistoryModel::Title(c));
        a->setCheckable(true);
        // Set before the signal is connected, so that filling in the menu does not hide columns or
        // write settings.
        a->setChecked(!table_->isColumnHidden(c));
        connect(a, &QAction::toggled, table_, [this, c](bool on) {
            table_->setColumnHidden(c, !on);
            QSettings(StoreChoice::SettingsPath(), QSettings::IniFormat)
                .setValue(kHeaderKey, table_->horizontalHeader()->saveState());
        });
    }
    menu.exec(QCursor::pos());
}

// `row` is a row of the model; one for which the model has no training gives null and nothing
// opens.
void HistoryView::OpenTraining(int row) {
    Load();
    Chart();
    const TrainingRecord* shown = model_->Training(row);
    if (!shown) return;
    // A copy, because exec() runs an event loop in which the model may be refilled and the pointer
    // would no longer hold.
    const TrainingRecord training = *shown;
    TrainingSheet sheet(training, person_.name, this);
    // Points at a dialog on the stack, so it is valid only while exec() runs and is cleared right
    // after.
    sheet_ = &sheet;
    const int answer = sheet.exec();
    sheet_ = nullptr;
    if (answer != QDialog::Accepted || sheet.Note() == training.note) return;
    // Keeps the list in memory in step with the table; otherwise the next change of period would
    // bring the old note back. With a store the list is empty and the loop does nothing. The
    // edited note is passed on through noteEdited().
    for (TrainingRecord& t : all_)
        if (t.id == training.id) t.note = sheet.Note();
    model_->SetNote(row, sheet.Note());
    emit noteEdited(training.id, sheet.Note());
}

// The order matters: the trainings are read, the chart is made, and then its pending sums are
// awaited. Returns false when there is no chart or the picture could not be written.
bool HistoryView::ExportChart(const QString& path) const {
    Load();
    const ProgressChart* chart = Chart();
    WaitForChart();
    return chart && chart->ExportPng(path);
}

// Builds the page first, as the text is only filled in when the chart library is looked up.
const QString& HistoryView::ChartProblem() const {
    Chart();
    return chartProblem_;
}

bool HistoryView::ExportTable(const QString& path, CsvFormat format) const {
    Load();
    // QSaveFile writes to a temporary file and replaces the target only on commit(). A failed read
    // or write returns before that, and a file already at `path` stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    HistoryCsv csv(file, format, person_);
    bool written = true;
    // After the first failed row nothing more is written, though the source still goes through the
    // remaining trainings. The rows follow the source's order, not the sorting chosen in the
    // table.
    const bool read = Shown()([&](const TrainingRecord& t) { written = written && csv.Write(t); });
    return read && written && file.commit();
}

// The chart function ignores the points it is given, because the view's chart, once awaited,
// already shows the same person and period. The report keeps the picture but also the source, so
// with a store the store must outlive the report.
HistoryReport HistoryView::Report() const {
    Load();
    const ProgressChart* chart = Chart();
    WaitForChart();
    const ClinicDetails clinic = ClinicDetails::Saved();
    return HistoryReport(
        {person_, range_, clinic.clinic, clinic.therapist, QDateTime::currentDateTime()}, Shown(),
        [chart](const HistoryChartPoints&) {
            return chart ? chart->Image(kReportChartSize) : QImage();
        });
}

// Works without a view: the clinic and therapist in `heading` are replaced by the saved ones,
// while person, range and printing time stay the caller's. The chart is made without a parent,
// filled, turned into a picture and deleted. Without the chart library the picture is null and the
// report has no chart.
HistoryReport HistoryView::ReportOf(HistoryReport::Heading heading, HistoryReport::Source source) {
    const ClinicDetails clinic = ClinicDetails::Saved();
    heading.clinic = clinic.clinic;
    heading.therapist = clinic.therapist;
    const QString name = heading.person.name;
    return HistoryReport(heading, std::move(source), [name](const HistoryChartPoints& points) {
        QString problem;
        const CreateProgressChartFunction create = ChartFactory(problem);
        if (!create) return QImage();
        // Only its picture goes into the report: no view is made around it.
        const std::unique_ptr<ProgressChart> chart(create(nullptr));
        chart->SetPoints(points, name);
        return chart->Image(kReportChartSize);
    });
}

// simplified() trims the name and reduces inner runs of spaces to one, which becomes an
// underscore; other characters except letters, digits and hyphens are dropped. So " Ab  Cd/Ef "
// gives "Ab_CdEf", and with kind "Raport" the file is "Raport_Ab_CdEf_" followed by the day as
// yyyy-MM-dd and the extension.
QString HistoryView::FileName(const QString& kind, const QString& person, const QString& extension,
                              const QDate& day) {
    QString name;
    for (const QChar c : person.simplified()) {
        if (c == QLatin1Char(' '))
            name += QLatin1Char('_');
        else if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            name += c;
    }
    // Reached when no character of the name was kept, for instance for an empty name or one of
    // punctuation alone.
    if (name.isEmpty()) name = QStringLiteral("osoba");
    return QStringLiteral("%1_%2_%3.%4").arg(kind, name, day.toString(Qt::ISODate), extension);
}

// The home folder stands in when the system reports no documents folder or the one reported does
// not exist. Only the path is built: nothing is created, and an existing file of that name is not
// looked for.
QString HistoryView::DocumentPath(const QString& fileName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    // A name with a slash would lead out of the folder.
    QString safe = fileName;
    safe.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(folder).filePath(safe);
}

void HistoryView::AskReport() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Raport (PDF)"),
        DocumentPath(FileName(QStringLiteral("Raport"), person_.name, QStringLiteral("pdf"))),
        QStringLiteral("Dokument PDF (*.pdf)"));
    // An empty path means the dialog was cancelled. The report is made only after this, so
    // cancelling costs no reading of the history.
    if (path.isEmpty()) return;
    QString error;
    if (!Report().WritePdf(path, &error))
        QMessageBox::warning(this, QStringLiteral("Raport (PDF)"), error);
    else
        emit saved(path);
}

void HistoryView::AskPrint() {
    QString problem;
    // Looked up anew on each call, unlike the chart's function, so a failure here is not
    // remembered.
    const auto ask =
        reinterpret_cast<AskPrinterFunction>(ChartLibraryFunction(kAskPrinter, problem));
    if (!ask) {
        QMessageBox::warning(this, QStringLiteral("Drukowanie raportu"),
                             QStringLiteral("Drukowanie jest niedostępne: %1").arg(problem));
        return;
    }
    // The returned device is owned here and lives until the painting is done. A null one ends the
    // call without a message, and the report is not built.
    const std::unique_ptr<QPagedPaintDevice> printer(
        ask(this, QStringLiteral("Raport postępów: %1").arg(IsolatedName(person_.name))));
    if (printer) Report().Paint(*printer);
}
