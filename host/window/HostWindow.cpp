// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/HostWindow.h"

#include "host/material/MaterialPage.h"

#include "host/history/HistoryView.h"
#include "host/history/TrainingSummaryView.h"
#include "host/records/PersonName.h"
#include "host/records/ResultFormat.h"
#include "host/store/WorkstationName.h"
#include "host/window/ClinicDialog.h"
#include "host/window/KeyHelp.h"
#include "host/window/OverviewPage.h"
#include "host/window/PersonDialog.h"
#include "host/window/PlanPage.h"
#include "host/window/SavedNotice.h"
#include "host/window/ServerIndicator.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>
#include <cstring>

namespace {

// strnlen counts up to the first zero byte, or the whole field when it holds none, and the
// std::string copy adds the terminator that c_str() needs. The copy lives until the end of the
// full expression, so the pointer stays good for the whole RecordText call.
QString InfoText(const char* field, std::size_t size) {
    // The record's texts need not be terminated; never read past the field.
    return RecordText(std::string(field, strnlen(field, size)).c_str());
}

// Room the results keep below the settings, at the least.
constexpr int kResultsMinHeight = 60;
// Height the results get beyond that when the screen has room.
constexpr int kResultsRoom = 240;
// The width the window takes when the screen has room for it.
constexpr int kWideWidth = 1180;

// ReleasePanel picks between these two texts for noPanel_, the label that takes the panel's place
// in the settings frame.
const QString kNoPanel = QStringLiteral("Moduł nie ma panelu ustawień.");
const QString kPanelInForm =
    QStringLiteral("Ustawienia są otwarte w osobnym oknie „Formularz ustawień”.");

// More people than this are searched by typing rather than picked from the list alone.
constexpr int kSearchablePeople = 8;

// A screen reader announces the window as a window, not as a pane of one.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object) {
    // Qt passes the class name from the meta-object, so this literal must match the class exactly;
    // renaming the class or moving it into a namespace would quietly end the special treatment.
    // The isWidgetType check is what makes the static_cast valid.
    if (className == QLatin1String("HostWindow") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // A null answer lets Qt go on looking for an interface elsewhere, which is what happens for
    // objects of other classes.
    return nullptr;
}

} // namespace

