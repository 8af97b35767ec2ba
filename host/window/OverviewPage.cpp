// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/OverviewPage.h"

#include "host/window/OverviewModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRefreshMs = 60000;

} // namespace

// Rows pass from model_ through sorted_ to table_. Sorting and filtering happen only in the proxy,
// so model_ keeps the full list in the order the source gave.
OverviewPage::OverviewPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Szukaj:"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("overviewFilter"));
    filter_->setAccessibleName(QStringLiteral("Szukaj osoby"));
    // The buddy makes the label's Alt+S shortcut move the focus to the search field.
    label->setBuddy(filter_);
    summary_ = new QLabel(this);
    top->addWidget(label);
    top->addWidget(filter_, 1);
    top->addWidget(summary_);
    layout->addLayout(top);
    model_ = new OverviewModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    // Only sorting uses the model's separate sort values; the filter keeps its default role and
    // matches the name as displayed.
    sorted_->setSortRole(Qt::UserRole);
    sorted_->setFilterKeyColumn(OverviewModel::Name);
    sorted_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("overviewTable"));
    table_->setAccessibleName(QStringLiteral("Pacjenci"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    // Sets the first order and the header's sort arrow; later clicks on a header change both.
    table_->sortByColumn(OverviewModel::Name, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    // Sized from a sample of the rows: a region's thousands would each be measured.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setResizeContentsPrecision(200);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    // The typed text is matched literally anywhere in the name, so "." or "*" is no pattern. An
    // empty field shows everyone.
    connect(filter_, &QLineEdit::textChanged, sorted_,
            &QSortFilterProxyModel::setFilterFixedString);
    // The index comes from the view and so belongs to the proxy. It must be read through sorted_,
    // since the same row number in model_ can be another person.
    auto open = [this](const QModelIndex& index) {
        if (index.isValid())
            emit personOpened(sorted_->data(index, OverviewModel::kIdRole).toLongLong());
    };
    connect(table_, &QTableView::doubleClicked, this, open);
    connect(table_, &QTableView::activated, this, open);
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 works only while the focus is on this page or a widget inside it.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, &OverviewPage::Refresh);
    timer_ = new QTimer(this);
    // Only the interval is set here; showEvent starts the timer.
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &OverviewPage::Refresh);
}

// A hidden page need not read now, because showEvent refreshes it anyway.
void OverviewPage::SetSource(std::function<QList<OverviewRow>()> source) {
    source_ = std::move(source);
    if (isVisible()) Refresh();
}

void OverviewPage::Refresh() {
    // One date serves both the model and the count below, so midnight passing in between cannot
    // make them differ.
    const QDate today = QDate::currentDate();
    model_->SetRows(source_ ? source_() : QList<OverviewRow>(), today);
    // Counts people, not flags: a row with three flags adds 1. The filter does not affect either
    // number.
    int flagged = 0;
    for (const OverviewRow& row : model_->Rows())
        flagged += OverviewModel::FlagText(row, today).isEmpty() ? 0 : 1;
    summary_->setText(QStringLiteral("Osób: %1, wymaga uwagi: %2 (F5 odświeża)")
                          .arg(model_->Rows().size())
                          .arg(flagged));
}

// The rows may have aged while the page was hidden, so they are read at once; the next timed read
// follows a full interval later.
void OverviewPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
    timer_->start();
}

// Ends the timed reads of the source while nobody sees the table.
void OverviewPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}
