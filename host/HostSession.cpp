/*
 * Runs one exercise module inside the host window and keeps the results of the person who trains.
 * Open initialises the module, puts its panel into the window, connects the window's signals and
 * then opens the store and picks a person. RunTraining stays inside the module's showExerForm, and
 * result records come back through the static ReceiveResults to the current session. The panel's
 * settings follow the chosen person: they are saved before a switch and at closing, and restored
 * after a switch. Close undoes everything in a fixed order, with the unloading last.
 */
#include "host/HostSession.h"

#include "host/ControlLookup.h"
#include "host/HistoryView.h"
#include "host/HostWindow.h"
#include "host/ModuleFiles.h"
#include "host/PanelSettings.h"
#include "host/ResultFormat.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/TPanel.h"
#include "settings/TTivornPanelForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>

// The module gets a plain function pointer with no room for an object, so the session that
// receives results is found here. The one built last gets them.
HostSession* HostSession::current_ = nullptr;

namespace {

// Long enough for the exercise window to be laid out before it is captured.
constexpr int kScreenshotDelayMs = 800;
// Who trains when nobody was chosen and nobody can be asked.
const char* const kDefaultPerson = "Gość";

// Runs an action once, when the watched widget is shown.
class WhenShown : public QObject {
public:
    // A null widget is allowed: the action then never runs. If the widget is not shown while this
    // object lives, the action is dropped with it.
    WhenShown(QWidget* watched, std::function<void()> action) : action_(std::move(action)) {
        if (watched != nullptr) watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && action_) {
            // The filter goes and action_ is emptied before the action is called, so a second
            // Show, even one caused by the action itself, cannot run it again.
            watched->removeEventFilter(this);
            std::exchange(action_, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

// The options are copied, but the module is held by reference and must outlive the session.
HostSession::HostSession(const HostOptions& options, ModuleLibrary& module,
                         TApplication* application, TScreen* screen)
    : options_(options), module_(module), application_(application), screen_(screen) {
    current_ = this;
}

HostSession::~HostSession() {
    // Does little after an earlier Close(): initialised_ is false by then, so settings are not
    // saved again and the module is not finalised twice.
    Close();
    if (current_ == this) current_ = nullptr;
}

bool HostSession::Open(QString& error) {
    const ModuleExports& e = module_.Exports();
    window_ = std::make_unique<HostWindow>();
    SCRIPT_INIT info{};
    e.getScriptInfo(&info);
    window_->SetScriptInfo(info);
    window_->SetHostValues(options_.hostParam1, options_.hostParam2);

    // Set before the call so that Close(), on a failed initialisation, still finalises the module.
    // The error message is built before Close() because that unloads the module.
    initialised_ = true;
    if (e.initializeScriptForms(application_, screen_) != 0) {
        error = InitFailureMessage(QString::fromStdString(module_.Path()), info,
                                   QString::fromStdString(ProgramFolder()));
        Close();
        return false;
    }
    panel_ = e.getPanelAddress();
    if (panel_) window_->EmbedPanel(panel_);
    e.setCallbackFunction(&HostSession::ReceiveResults);
    connect(window_.get(), &HostWindow::startRequested, this,
            [this](int first, int second) { RunTraining(first, second); });
    connect(window_.get(), &HostWindow::settingsFormRequested, this,
            [this] { ShowSettingsForm(); });
    // The window sends only an id, so the person is read afresh from the store; an id no longer
    // there changes nothing.
    connect(window_.get(), &HostWindow::personChosen, this, [this](qint64 id) {
        for (const Person& p : store_.People())
            if (p.id == id) Choose(p);
    });
    connect(window_.get(), &HostWindow::personAddRequested, this, &HostSession::AddPerson);
    connect(window_.get(), &HostWindow::personUpdateRequested, this, &HostSession::UpdatePerson);
    connect(window_.get(), &HostWindow::personRemoveRequested, this, &HostSession::RemovePerson);
    window_->SetStatus(QStringLiteral("Moduł gotowy."));
    // The store comes after the panel, since choosing a person may write that person's settings
    // into it. A store that does not open does not make Open() fail: trainings can still run.
    OpenStore();
    ChooseStartPerson();
    return true;
}

void HostSession::ShowWindow() {
    window_->FitToScreen();
    window_->show();
    // Lets the window be laid out and painted before it is captured.
    QApplication::processEvents();
    if (!person_ && Interactive()) AskForPerson();
    SaveScreenshot(window_.get(), QStringLiteral("host.png"));
    if (options_.screenshotDir.isEmpty()) return;
    SaveScreenshot(window_->Panel(), QStringLiteral("settings.png"));
    // The history page must really be shown: its table and chart are made at their first show, and
    // processEvents() gives them time to draw.
    window_->ShowHistoryPage(true);
    QApplication::processEvents();
    SaveScreenshot(window_->History(), QStringLiteral("history.png"));
    window_->ShowHistoryPage(false);
    QApplication::processEvents();
    SaveSettingsFormScreenshot();
}

void HostSession::OpenStore() {
    const QString path = options_.dataFile.isEmpty() ? HostStore::DefaultPath() : options_.dataFile;
    if (!store_.Open(path)) {
        Warn(QStringLiteral("results are not stored: %1").arg(store_.Problem()));
        window_->SetStoreProblem(store_.Problem());
    }
}

// Tries a person named in the options, then the one chosen last, then the default person when
// nobody can be asked. Otherwise only the list is filled, and ShowWindow() asks for a name later.
void HostSession::ChooseStartPerson() {
    if (!store_.Available()) return;
    if (!options_.person.isEmpty()) {
        ChoosePerson(options_.person);
    } else if (const std::optional<Person> last = store_.LastPerson()) {
        Choose(*last);
    } else if (!Interactive()) {
        EnsurePerson();
    } else {
        RefreshPeople();
    }
}

// Finds the person or adds one with an empty note. False means the person could be neither found
// nor added.
bool HostSession::ChoosePerson(const QString& name) {
    std::optional<Person> person = store_.FindPerson(name);
    if (!person) person = store_.AddPerson(name, QString(), nullptr);
    if (!person) return false;
    Choose(*person);
    return true;
}

void HostSession::AskForPerson() {
    if (!store_.Available()) return;
    QString name;
    QString note;
    window_->SetStatus(QStringLiteral("Kto ćwiczy? Dodaj osobę, aby zapisywać jej wyniki."));
    if (window_->AskNewPerson(name, note)) AddPerson(name, note);
}

void HostSession::Choose(const Person& person, bool restore) {
    // Choosing the same person again must not reload the stored settings over changes made in the
    // panel since.
    if (person_ && person_->id == person.id) return;
    // Must come before person_ changes: going from A to B, the panel still holds A's settings
    // here, and after the assignment they would be stored as B's.
    SaveSettings();
    person_ = person;
    store_.MarkChosen(person.id);
    const QString settings = store_.Settings(person.id);
    // A person without stored settings starts with whatever the panel shows now. With restore
    // false the panel is left alone even when there are stored settings.
    if (restore && !settings.isEmpty() && panel_) {
        const QStringList skipped = PanelSettings::Restore(panel_, settings);
        for (const QString& s : skipped)
            Warn(QStringLiteral("setting skipped: %1").arg(s));
        window_->SetStatus(skipped.isEmpty()
                               ? QStringLiteral("Ustawienia osoby %1 przywrócone.").arg(person.name)
                               : QStringLiteral("Ustawienia osoby %1 przywrócone; pominięto: %2")
                                     .arg(person.name, skipped.join(QStringLiteral("; "))));
    } else {
        window_->SetStatus(QStringLiteral("Ćwiczy: %1.").arg(person.name));
    }
    RefreshPeople();
    RefreshHistory();
}

bool HostSession::EnsurePerson(bool restore) {
    if (person_) return true;
    if (!store_.Available()) return false;
    const QString name = QString::fromUtf8(kDefaultPerson);
    std::optional<Person> person = store_.FindPerson(name);
    if (!person) person = store_.AddPerson(name, QString(), nullptr);
    if (!person) return false;
    Choose(*person, restore);
    return true;
}

// Without a chosen person, a panel or an available store there is nothing to save, which is not
// reported as a problem.
void HostSession::SaveSettings() {
    if (!person_ || !panel_ || !store_.Available()) return;
    if (!store_.SetSettings(person_->id, PanelSettings::Capture(panel_))) {
        Warn(QStringLiteral("settings not stored: %1").arg(store_.Problem()));
        window_->SetStoreProblem(store_.Problem());
    }
}

void HostSession::RefreshPeople() {
    // An id of 0 tells the window that nobody is chosen.
    window_->SetPeople(store_.People(), person_ ? person_->id : 0);
}

void HostSession::RefreshHistory() {
    window_->SetHistory(person_ ? store_.Trainings(person_->id) : QList<TrainingRecord>(),
                        person_ ? person_->name : QString());
}

void HostSession::AddPerson(const QString& name, const QString& note) {
    QString error;
    const std::optional<Person> person = store_.AddPerson(name, note, &error);
    if (!person) {
        window_->SetStatus(error);
        window_->SetStoreProblem(store_.Problem());
        return;
    }
    Choose(*person);
}

void HostSession::UpdatePerson(qint64 id, const QString& name, const QString& note) {
    QString error;
    if (!store_.UpdatePerson(id, name, note, &error)) {
        window_->SetStatus(error);
        window_->SetStoreProblem(store_.Problem());
        return;
    }
    // Keeps the session's copy in step with the store, which trims both texts as well. The caption
    // of the history takes its name from this copy.
    if (person_ && person_->id == id) {
        person_->name = name.trimmed();
        person_->note = note.trimmed();
    }
    RefreshPeople();
    RefreshHistory();
}

void HostSession::RemovePerson(qint64 id) {
    if (!store_.RemovePerson(id)) {
        window_->SetStoreProblem(store_.Problem());
        return;
    }
    // Nothing of the person is kept: not even the settings now in the panel.
    if (person_ && person_->id == id) person_.reset();
    // person_ is already empty if the chosen person was removed, so SaveSettings() inside Choose()
    // writes nothing for the deleted id. Removing somebody else leaves the current person chosen.
    if (const std::optional<Person> next = store_.LastPerson(); next && !person_) Choose(*next);
    // Set after Choose(), whose own status text it replaces.
    window_->SetStatus(QStringLiteral("Osoba usunięta."));
    RefreshPeople();
    RefreshHistory();
}

// Shows the module's own settings form and returns its modal result, or mrNone when there is no
// panel or form to show.
int HostSession::ShowSettingsForm() {
    if (!initialised_ || panel_ == nullptr) return mrNone;
    TTivornPanelForm* form = module_.Exports().getPropFormAddress();
    if (form == nullptr) return mrNone;
    // Taken before the form opens, so that any result but mrOk can put the panel back to these
    // values.
    const QString before = PanelSettings::Capture(panel_);
    // The panel is the form's content: it goes back for as long as the form is shown.
    window_->ReleasePanel();
    panel_->move(0, 0);
    panel_->show();
    const int result = form->ShowModal();
    // The panel returns to the host window whatever the result was, and only then are the settings
    // saved or restored.
    window_->EmbedPanel(panel_);
    window_->FitToScreen();
    if (result == mrOk)
        SaveSettings();
    else
        PanelSettings::Restore(panel_, before);
    return result;
}

void HostSession::SaveSettingsFormScreenshot() {
    TTivornPanelForm* form = module_.Exports().getPropFormAddress();
    if (form == nullptr || panel_ == nullptr) return;
    // Scheduled before ShowSettingsForm(), which does not return until the form is closed. The
    // timer fires while the form is open, takes the picture and closes it.
    QTimer::singleShot(300, this, [this, form] {
        SaveScreenshot(form, QStringLiteral("settings-form.png"));
        form->Close();
    });
    ShowSettingsForm();
}

void HostSession::Warn(const QString& message) const {
    std::fprintf(stderr, "tivorn-host: %s\n", qPrintable(message));
}

int HostSession::RunTraining(int hostParam1, int hostParam2) {
    if (!initialised_) return -1;
    const int number = ++trainings_;
    // Runs out while showExerForm() is still at work. With a folder for screenshots and
    // closeAfterMs at 1500, the picture is taken at 1500 ms and the window then closed; with -1
    // the picture is taken at 800 ms and the window stays open.
    QTimer watcher;
    watcher.setSingleShot(true);
    const bool shoot = !options_.screenshotDir.isEmpty();
    if (shoot || options_.closeAfterMs >= 0) {
        connect(&watcher, &QTimer::timeout, this, [this, shoot, number] {
            QWidget* exercise = ExerciseWindow();
            if (exercise == nullptr) return;
            // The picture comes first, while the window is still open.
            if (shoot) SaveScreenshot(exercise, QStringLiteral("exercise-%1.png").arg(number));
            if (options_.closeAfterMs >= 0) exercise->close();
        });
        watcher.start(options_.closeAfterMs >= 0 ? options_.closeAfterMs : kScreenshotDelayMs);
    }
    // Events are handled while the exercise is open, so a second training must not be startable
    // from the window.
    window_->SetStartEnabled(false);
    window_->SetStatus(QStringLiteral("Trening %1 trwa…").arg(number));
    // Aside only once the exercise shows: the module first checks the entry still
    // being typed in the panel, and one it refuses keeps the training and this
    // window where they are.
    TControl* exercise = ExerciseForm(module_.Exports());
    // Needs a name: a temporary would be destroyed at the end of this statement, before the
    // exercise is shown.
    const WhenShown aside(exercise ? exercise->Widget() : nullptr,
                          [this] { window_->StepAside(); });
    const int result = module_.Exports().showExerForm(hostParam1, hostParam2);
    // Once the training is over the timer must not fire, or it could capture or close some other
    // window.
    watcher.stop();
    window_->ComeBack();
    window_->SetStartEnabled(true);
    window_->SetStatus(QStringLiteral("Trening %1: ShowExerForm(%2, %3) zwróciło %4.")
                           .arg(number)
                           .arg(hostParam1)
                           .arg(hostParam2)
                           .arg(result));
    QApplication::processEvents();
    SaveScreenshot(window_.get(), QStringLiteral("host-after-%1.png").arg(number));
    return result;
}

void HostSession::Close() {
    if (initialised_) SaveSettings();
    // The panel belongs to the module. It is taken out before the window is destroyed, so that it
    // does not go with the window's children.
    if (window_) window_->ReleasePanel();
    panel_ = nullptr;
    if (initialised_ && module_.IsLoaded()) {
        module_.Exports().finalizeScriptForms();
        // Deferred deletions of the module's widgets must run while its code is loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    initialised_ = false;
    // The module's code may have left values of its own types on the window's widgets
    // (focus handling, properties): they must go while that code is still loaded.
    window_.reset();
    // Last, because finalising, the deferred deletions and the window's destruction may all still
    // run the module's code.
    module_.Unload();
}

void HostSession::ReceiveResults(TRN_RESULTS& results) {
    if (current_ != nullptr) current_->OnResults(results);
}

void HostSession::OnResults(const TRN_RESULTS& results) {
    ++received_;
    // Stored before anything shows it: a record that was seen has been kept.
    TrainingRecord record = TrainingRecord::FromResults(results, QDateTime::currentDateTime());
    // A record that comes while nobody is chosen goes to the default person; the
    // panel is not touched while the training that sent it is still closing.
    if (EnsurePerson(false) && store_.AddTraining(person_->id, record)) {
        // The settings the person last trained with are theirs from now on.
        store_.SetSettings(person_->id, record.props);
    } else {
        Warn(QStringLiteral("result not stored: %1")
                 .arg(store_.Problem().isEmpty() ? QStringLiteral("no person chosen")
                                                 : store_.Problem()));
        window_->SetStoreProblem(store_.Problem().isEmpty() ? QStringLiteral("Nie wybrano osoby.")
                                                            : store_.Problem());
    }
    const QByteArray line = ResultsJsonLine(results);
    std::printf("results: %s\n", line.constData());
    // Piped output is buffered, so without the flush a program reading it would see the line late.
    std::fflush(stdout);
    if (!options_.resultsFile.isEmpty()) {
        QFile file(options_.resultsFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line + '\n');
        else
            std::fprintf(stderr, "tivorn-host: cannot write %s\n",
                         qPrintable(options_.resultsFile));
    }
    if (window_) {
        window_->AddResults(results);
        // Comes after the storing above, so the history read back includes the new record.
        RefreshHistory();
    }
}

void HostSession::SaveScreenshot(QWidget* widget, const QString& name) const {
    // Callers need no check of their own: without a folder or a widget this does nothing.
    if (options_.screenshotDir.isEmpty() || widget == nullptr) return;
    QDir().mkpath(options_.screenshotDir);
    const QString path = QDir(options_.screenshotDir).filePath(name);
    if (!widget->grab().save(path))
        std::fprintf(stderr, "tivorn-host: cannot save %s\n", qPrintable(path));
}

QWidget* HostSession::ExerciseWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // Without a modality flag: the newest visible top-level window that is not ours.
    QWidget* found = nullptr;
    // The loop goes on past the first match, so the last one in Qt's list is returned, or null
    // when there is none.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != window_.get()) found = w;
    return found;
}