// Builds the window from top to bottom: menus, person row, server and problem lines, tab pages,
// saved notice. The widget pointers have no initial values in the class, so no method that uses
// one may run before the line that creates it.
HostWindow::HostWindow(QWidget* parent) : QWidget(parent) {
    // The initialiser of a function-local static runs once per process, so a second HostWindow
    // does not install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setWindowTitle(QStringLiteral("Tivorn"));
    auto* layout = new QVBoxLayout(this);
    // The menu commands reach history_ and other members through `this` only when they are
    // triggered, so the menus can be built before those members are set.
    BuildMenus(layout);

    auto* personRow = new QHBoxLayout;
    people_ = new QComboBox(this);
    people_->setMinimumContentsLength(24);
    // The width follows the 24 characters set above and not the longest label, so a long name
    // cannot widen the window.
    people_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* personLabel = new QLabel(QStringLiteral("Oso&ba:"), this);
    personLabel->setBuddy(people_);
    auto* addPerson = new QPushButton(QStringLiteral("Dod&aj…"), this);
    personRow->addWidget(personLabel);
    personRow->addWidget(people_);
    personRow->addWidget(addPerson);
    personRow->addStretch();
    about_ = new QLabel(this);
    personRow->addWidget(about_);
    layout->addLayout(personRow);
    connect(addPerson, &QPushButton::clicked, this, &HostWindow::AddPerson);
    // QComboBox emits activated only for a choice made by the user. The setCurrentIndex call in
    // SetPeople therefore does not come back as personChosen.
    connect(people_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < peopleList_.size()) emit personChosen(peopleList_[index].id);
    });

    indicator_ = new ServerIndicator(this);
    layout->addWidget(indicator_);
    connect(indicator_, &ServerIndicator::reconnectRequested, this,
            &HostWindow::reconnectRequested);
    storeProblem_ = new QLabel(this);
    storeProblem_->setWordWrap(true);
    storeProblem_->setStyleSheet(QStringLiteral("color: #a00000;"));
    storeProblem_->hide();
    layout->addWidget(storeProblem_);
    resultsFileProblem_ = new QLabel(this);
    resultsFileProblem_->setWordWrap(true);
    resultsFileProblem_->setStyleSheet(QStringLiteral("color: #a00000;"));
    resultsFileProblem_->hide();
    layout->addWidget(resultsFileProblem_);

    pages_ = new QTabWidget(this);
    auto* training = new QWidget(pages_);
    auto* trainingLayout = new QVBoxLayout(training);
    scroll_ = new QScrollArea(training);
    // The frame follows the viewport's size but is not squeezed below its minimum. With a
    // fixed-size panel inside, a smaller viewport gets scroll bars instead of a crushed panel.
    scroll_->setWidgetResizable(true);
    settingsFrame_ = new QWidget(scroll_);
    // The exercise's own panel goes in here: its controls are the module's.
    settingsFrame_->setAccessibleName(QStringLiteral("Ustawienia ćwiczenia"));
    settingsLayout_ = new QVBoxLayout(settingsFrame_);
    settingsLayout_->setContentsMargins(0, 0, 0, 0);
    noPanel_ = new QLabel(kNoPanel, settingsFrame_);
    settingsLayout_->addWidget(noPanel_);
    scroll_->setWidget(settingsFrame_);
    // Stretch 0 here and stretch 1 for the summary below: spare height goes to the results while
    // the settings keep the size that EmbedPanel or FitInto gives them.
    trainingLayout->addWidget(scroll_, 0, Qt::AlignLeft);

    auto* startRow = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("&Start treningu"), training);
    start_->setDefault(true);
    form_ = new QPushButton(QStringLiteral("&Formularz ustawień…"), training);
    status_ = new QLabel(training);
    status_->setWordWrap(true);
    startRow->addWidget(status_, 1);
    startRow->addWidget(form_);
    startRow->addWidget(start_);
    trainingLayout->addLayout(startRow);
    // The two values are read at the click, so a change made through SetHostValues counts from the
    // next start on.
    connect(start_, &QPushButton::clicked, this,
            [this] { emit startRequested(hostParam1_, hostParam2_); });
    connect(form_, &QPushButton::clicked, this, &HostWindow::settingsFormRequested);

    auto* resultsRow = new QHBoxLayout;
    auto* resultsLabel = new QLabel(QStringLiteral("&Wyniki:"), training);
    runResults_ = new QComboBox(training);
    runResults_->setObjectName(QStringLiteral("runResults"));
    runResults_->setMinimumContentsLength(28);
    resultsLabel->setBuddy(runResults_);
    resultsRow->addWidget(resultsLabel);
    resultsRow->addWidget(runResults_);
    resultsRow->addStretch();
    trainingLayout->addLayout(resultsRow);
    // Each item holds its place among the results received.
    connect(runResults_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the box has no current item, and there is then no item data to look
        // up.
        if (index < 0) return;
        // Row and place differ as soon as a result is filtered out: with three results of which
        // the second belongs to someone else, row 1 carries the value 2. received_ is only
        // appended to, so a stored place stays valid.
        summary_->SetTraining(received_[runResults_->itemData(index).toInt()].training);
    });
    auto* summaryScroll = new QScrollArea(training);
    summaryScroll->setWidgetResizable(true);
    summaryScroll->setFrameShape(QFrame::NoFrame);
    summary_ = new TrainingSummaryView(summaryScroll);
    summaryScroll->setWidget(summary_);
    summaryScroll->setMinimumHeight(kResultsMinHeight);
    trainingLayout->addWidget(summaryScroll, 1);
    // The order of the addTab calls matters: ShowHistoryPage relies on the training page being 0
    // and the history page 1.
    pages_->addTab(training, QStringLiteral("&Trening"));

    history_ = new HistoryView(pages_);
    pages_->addTab(history_, QStringLiteral("Histor&ia"));
    plan_ = new PlanPage(pages_);
    pages_->addTab(plan_, QStringLiteral("P&lan"));
    overview_ = new OverviewPage(pages_);
    pages_->addTab(overview_, QStringLiteral("Pacjenci"));
    material_ = new MaterialPage(pages_);
    pages_->addTab(material_, QStringLiteral("&Materiał"));
    layout->addWidget(pages_, 1);
    saved_ = new SavedNotice(this);
    layout->addWidget(saved_);
    // Files saved from within the history view are announced in the same notice that ExportChart,
    // ExportTable and ShowSaved use.
    connect(history_, &HistoryView::saved, saved_, &SavedNotice::Show);
    // Comes last because it touches the person actions, both combo boxes and the summary. It sets
    // the starting state: nobody selected, the edit and remove actions off, and the hint text in
    // place of results.
    SetPeople({}, 0);
}

