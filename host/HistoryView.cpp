#include "host/HistoryView.h"

#include "host/HistoryChart.h"
#include "host/HistoryModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    layout->addWidget(caption_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    model_ = new HistoryModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(Qt::UserRole);
    table_ = new QTableView(splitter);
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(HistoryModel::Date, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    splitter_ = splitter;
    splitter->addWidget(table_);
    layout->addWidget(splitter, 1);
    SetTrainings({}, QString());
}

void HistoryView::SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName) {
    personName_ = personName;
    model_->SetTrainings(trainings);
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

HistoryChart* HistoryView::Chart() const {
    if (!chart_) {
        chart_ = new HistoryChart(splitter_);
        splitter_->addWidget(chart_);
        splitter_->setStretchFactor(0, 2);
        splitter_->setStretchFactor(1, 3);
        chart_->SetTrainings(model_->Trainings(), personName_);
    }
    return chart_;
}

bool HistoryView::ExportChart(const QString& path) const {
    return Chart()->ExportPng(path);
}

bool HistoryView::ExportTable(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(HistoryCsv(model_->Trainings()));
    return file.commit();
}
