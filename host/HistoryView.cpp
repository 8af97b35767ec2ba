/*
 * Shows one person's trainings as a caption, a sortable table and a progress chart, and writes the
 * table and the chart out as files. The model holds the trainings from the start, while the table
 * and the chart are built on the first show, chart export or question about the chart's problem.
 * Trainings set before that wait in the model and reach the chart when it is made; those set later
 * go to both.
 */
#include "host/HistoryView.h"

#include "host/HistoryModel.h"
#include "host/ProgressChart.h"
#include "platform/files/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    layout_->addWidget(caption_);
    model_ = new HistoryModel(this);
    SetTrainings({}, QString());
}

void HistoryView::SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) {
    personName_ = personName;
    model_->SetTrainings(trainings);
    // Before the first Chart() call there is nothing to update here: Chart() hands over the
    // model's trainings and the name when it makes the chart.
    if (chart_) chart_->SetTrainings(trainings, personName);
    if (personName.isEmpty())
        caption_->setText(QStringLiteral("Nie wybrano osoby."));
    else
        caption_->setText(
            QStringLiteral("Treningi: %1 (%2)").arg(personName).arg(trainings.size()));
}

const QList<TrainingRecord>& HistoryView::Trainings() const {
    return model_->Trainings();
}

void HistoryView::showEvent(QShowEvent* event) {
    Chart();
    QWidget::showEvent(event);
}

namespace {

// Loaded once and never unloaded: the charts made from it live as long as their views.
CreateProgressChartFunction ChartFactory(QString& problem) {
    // Declared before create, whose initialiser writes to it. That initialiser runs once, so a
    // failed load is not tried again and later calls get the same null and the same text.
    static QString why;
    static const CreateProgressChartFunction create = [] {
        QLibrary library(QDir(QString::fromStdString(ProgramFolder()))
                             .filePath(QString::fromLatin1(kProgressChartLibrary)));
        auto function =
            reinterpret_cast<CreateProgressChartFunction>(library.resolve(kCreateProgressChart));
        if (!function) why = library.errorString();
        return function;
    }();
    problem = why;
    return create;
}

} // namespace

ProgressChart* HistoryView::Chart() const {
    // splitter_ tells whether the parts were built; chart_ cannot, as it stays null when the
    // library did not load.
    if (splitter_) return chart_;
    auto* self = const_cast<HistoryView*>(this);
    splitter_ = new QSplitter(Qt::Vertical, self);
    // Sorting happens in this proxy, so the model keeps the received order that ExportTable
    // writes.
    auto* sorted = new QSortFilterProxyModel(splitter_);
    sorted->setSourceModel(model_);
    sorted->setSortRole(Qt::UserRole);
    auto* table = new QTableView(splitter_);
    table->setModel(sorted);
    table->setSortingEnabled(true);
    table->sortByColumn(HistoryModel::Date, Qt::AscendingOrder);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    splitter_->addWidget(table);
    if (const CreateProgressChartFunction create = ChartFactory(chartProblem_)) {
        chart_ = create(splitter_);
        chart_->SetTrainings(model_->Trainings(), personName_);
        splitter_->addWidget(chart_->Widget());
    } else {
        auto* missing = new QLabel(
            QStringLiteral("Wykres postępów jest niedostępny: %1").arg(chartProblem_), splitter_);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        splitter_->addWidget(missing);
    }
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 3);
    self->layout_->addWidget(splitter_, 1);
    return chart_;
}

bool HistoryView::ExportChart(const QString& path) const {
    const ProgressChart* chart = Chart();
    return chart && chart->ExportPng(path);
}

const QString& HistoryView::ChartProblem() const {
    Chart();
    return chartProblem_;
}

bool HistoryView::ExportTable(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A failed write makes commit() return false, and a file already at the path then stays as it
    // was.
    file.write(HistoryCsv(model_->Trainings()));
    return file.commit();
}