HostWindow::~HostWindow() {
    // An embedded panel is a child of settingsFrame_ and would be deleted with it. Handing it back
    // first leaves it to its former parent.
    ReleasePanel();
}

// Each command runs a lambda that either calls a method here or emits a signal. Only the actions
// that are switched on and off later are kept in members: editPerson_ and removePerson_ for
// SetPeople, settingsForm_ for SetStartEnabled.
void HostWindow::BuildMenus(QVBoxLayout* layout) {
    auto* bar = new QMenuBar(this);
    auto add = [this](QMenu* menu, const QString& text, auto slot, QKeySequence keys = {}) {
        QAction* a = menu->addAction(text, this, slot);
        // An empty key sequence, the default, leaves the action without a shortcut.
        a->setShortcut(keys);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&Plik"));
    add(
        file, QStringLiteral("&Raport (PDF)…"), [this] { history_->AskReport(); },
        QKeySequence(Qt::CTRL | Qt::Key_R));
    add(
        file, QStringLiteral("&Eksport tabeli (CSV)…"), [this] { ExportTable(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    add(file, QStringLiteral("Eksport &wykresu (PNG)…"), [this] { ExportChart(); });
    add(
        file, QStringLiteral("&Drukuj…"), [this] { history_->AskPrint(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    add(file, QStringLiteral("&Kopia zapasowa…"), [this] { emit backupRequested(); });
    add(file, QStringLiteral("&Przywróć z kopii…"), [this] { emit restoreRequested(); });
    file->addSeparator();
    add(
        file, QStringLiteral("&Zakończ"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* person = bar->addMenu(QStringLiteral("&Osoba"));
    add(
        person, QStringLiteral("&Dodaj osobę…"), [this] { AddPerson(); },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    editPerson_ = add(person, QStringLiteral("Dane &osoby…"), [this] { EditPerson(); });
    removePerson_ = add(person, QStringLiteral("&Usuń osobę…"), [this] { RemovePerson(); });
    person->addSeparator();
    add(person, QStringLiteral("&Skrót dla pacjenta…"),
        [this] { emit patientShortcutRequested(); });
    QMenu* settings = bar->addMenu(QStringLiteral("&Ustawienia"));
    settingsForm_ = add(settings, QStringLiteral("&Formularz ustawień…"),
                        [this] { emit settingsFormRequested(); });
    add(settings, QStringLiteral("Dane &gabinetu…"), [this] { ClinicDialog::Ask(this); });
    add(settings, QStringLiteral("&Nazwa stanowiska…"), [this] { EditWorkstationName(); });
    // What only the clinic's IT person needs.
    QMenu* advanced = settings->addMenu(QStringLiteral("&Zaawansowane"));
    add(advanced, QStringLiteral("&Baza danych…"), [this] { emit storeChoiceRequested(); });
    add(advanced, QStringLiteral("&Wartości startowe ćwiczenia…"), [this] { EditHostValues(); });
    add(advanced, QStringLiteral("&Połącz ponownie"), [this] { emit reconnectRequested(); });
    QMenu* history = bar->addMenu(QStringLiteral("&Historia"));
    add(history, QStringLiteral("Pokaż &historię"), [this] { ShowHistoryPage(true); });
    add(
        history, QStringLiteral("&Odśwież"), [this] { emit historyRefreshRequested(); },
        QKeySequence(Qt::Key_F5));
    QMenu* help = bar->addMenu(QStringLiteral("Pomo&c"));
    add(
        help, QStringLiteral("&Podręcznik"), [this] { emit manualRequested(); },
        QKeySequence(Qt::Key_F1));
    add(help, QStringLiteral("&Klawisze…"), [this] { ShowKeys(); });
    add(help, QStringLiteral("&O programie…"), [this] { emit aboutRequested(); });
    // A plain QWidget has no place of its own for a menu bar; the layout keeps it above its rows
    // and counts its height in the window's size.
    layout->setMenuBar(bar);
}

// The sizeof arguments give InfoText its limit, which holds only as long as these record fields
// are arrays and not pointers.
void HostWindow::SetScriptInfo(const SCRIPT_INIT& info) {
    const QString kind = InfoText(info.Kind, sizeof info.Kind);
    const QString title = InfoText(info.Title, sizeof info.Title);
    const QString id = InfoText(info.Id, sizeof info.Id);
    // One name for the program everywhere (menu entry, window, report, manual): Tivorn;
    // the module's own title and identifier are the IT person's, in O programie.
    about_->setText(QStringLiteral("Ćwiczenie: %1").arg(kind));
    // The two-argument arg fills both places in one pass, so a %2 inside the title itself is not
    // replaced by the identifier.
    about_->setToolTip(QStringLiteral("%1 (%2)").arg(title, id));
    setWindowTitle(QStringLiteral("Tivorn — %1").arg(kind));
}

// The previous panel is given back first, so the frame holds one panel at most; a null panel
// leaves just the hint. This also covers embedding the same panel twice: it is back with its own
// parent before panelHome_ is read, so settingsFrame_ is not remembered as its home.
void HostWindow::EmbedPanel(QWidget* panel) {
    ReleasePanel();
    if (panel == nullptr) return;
    panel_ = panel;
    // Has to be read before setParent below replaces it.
    panelHome_ = panel->parentWidget();
    noPanel_->hide();
    panel->setParent(settingsFrame_);
    // The module lays its controls out at fixed positions: keep the panel's own size.
    panel->setFixedSize(panel->size());
    settingsLayout_->addWidget(panel, 0, Qt::AlignLeft | Qt::AlignTop);
    // Changing the parent hides a widget, so it must be shown again explicitly.
    panel->show();
    // The scroll area draws its frame on both sides, so a 400 × 300 panel with a frame width of 1
    // needs 402 × 302. Equal minimum and maximum pin that size, and no scroll bars are needed
    // until FitInto loosens it.
    const int frame = 2 * scroll_->frameWidth();
    scroll_->setMinimumSize(panel->width() + frame, panel->height() + frame);
    scroll_->setMaximumSize(panel->width() + frame, panel->height() + frame);
}

// May be called with no panel embedded, and more than once. panel_ is a QPointer, so if the panel
// has been destroyed meanwhile the reparenting is skipped, while the hint and the size limits are
// still reset.
void HostWindow::ReleasePanel(bool elsewhere) {
    if (panel_) {
        settingsLayout_->removeWidget(panel_);
        // panelHome_ is a QPointer too: if the former parent is gone, or there was none, the panel
        // ends up without a parent. Either way this window no longer owns it, and it is hidden by
        // the change.
        panel_->setParent(panelHome_);
    }
    panel_ = nullptr;
    panelHome_ = nullptr;
    noPanel_->setText(elsewhere ? kPanelInForm : kNoPanel);
    noPanel_->show();
    // Undoes the pinned size from EmbedPanel or FitInto; otherwise the hint would sit in an area
    // as large as the last panel.
    scroll_->setMinimumSize(0, 0);
    scroll_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HostWindow::FitToScreen() {
    if (const QScreen* screen = this->screen()) FitInto(screen->availableGeometry());
}

// Works in three steps: shrink the settings area if the whole panel does not fit, size the window,
// then place it if it has not been shown yet. It can be called again for another room, since the
// limits are first put back to the full panel.
void HostWindow::FitInto(const QRect& room) {
    // The title bar and frame of the window manager come on top of the window's own size.
    const QSize margins(16, 40);
    // For a room of 1280 × 1024 this leaves 1264 × 984 for the window itself.
    const int maxWidth = room.width() - margins.width();
    const int maxHeight = room.height() - margins.height();
    // The limits start from the whole panel so that the size measured next is that of the unshrunk
    // window, even if an earlier call had reduced them.
    if (panel_) {
        const int frame = 2 * scroll_->frameWidth();
        const QSize full(panel_->width() + frame, panel_->height() + frame);
        scroll_->setMinimumSize(full);
        scroll_->setMaximumSize(full);
        // Where the screen is smaller than the window with the whole panel, the settings scroll.
        const QSize need = FreshMinimumSize();
        const int scrollbar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QSize fits = full;
        // Only the excess is taken off the settings area. With a full height of 700, a needed
        // height of 900 and 728 available, 172 are too many and 528 remain; it does not go below
        // 120, nor the width below 200.
        if (need.height() > maxHeight)
            fits.setHeight(std::max(120, full.height() - (need.height() - maxHeight)));
        if (need.width() > maxWidth)
            fits.setWidth(std::max(200, full.width() - (need.width() - maxWidth)));
        if (fits != full) {
            // Room for the scroll bars that now appear.
            scroll_->setMaximumSize(full + QSize(scrollbar, scrollbar));
            // The lower minimum lets the layout shrink the area to what fits; the maximum set
            // above lets it grow to the full panel plus scroll bars.
            scroll_->setMinimumSize(fits);
        }
    }
    // Measured again because the limits may just have changed. With the 1264 × 984 from above, a
    // least size of 900 × 640 and a size hint no wider than 1180, the window becomes 1180 × 880.
    const QSize least = FreshMinimumSize();
    // Wide enough for the history's table and the summary's two columns where the screen allows.
    resize(std::min(std::max({least.width(), sizeHint().width(), kWideWidth}), maxWidth),
           std::min(least.height() + kResultsRoom, maxHeight));
    // Placed by us, in the room's middle: a window manager left to place it may put it
    // below a panel of its own, with the status line off the screen.
    if (!isVisible() && !steppedAside_) {
        // Continuing that example, the outer size is 1196 × 920, so the window is moved 42 to the
        // right and 52 down from the room's corner. The max with 0 keeps the top left corner
        // inside the room when the window is larger than it.
        const QSize outer = size() + margins;
        move(room.left() + std::max(0, (room.width() - outer.width()) / 2),
             room.top() + std::max(0, (room.height() - outer.height()) / 2));
    }
}

// updateGeometry makes the layout holding a widget drop its cached sizes, so it is called for
// scroll_ and each parent on the way up to this window. Stopping earlier would leave an old
// minimum cached in a layout further up.
QSize HostWindow::FreshMinimumSize() {
    // The layouts learn of their widgets' new limits with the next event loop; the
    // sizes are wanted now, before the window is shown.
    for (QWidget* w = scroll_; w != nullptr && w != this; w = w->parentWidget())
        w->updateGeometry();
    return minimumSizeHint();
}

void HostWindow::SetHostValues(int first, int second) {
    hostParam1_ = first;
    hostParam2_ = second;
}

void HostWindow::EditWorkstationName() {
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, QStringLiteral("Nazwa stanowiska"),
        QStringLiteral("Nazwa tego komputera przy każdym treningu (np. „Gabinet 2” albo „Dom”):"),
        QLineEdit::Normal, WorkstationName::Current(), &ok);
    QString error;
    // `ok` separates Cancel from an empty text that was confirmed; only a confirmed text is passed
    // to Save, and a refusal is shown with the reason it filled in.
    if (ok && !WorkstationName::Save(name, error))
        QMessageBox::warning(this, QStringLiteral("Nazwa stanowiska"), error);
}

void HostWindow::EditHostValues() {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Wartości startowe ćwiczenia"));
    auto* layout = new QFormLayout(&dialog);
    auto* about = new QLabel(QStringLiteral("Dwie liczby, które program przekazuje ćwiczeniu przy "
                                            "każdym starcie treningu. Zmieniaj je tylko na prośbę "
                                            "autora ćwiczenia; zwykle obie są równe 0."),
                             &dialog);
    about->setWordWrap(true);
    layout->addRow(about);
    auto box = [&](int value) {
        auto* b = new QSpinBox(&dialog);
        // The range comes before the value: a spin box starts with 0 to 99 and would clamp, say,
        // 500 to 99. The full int range lets every value that the members can hold be entered.
        b->setRange(INT_MIN, INT_MAX);
        b->setValue(value);
        return b;
    };
    QSpinBox* first = box(hostParam1_);
    QSpinBox* second = box(hostParam2_);
    first->setAccessibleName(QStringLiteral("Pierwsza wartość startowa"));
    second->setAccessibleName(QStringLiteral("Druga wartość startowa"));
    layout->addRow(QStringLiteral("&Pierwsza:"), first);
    layout->addRow(QStringLiteral("&Druga:"), second);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The spin boxes belong to the dialog, which lives until the end of this method, so they can
    // still be read here. Cancelling leaves both values as they were.
    if (dialog.exec() == QDialog::Accepted) SetHostValues(first->value(), second->value());
}

void HostWindow::ShowKeys() {
    KeyHelp dialog(this);
    dialog.exec();
}

void HostWindow::SetStatus(const QString& text) {
    status_->setText(text);
}

// Switches the start button, both ways to the settings form and the choice of person together, so
// that none of these can be used while starting is off.
void HostWindow::SetStartEnabled(bool enabled) {
    start_->setEnabled(enabled);
    form_->setEnabled(enabled);
    settingsForm_->setEnabled(enabled);
    people_->setEnabled(enabled);
}

// The flag is set only when the window was visible, so ComeBack does not bring up a window that
// was never shown. While it is set, FitInto also leaves the position alone, although the window is
// hidden.
void HostWindow::StepAside() {
    if (!isVisible()) return;
    steppedAside_ = true;
    hide();
    // Hiding keeps the backing store; only giving up the native window frees it.
    destroy();
}

// Does nothing unless StepAside took the window away. show() creates the native window again after
// destroy().
void HostWindow::ComeBack() {
    if (!steppedAside_) return;
    steppedAside_ = false;
    show();
    activateWindow();
    // Active already at its first paint: the focus handed over after the window is
    // mapped would otherwise paint the whole window again in its active colours.
    QApplication::setActiveWindow(this);
}

void HostWindow::AddResults(const TrainingRecord& training, qint64 personId) {
    // The number is taken from the size before appending, so the first result is 1. It counts
    // across all people, so one person's list may read 1, 3, 4.
    received_.append({training, personId, static_cast<int>(received_.size()) + 1});
    ShowRunResults();
}

// Returns 0 when nobody is selected, the same value that marks a result stored for nobody.
qint64 HostWindow::CurrentPersonId() const {
    const int index = people_->currentIndex();
    return index >= 0 && index < peopleList_.size() ? peopleList_[index].id : 0;
}

// Rebuilds the list for the selected person and shows the newest result. Called when a result
// arrives and when the people or the selection are set.
void HostWindow::ShowRunResults() {
    const qint64 person = CurrentPersonId();
    // clear(), the first addItem and setCurrentIndex all change the current index. With the
    // signals blocked, the summary is not redrawn for each step but set once at the end.
    const QSignalBlocker quiet(runResults_);
    runResults_->clear();
    const Received* last = nullptr;
    for (qsizetype i = 0; i < received_.size(); ++i) {
        const Received& r = received_[i];
        // Results stored for nobody are listed whoever is selected. With nobody selected, `person`
        // is 0 and only those remain.
        if (r.personId != person && r.personId != 0) continue;
        const QDateTime start = r.training.StartDateTime();
        runResults_->addItem(start.isValid() ? QStringLiteral("Trening %1 (godz. %2)")
                                                   .arg(r.number)
                                                   .arg(start.toString(QStringLiteral("HH:mm")))
                                             : QStringLiteral("Trening %1").arg(r.number),
                             static_cast<int>(i));
        // Results are appended as they arrive, so the last match is the latest one. The pointer
        // stays valid because received_ does not change in this method.
        last = &r;
    }
    runResults_->setEnabled(last != nullptr);
    if (last == nullptr) {
        summary_->Clear(QStringLiteral("Po treningu tutaj pojawią się wyniki."));
        return;
    }
    // The blocked signal does not reach the handler that fills the summary, hence the direct call
    // that follows.
    runResults_->setCurrentIndex(runResults_->count() - 1);
    summary_->SetTraining(last->training);
}

QString HostWindow::PersonTaken(const Person& person, qint64 self) const {
    return PersonConflict(peopleList_, person, self);
}

// The rows of the box and peopleList_ must keep the same order and length: personChosen,
// CurrentPersonId, EditPerson and RemovePerson all use the row as an index into the list.
void HostWindow::SetPeople(const QList<Person>& people, qint64 current) {
    peopleList_ = people;
    people_->clear();
    // A long list is searched by typing any part of a name or an identifier.
    const bool searchable = people.size() > kSearchablePeople;
    // Switched only on a change, when the list grows from 8 to 9 people or shrinks back. The
    // completer and line edit set up below exist only while the box is editable.
    if (people_->isEditable() != searchable) {
        people_->setEditable(searchable);
        if (searchable) {
            // Without this, typed text confirmed with Enter could be added as a row that has no
            // person behind it, and the rows would no longer match peopleList_.
            people_->setInsertPolicy(QComboBox::NoInsert);
            people_->completer()->setFilterMode(Qt::MatchContains);
            people_->completer()->setCompletionMode(QCompleter::PopupCompletion);
            people_->lineEdit()->setPlaceholderText(QStringLiteral("wpisz, aby wyszukać"));
        }
    }
    int selected = -1;
    for (int i = 0; i < people.size(); ++i) {
        // Name and identifier only: the patient may be the one reading the list.
        people_->addItem(people[i].Label());
        if (people[i].id == current) selected = i;
    }
    // Needed for -1 as well: adding the first item to an empty box selects it, which would show a
    // person nobody chose.
    people_->setCurrentIndex(selected);
    if (selected < 0) people_->setPlaceholderText(QStringLiteral("nikt nie wybrany"));
    editPerson_->setEnabled(selected >= 0);
    removePerson_->setEnabled(selected >= 0);
    // The selection may have changed, and the results listed depend on it.
    ShowRunResults();
}

void HostWindow::SetStoreProblem(const QString& problem) {
    storeProblem_->setText(problem);
    storeProblem_->setVisible(!problem.isEmpty());
}

void HostWindow::SetResultsFileProblem(const QString& problem) {
    resultsFileProblem_->setText(problem);
    resultsFileProblem_->setVisible(!problem.isEmpty());
}

void HostWindow::SetHistory(const QList<TrainingRecord>& trainings, const QString& personName) {
    history_->SetTrainings(trainings, personName);
}

// The numbers are the tab positions from the constructor, so a page added before the history there
// has to be reflected here.
void HostWindow::ShowHistoryPage(bool history) {
    pages_->setCurrentIndex(history ? 1 : 0);
}

void HostWindow::ShowPage(QWidget* page) {
    pages_->setCurrentWidget(page);
}

void HostWindow::ShowMaterialPage() {
    pages_->setCurrentWidget(material_);
}

// `person` is written only when the dialog is accepted. The 0 handed to PersonTaken means that the
// entry is not yet one of the people listed.
bool HostWindow::AskNewPerson(Person& person) {
    PersonDialog dialog(
        QStringLiteral("Nowa osoba"), Person{}, QStringLiteral("&Dodaj"),
        [this](const Person& p) { return PersonTaken(p, 0); }, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    person = dialog.Result();
    return true;
}

void HostWindow::AddPerson() {
    Person person;
    if (AskNewPerson(person)) emit personAddRequested(person);
}

void HostWindow::EditPerson() {
    const int index = people_->currentIndex();
    if (index < 0 || index >= peopleList_.size()) return;
    // A copy, since the dialog runs its own event loop and a SetPeople call during it would
    // replace the list.
    const Person person = peopleList_[index];
    Person shown = person;
    shown.name = ControlsReplaced(person.name);
    PersonDialog dialog(
        QStringLiteral("Dane osoby"), shown, QStringLiteral("&Zmień"),
        [this, id = person.id](const Person& p) { return PersonTaken(p, id); }, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const Person changed = dialog.Result();
    // Compared with the stored person and not with the cleaned-up one shown, so a name that comes
    // back with its control characters replaced counts as a change. Without any difference no
    // update is requested.
    if (changed.name == person.name && changed.note == person.note &&
        changed.identifier == person.identifier && changed.birthDate == person.birthDate)
        return;
    emit personUpdateRequested(changed);
}

void HostWindow::RemovePerson() {
    const int index = people_->currentIndex();
    if (index < 0 || index >= peopleList_.size()) return;
    // Copied for the same reason as in EditPerson: the question runs an event loop before the id
    // is used.
    const Person person = peopleList_[index];
    QMessageBox ask(QMessageBox::Warning, QStringLiteral("Usunięcie osoby"),
                    QStringLiteral("Usunąć osobę „%1” wraz z jej ustawieniami i wszystkimi "
                                   "treningami? Tego nie można cofnąć.")
                        .arg(IsolatedName(person.name)),
                    QMessageBox::NoButton, this);
    QPushButton* remove = ask.addButton(QStringLiteral("&Usuń"), QMessageBox::DestructiveRole);
    // Cancel is the default, so pressing Enter at once does not delete anything.
    ask.setDefaultButton(ask.addButton(QStringLiteral("&Anuluj"), QMessageBox::RejectRole));
    ask.exec();
    // The request goes out only if the remove button itself was clicked; any other way of closing
    // the question leaves the person in place.
    if (ask.clickedButton() == remove) emit personRemoveRequested(person.id);
}

void HostWindow::ShowSaved(const QString& path) {
    saved_->Show(path);
}

void HostWindow::ExportChart() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Eksport wykresu"),
        HistoryView::DocumentPath(HistoryView::FileName(
            QStringLiteral("Wykres"), history_->PersonName(), QStringLiteral("png"))),
        QStringLiteral("Obraz PNG (*.png)"));
    // The path is empty when the file dialog was cancelled, which needs no message.
    if (path.isEmpty()) return;
    if (history_->ExportChart(path)) return saved_->Show(path);
    // An empty ChartProblem means that the chart was there and the file could not be written;
    // otherwise its text says why there is no chart.
    QMessageBox::warning(
        this, QStringLiteral("Eksport wykresu"),
        history_->ChartProblem().isEmpty()
            ? QStringLiteral("Nie można zapisać pliku %1.").arg(path)
            : QStringLiteral("Wykres postępów jest niedostępny: %1").arg(history_->ChartProblem()));
}

// Goes the same way as ExportChart, with the form set by SetCsvFormat; a failure here has a single
// message, about the file.
void HostWindow::ExportTable() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Eksport tabeli"),
        HistoryView::DocumentPath(HistoryView::FileName(
            QStringLiteral("Treningi"), history_->PersonName(), QStringLiteral("csv"))),
        QStringLiteral("Plik CSV (*.csv)"));
    if (path.isEmpty()) return;
    if (history_->ExportTable(path, csvFormat_)) return saved_->Show(path);
    QMessageBox::warning(this, QStringLiteral("Eksport tabeli"),
                         QStringLiteral("Nie można zapisać pliku %1.").arg(path));
}
