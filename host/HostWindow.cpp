/*
 * Builds the widgets once in the constructor; the setters afterwards only change what they show.
 * Module texts arrive through SetScriptInfo as fixed-size character fields, result records through
 * AddResults, and the two host values leave with startRequested. The module's panel is only
 * borrowed: EmbedPanel moves it into the scroll area and ReleasePanel returns it to its former
 * parent, which has to happen before this window is destroyed.
 */
#include "host/HostWindow.h"

#include "host/ResultFormat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>
#include <cstring>

namespace {

// A field filled to its last byte has no terminator; the std::string copy adds the one that
// c_str() passes on. `size` must be the sizeof of the array itself, not of a pointer to it.
QString InfoText(const char* field, std::size_t size) {
    // The record's texts need not be terminated; never read past the field.
    return RecordText(std::string(field, strnlen(field, size)).c_str());
}

QSpinBox* HostValueBox(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // A new QSpinBox accepts 0 to 99 and clamps what setValue() gets: without this a host value of
    // -5 would turn into 0.
    box->setRange(INT_MIN, INT_MAX);
    return box;
}

} // namespace

HostWindow::HostWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Tivorn host"));
    auto* layout = new QVBoxLayout(this);

    auto* about = new QGroupBox(QStringLiteral("Module"), this);
    auto* aboutLayout = new QFormLayout(about);
    kind_ = new QLabel(about);
    title_ = new QLabel(about);
    id_ = new QLabel(about);
    aboutLayout->addRow(QStringLiteral("Exercise kind:"), kind_);
    aboutLayout->addRow(QStringLiteral("Title:"), title_);
    aboutLayout->addRow(QStringLiteral("Identifier:"), id_);
    layout->addWidget(about);

    auto* settings = new QGroupBox(QStringLiteral("Settings"), this);
    auto* settingsOuter = new QVBoxLayout(settings);
    scroll_ = new QScrollArea(settings);
    scroll_->setWidgetResizable(true);
    settingsFrame_ = new QWidget(scroll_);
    settingsLayout_ = new QVBoxLayout(settingsFrame_);
    noPanel_ = new QLabel(QStringLiteral("The module offers no settings panel."), settingsFrame_);
    settingsLayout_->addWidget(noPanel_);
    scroll_->setWidget(settingsFrame_);
    settingsOuter->addWidget(scroll_);
    layout->addWidget(settings, 3);

    auto* startRow = new QHBoxLayout;
    param1_ = HostValueBox(this);
    param2_ = HostValueBox(this);
    start_ = new QPushButton(QStringLiteral("Start training"), this);
    startRow->addWidget(new QLabel(QStringLiteral("Host value 1:"), this));
    startRow->addWidget(param1_);
    startRow->addWidget(new QLabel(QStringLiteral("Host value 2:"), this));
    startRow->addWidget(param2_);
    startRow->addStretch();
    startRow->addWidget(start_);
    layout->addLayout(startRow);
    // The boxes are read at the click, so edits made after SetHostValues count.
    connect(start_, &QPushButton::clicked, this,
            [this] { emit startRequested(param1_->value(), param2_->value()); });

    status_ = new QLabel(this);
    layout->addWidget(status_);

    results_ = new QTreeWidget(this);
    results_->setColumnCount(2);
    results_->setHeaderLabels({QStringLiteral("Result field"), QStringLiteral("Value")});
    results_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(results_, 2);

    resize(760, 860);
}

HostWindow::~HostWindow() {
    // Runs before the QWidget destructor, which deletes child widgets and would take a still
    // embedded panel with them.
    ReleasePanel();
}

void HostWindow::SetScriptInfo(const SCRIPT_INIT& info) {
    kind_->setText(InfoText(info.Kind, sizeof info.Kind));
    title_->setText(InfoText(info.Title, sizeof info.Title));
    id_->setText(InfoText(info.Id, sizeof info.Id));
    setWindowTitle(QStringLiteral("Tivorn host — %1").arg(title_->text()));
}

void HostWindow::EmbedPanel(QWidget* panel) {
    // Done before the parent is read below: when the same panel is embedded twice, panelHome_
    // would otherwise become settingsFrame_. With a null panel this call is all that happens.
    ReleasePanel();
    if (panel == nullptr) return;
    panel_ = panel;
    panelHome_ = panel->parentWidget();
    noPanel_->hide();
    panel->setParent(settingsFrame_);
    // The module lays its controls out at fixed positions: keep the panel's own size.
    panel->setMinimumSize(panel->size());
    settingsLayout_->addWidget(panel, 0, Qt::AlignLeft | Qt::AlignTop);
    // setParent() hides the widget it moves, so it has to be shown again.
    panel->show();
    // Room for the whole panel where the screen allows it; scrolling beyond that.
    const int margins = settingsLayout_->contentsMargins().top() +
                        settingsLayout_->contentsMargins().bottom() + 2 * scroll_->frameWidth();
    // With 20 pixels of margins and frame, a panel 400 high asks for 420; one 600 high is held to
    // 520 and scrolls.
    scroll_->setMinimumHeight(qMin(panel->height() + margins, 520));
}

void HostWindow::ReleasePanel() {
    // Both pointers are QPointers: a panel already destroyed reads as null and is skipped, and a
    // vanished home leaves the panel without a parent.
    if (panel_) {
        settingsLayout_->removeWidget(panel_);
        panel_->setParent(panelHome_);
    }
    panel_ = nullptr;
    panelHome_ = nullptr;
    noPanel_->show();
}

void HostWindow::SetHostValues(int first, int second) {
    param1_->setValue(first);
    param2_->setValue(second);
}

void HostWindow::SetStatus(const QString& text) {
    status_->setText(text);
}

void HostWindow::SetStartEnabled(bool enabled) {
    start_->setEnabled(enabled);
}

void HostWindow::AddResults(const TRN_RESULTS& results) {
    auto* item = new QTreeWidgetItem(results_);
    // The item joined the tree in its constructor, so the count includes it and the first record
    // is "Training 1".
    item->setText(0, QStringLiteral("Training %1").arg(results_->topLevelItemCount()));
    item->setText(1, QStringLiteral("host values %1, %2 — %3 tasks, score %4")
                         .arg(results.HostParam1)
                         .arg(results.HostParam2)
                         .arg(results.Total)
                         .arg(static_cast<double>(results.Score)));
    for (const ResultField& field : DecodeResults(results))
        new QTreeWidgetItem(item, {field.name, field.text});
    // Collapsing comes first, so that only the newest record ends up open.
    results_->collapseAll();
    item->setExpanded(true);
    results_->scrollToItem(item);
}

int HostWindow::ResultCount() const {
    return results_->topLevelItemCount();
}
