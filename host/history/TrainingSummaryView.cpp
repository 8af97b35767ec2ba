// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/TrainingSummaryView.h"

#include "host/history/WrappedRichLabel.h"

#include "host/records/ResultFormat.h"
#include "host/records/SettingsWords.h"
#include "host/records/TrainingSummary.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Turns a training into two side-by-side rich text tables, results and settings, with a list of
// the record's decoded fields folded away under a button. Table() builds the HTML that
// SetTraining() puts into the labels made by Column(). The view switches between two states:
// SetTraining() fills and shows the parts, while Clear() leaves just a sentence.
QString Table(const QString& title, const QList<ResultField>& lines) {
    QString html = QStringLiteral("<b>%1</b><table cellspacing='0' cellpadding='1'>")
                       .arg(title.toHtmlEscaped());
    // Names and texts are escaped, so a value such as "<5" is shown as written instead of being
    // read as a tag.
    for (const ResultField& line : lines)
        html += QStringLiteral("<tr><td style='padding-right:10px'>%1:</td><td>%2</td></tr>")
                    .arg(line.name.toHtmlEscaped(), line.text.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

QLabel* Column(QWidget* parent) {
    auto* label = new WrappedRichLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TrainingSummaryView::TrainingSummaryView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QHBoxLayout;
    results_ = Column(this);
    settings_ = Column(this);
    columns->addWidget(results_, 1);
    columns->addWidget(settings_, 1);
    layout->addLayout(columns);
    details_ = new QToolButton(this);
    details_->setText(QStringLiteral("Szczegóły techniczne"));
    details_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    details_->setCheckable(true);
    details_->setArrowType(Qt::RightArrow);
    details_->setAutoRaise(true);
    layout->addWidget(details_, 0, Qt::AlignLeft);
    raw_ = new QTreeWidget(this);
    raw_->setColumnCount(2);
    raw_->setAccessibleName(QStringLiteral("Szczegóły techniczne"));
    raw_->setHeaderLabels({QStringLiteral("Pole rekordu"), QStringLiteral("Wartość")});
    raw_->setRootIsDecorated(false);
    raw_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    raw_->setMinimumHeight(120);
    raw_->hide();
    layout->addWidget(raw_, 1);
    // Takes up the spare height while the list is hidden, keeping the tables at the top.
    layout->addStretch();
    // Tied to the checked state, not to clicks, so setChecked(false) in Clear() folds the list as
    // well.
    connect(details_, &QToolButton::toggled, this, [this](bool open) {
        details_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        raw_->setVisible(open);
    });
    Clear(QString());
}

void TrainingSummaryView::SetTraining(const TrainingRecord& training) {
    results_->setText(Table(QStringLiteral("Wyniki"), SummarizeTraining(training)));
    settings_->setText(
        Table(QStringLiteral("Ustawienia treningu"), DescribeSettings(training.props)));
    settings_->show();
    raw_->clear();
    // Each item appends itself to raw_, which owns it; raw_->clear() deletes the previous
    // training's items.
    for (const ResultField& field : DecodeTraining(training))
        new QTreeWidgetItem(raw_, {field.name, field.text});
    // Only the button is brought back: a list left open stays open for the next training.
    details_->show();
}

void TrainingSummaryView::Clear(const QString& sentence) {
    results_->setText(sentence.toHtmlEscaped());
    settings_->clear();
    settings_->hide();
    raw_->clear();
    // Must go through the button, since hiding raw_ alone would leave the arrow pointing down.
    details_->setChecked(false);
    details_->hide();
}
