// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/HistoryView.h"

#include "host/history/HistoryReport.h"
#include "host/history/ProgressChart.h"
#include "host/history/TrainingSheet.h"
#include "host/records/PersonName.h"
#include "host/store/ClinicDetails.h"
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
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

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
    QLibrary library(QDir(QString::fromStdString(ProgramFolder()))
                         .filePath(QString::fromLatin1(kProgressChartLibrary)));
    const QFunctionPointer function = library.resolve(name);
    if (!function) problem = library.errorString();
    return function;
}

CreateProgressChartFunction ChartFactory(QString& problem) {
    static QString why;
    static const auto create = reinterpret_cast<CreateProgressChartFunction>(
        ChartLibraryFunction(kCreateProgressChart, why));
    problem = why;
    return create;
}

// The sort proxy greys the rows of short or aborted trainings, as the chart marks them.
class HistorySort : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // By the records themselves: a long history sorts without a value made per comparison.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const auto& trainings = static_cast<const HistoryModel*>(sourceModel())->Trainings();
        const TrainingRecord& a = trainings[left.row()];
        const TrainingRecord& b = trainings[right.row()];
        switch (left.column()) {
        case HistoryModel::Date:
            return a.startTime < b.startTime;
        case HistoryModel::Note:
            return a.note < b.note;
        default:
            return QSortFilterProxyModel::lessThan(left, right);
        }
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole) {
            const auto* model = static_cast<const HistoryModel*>(sourceModel());
            const int row = mapToSource(index).row();
            if (row >= 0 && row < model->Trainings().size() &&
                model->Trainings()[row].ShortOrAborted())
                return QColor(0x70, 0x70, 0x70);
        }
        return QSortFilterProxyModel::data(index, role);
    }
};

} // namespace

HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    caption_ = new QLabel(this);
    top->addWidget(caption_, 1);
    auto* periodLabel = new QLabel(QStringLiteral("Ok&res:"), this);
    period_ = new QComboBox(this);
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
    connect(period_, &QComboBox::activated, this, [this](int index) {
        if (index < static_cast<int>(std::size(kPeriods)))
            SetPeriod(kPeriods[index]);
        else
            SetRange({from_->date(), to_->date()});
    });
    model_ = new HistoryModel(this);
    SetTrainings({}, QString());
}

void HistoryView::SetPeriod(int days, const QDate& today) {
    range_ = days > 0 ? DateRange::LastDays(days, today) : DateRange{};
    for (int i = 0; i < static_cast<int>(std::size(kPeriods)); ++i)
        if (kPeriods[i] == days) period_->setCurrentIndex(i);
    from_->hide();
    to_->hide();
    Refresh();
}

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
        const QSignalBlocker quietFrom(from_);
        const QSignalBlocker quietTo(to_);
        from_->setDate(range_.from);
        to_->setDate(range_.to);
    }
    Refresh();
}

void HistoryView::SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) {
    source_ = {};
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
    source_ = std::move(source);
    all_.clear();
    person_ = person;
    readProblem_.clear();
    if (isVisible())
        Load();
    else
        Refresh();
}

void HistoryView::Load() const {
    if (!source_) return;
    const TrainingsSource source = std::move(source_);
    source_ = {};
    all_ = source();
    const_cast<HistoryView*>(this)->Refresh();
}

void HistoryView::SetReadProblem(const QString& problem) {
    readProblem_ = problem;
    ShowCounts(false);
}

void HistoryView::AddTraining(const TrainingRecord& training) {
    if (source_) return;
    all_.append(training);
    if (!range_.Contains(training)) return;
    model_->AddTraining(training);
    if (chart_) chart_->AddTraining(training);
    ShowCounts(false);
}

void HistoryView::Refresh() {
    model_->SetTrainings(source_ ? QList<TrainingRecord>() : TrainingsIn(all_, range_));
    ShowCounts();
}

void HistoryView::ShowCounts(bool chart) {
    const QList<TrainingRecord>& shown = model_->Trainings();
    if (chart_ && chart) chart_->SetTrainings(shown, person_.name);
    const QString name = IsolatedName(person_.name);
    if (person_.name.isEmpty())
        caption_->setText(QStringLiteral("Nie wybrano osoby."));
    else if (source_)
        caption_->setText(QStringLiteral("Treningi: %1").arg(name));
    else
        caption_->setText(QStringLiteral("Treningi: %1 (%2)").arg(name).arg(shown.size()));
    // The person's page is where the remarks are read: the selector never shows them.
    if (!person_.note.isEmpty())
        caption_->setText(caption_->text() +
                          QStringLiteral("\nRozpoznanie / uwagi: %1").arg(person_.note));
    if (!readProblem_.isEmpty() && !shown.isEmpty())
        caption_->setText(caption_->text() + QLatin1Char('\n') + readProblem_);
    if (pages_) {
        if (all_.isEmpty() && !readProblem_.isEmpty())
            empty_->setText(readProblem_);
        else if (all_.isEmpty())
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
        pages_->setCurrentIndex(shown.isEmpty() ? 1 : 0);
    }
}

const QList<TrainingRecord>& HistoryView::Trainings() const {
    Load();
    return model_->Trainings();
}

void HistoryView::showEvent(QShowEvent* event) {
    // The table is set up while empty: its columns are measured once, for the rows read.
    Chart();
    Load();
    QWidget::showEvent(event);
}

ProgressChart* HistoryView::Chart() const {
    if (pages_) return chart_;
    auto* self = const_cast<HistoryView*>(this);
    pages_ = new QStackedWidget(self);
    auto* splitter = new QSplitter(Qt::Vertical, pages_);
    sorted_ = new HistorySort(splitter);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(Qt::UserRole);
    table_ = new QTableView(splitter);
    table_->setModel(sorted_);
    table_->setAccessibleName(QStringLiteral("Treningi"));
    table_->setSortingEnabled(true);
    // Newest first, unless the user chose another order before.
    table_->sortByColumn(HistoryModel::Date, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(HistoryModel::Note, QHeaderView::Stretch);
    header->setSortIndicatorShown(true);
    header->setSectionsMovable(true);
    // The share of correct answers beside the counts it comes from.
    header->moveSection(header->visualIndex(HistoryModel::CorrectShare),
                        header->visualIndex(HistoryModel::Total) + 1);
    for (int column : kHiddenAtFirst)
        table_->setColumnHidden(column, true);
    // The order, the columns shown and their widths as the user left them last time.
    const QByteArray saved = QSettings(StoreChoice::SettingsPath(), QSettings::IniFormat)
                                 .value(kHeaderKey)
                                 .toByteArray();
    if (!saved.isEmpty() && header->restoreState(saved)) {
        // Widths the user set stay as set; the note still takes the rest.
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionResizeMode(HistoryModel::Note, QHeaderView::Stretch);
    }
    auto keep = [header] {
        QSettings settings(StoreChoice::SettingsPath(), QSettings::IniFormat);
        settings.setValue(kHeaderKey, header->saveState());
    };
    connect(header, &QHeaderView::sortIndicatorChanged, self, keep);
    connect(header, &QHeaderView::sectionMoved, self, keep);
    // A width dragged by the user: from then on the columns keep the widths given.
    connect(header, &QHeaderView::sectionResized, self, [header, keep] {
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
    // Column widths from a sample of rows: they hold numbers and dates of one width.
    header->setResizeContentsPrecision(kWidthSampleRows);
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
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    pages_->addWidget(splitter);
    empty_ = new QLabel(pages_);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(empty_);
    self->layout_->addWidget(pages_, 1);
    self->ShowCounts();
    return chart_;
}

void HistoryView::ChooseColumns() {
    Chart();
    QMenu menu(this);
    for (int c = 0; c < HistoryModel::ColumnCount; ++c) {
        if (c == HistoryModel::Date) continue;
        QAction* a = menu.addAction(HistoryModel::Title(c));
        a->setCheckable(true);
        a->setChecked(!table_->isColumnHidden(c));
        connect(a, &QAction::toggled, table_, [this, c](bool on) {
            table_->setColumnHidden(c, !on);
            QSettings(StoreChoice::SettingsPath(), QSettings::IniFormat)
                .setValue(kHeaderKey, table_->horizontalHeader()->saveState());
        });
    }
    menu.exec(QCursor::pos());
}

void HistoryView::OpenTraining(int row) {
    Load();
    Chart();
    const int source = sorted_->mapToSource(sorted_->index(row, 0)).row();
    if (source < 0 || source >= model_->Trainings().size()) return;
    const TrainingRecord training = model_->Trainings()[source];
    TrainingSheet sheet(training, person_.name, this);
    sheet_ = &sheet;
    const int answer = sheet.exec();
    sheet_ = nullptr;
    if (answer != QDialog::Accepted || sheet.Note() == training.note) return;
    for (TrainingRecord& t : all_)
        if (t.id == training.id) t.note = sheet.Note();
    model_->SetNote(source, sheet.Note());
    emit noteEdited(training.id, sheet.Note());
}

bool HistoryView::ExportChart(const QString& path) const {
    Load();
    const ProgressChart* chart = Chart();
    return chart && chart->ExportPng(path);
}

const QString& HistoryView::ChartProblem() const {
    Chart();
    return chartProblem_;
}

bool HistoryView::ExportTable(const QString& path, CsvFormat format) const {
    Load();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    HistoryCsv csv(file, format, person_);
    for (const TrainingRecord& t : model_->Trainings())
        if (!csv.Write(t)) return false;
    return file.commit();
}

HistoryReport HistoryView::Report() const {
    Load();
    const ProgressChart* chart = Chart();
    const ClinicDetails clinic = ClinicDetails::Saved();
    return HistoryReport(
        {person_, range_, clinic.clinic, clinic.therapist, QDateTime::currentDateTime()},
        HistoryReport::FromList(model_->Trainings()), [this, chart](const HistoryChartPoints&) {
            return chart ? chart->Image(kReportChartSize) : QImage();
        });
}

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

QString HistoryView::FileName(const QString& kind, const QString& person, const QString& extension,
                              const QDate& day) {
    QString name;
    for (const QChar c : person.simplified()) {
        if (c == QLatin1Char(' '))
            name += QLatin1Char('_');
        else if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            name += c;
    }
    if (name.isEmpty()) name = QStringLiteral("osoba");
    return QStringLiteral("%1_%2_%3.%4").arg(kind, name, day.toString(Qt::ISODate), extension);
}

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
    if (path.isEmpty()) return;
    QString error;
    if (!Report().WritePdf(path, &error))
        QMessageBox::warning(this, QStringLiteral("Raport (PDF)"), error);
    else
        emit saved(path);
}

void HistoryView::AskPrint() {
    QString problem;
    const auto ask =
        reinterpret_cast<AskPrinterFunction>(ChartLibraryFunction(kAskPrinter, problem));
    if (!ask) {
        QMessageBox::warning(this, QStringLiteral("Drukowanie raportu"),
                             QStringLiteral("Drukowanie jest niedostępne: %1").arg(problem));
        return;
    }
    const std::unique_ptr<QPagedPaintDevice> printer(
        ask(this, QStringLiteral("Raport postępów: %1").arg(IsolatedName(person_.name))));
    if (printer) Report().Paint(*printer);
}
