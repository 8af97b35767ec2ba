// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/PlayDriver.h"

#include "host/window/ControlLookup.h"
#include "host/window/WhenShown.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TRadioButton.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <cstdio>

namespace {

// Turns script steps into widget input and moves through them by timers on the event loop.
// ScheduleNext arms timer_ for the step at next_, RunStep carries that step out, and then either
// goes on itself or leaves advancing to PollWaitFor or to the call that StartTraining queues.
// Shots and pace answers announced in advance wait in two lists of step indexes, drained by
// CheckShotWhens and TakePaceAnswer. The script's end, good or bad, goes through Finish. The free
// functions build the mouse and key events that the steps send.
constexpr int kPollMs = 50;

// Input comes as from the window system (focus on click, propagation to parents),
// not as an event sent from code; sendEvent would clear that mark.
void Deliver(QWidget* receiver, QEvent& event) {
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(receiver, &event);
}

QWidget* KeyReceiver(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    // A focused widget in some other window must not get keys meant for this one, so the window
    // itself takes them then.
    if (focus != nullptr && (focus == window || window->isAncestorOf(focus))) return focus;
    return window;
}

void SendKey(QWidget* receiver, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    const QPointer<QWidget> alive(receiver);
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    Deliver(receiver, press);
    // The press may have freed the receiver; the release then goes nowhere.
    if (!alive) return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    Deliver(receiver, release);
}

// Takes four spellings for each state, in any letter case. `on` is left as it was when the word is
// none of them, so callers must test the result first.
bool ReadSwitch(const QString& value, bool& on) {
    const QString v = value.toLower();
    if (v == QLatin1String("on") || v == QLatin1String("1") || v == QLatin1String("true") ||
        v == QLatin1String("yes")) {
        on = true;
        return true;
    }
    if (v == QLatin1String("off") || v == QLatin1String("0") || v == QLatin1String("false") ||
        v == QLatin1String("no")) {
        on = false;
        return true;
    }
    return false;
}

// Compares names alone, not captions, and ignores case. The first match in the order of
// LayerControls wins.
TControl* NamedControl(QWidget* window, const QString& name) {
    for (TControl* c : LayerControls(window))
        if (c->Name().ToQString().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

} // namespace

void SendPlayKey(QWidget* window, const PlayKey& key) {
    if (window == nullptr) return;
    SendKey(KeyReceiver(window), key.qtKey, key.keypad ? Qt::KeypadModifier : Qt::NoModifier,
            key.text);
}

void SendClickAt(QWidget* window, const QPoint& pos, bool right) {
    if (window == nullptr) return;
    QWidget* target = window->childAt(pos);
    // childAt gives null where no child covers the point; the click then belongs to the window's
    // own surface.
    if (target == nullptr) target = window;
    // The event carries one point in three frames. For a child at (100, 40) and pos (110, 45),
    // local is (10, 5), scene stays (110, 45), and global adds the window's place on the desktop.
    const QPointF local = target->mapFrom(window, pos);
    const QPointF scene = pos;
    const QPointF global = window->mapToGlobal(pos);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    QPointer<QWidget> alive(target);
    // The pointer arrives before it presses, so hover handling sees it first. Handlers may delete
    // the target at each stage, hence the checks of `alive` between the events.
    QMouseEvent move(QEvent::MouseMove, local, scene, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    Deliver(target, move);
    if (!alive) return;
    // The first button is the one that changed, the second the set held down afterwards. The
    // release therefore names the same button but an empty set.
    QMouseEvent press(QEvent::MouseButtonPress, local, scene, global, button, button,
                      Qt::NoModifier);
    Deliver(target, press);
    if (!alive) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, scene, global, button, Qt::NoButton,
                        Qt::NoModifier);
    Deliver(target, release);
}

void SendClick(QWidget* widget, bool right, const QPoint* point) {
    if (widget == nullptr) return;
    // Goes through all ancestors, so nested scroll areas each bring the widget into view. This
    // must come before mapTo below, because scrolling changes where the widget lies in its window.
    for (QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(widget, 0, 0);
    QWidget* window = widget->window();
    SendClickAt(window, widget->mapTo(window, point ? *point : widget->rect().center()), right);
}

namespace {

// Where a person clicks a check box or radio button: on its box, at the left.
void ClickIndicator(QWidget* widget) {
    // Six pixels from the left edge, or the middle of a widget narrower than 12: at a width of 8,
    // x is 4 and the point stays inside.
    const QPoint box(qMin(6, widget->width() / 2), widget->height() / 2);
    SendClick(widget, false, &box);
}

} // namespace

PlayDriver::PlayDriver(PlayScript script, const ModuleExports& exports, QString screenshotDir,
                       std::function<void()> startTraining, QObject* parent)
    : QObject(parent), script_(std::move(script)), exports_(exports),
      screenshotDir_(std::move(screenshotDir)), startTraining_(std::move(startTraining)) {
    // One shot for each step: the next delay is armed only when ScheduleNext runs again, so a slow
    // step pushes the following ones back instead of letting them pile up.
    timer_.setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which would show in long delays.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PlayDriver::RunStep);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &PlayDriver::PollWaitFor);
    watch_.setInterval(kPollMs);
    // Runs between and during steps, so a shot that cannot be saved ends the script even while
    // another step is waiting.
    connect(&watch_, &QTimer::timeout, this, [this] {
        QString problem;
        if (!CheckShotWhens(problem)) Finish(false, problem);
    });
}

// Ignored while a script runs. After the end it plays the same script again from its first step,
// with the error and both pending lists cleared.
void PlayDriver::Start() {
    if (running_) return;
    running_ = true;
    next_ = 0;
    error_.clear();
    shotWhens_.clear();
    paceAnswers_.clear();
    ScheduleNext();
}

// Arms the timer for the step at next_, or settles the script once no step is left. Settling takes
// a last look for pending shots, then fails for a shot or a pace answer that is still outstanding,
// shots first.
void PlayDriver::ScheduleNext() {
    if (next_ >= script_.steps.size()) {
        QString problem;
        if (!CheckShotWhens(problem)) {
            Finish(false, problem);
            return;
        }
        if (!shotWhens_.empty()) {
            // The lists are filled in script order, so the front is the earliest step left over
            // and its line is the one named.
            const PlayStep& step = script_.steps[shotWhens_.front()];
            Finish(false, QStringLiteral("%1:%2: \"%3\" was never shown, so %4.png was not saved")
                              .arg(script_.path)
                              .arg(step.line)
                              .arg(step.target, step.value));
            return;
        }
        if (!paceAnswers_.empty()) {
            Finish(false, QStringLiteral("%1:%2: no pace dialog came to take this answer")
                              .arg(script_.path,
                                   QString::number(script_.steps[paceAnswers_.front()].line)));
            return;
        }
        Finish(true);
        return;
    }
    // Seconds become whole milliseconds: 0.25 gives 250. Even a delay of 0 goes through the event
    // loop, so steps do not nest and the windows can react between them.
    timer_.start(static_cast<int>(std::lround(script_.steps[next_].delay * 1000.0)));
}

void PlayDriver::RunStep() {
    if (!running_ || next_ >= script_.steps.size()) return;
    const PlayStep& step = script_.steps[next_];
    if (step.kind == PlayStep::WaitFor) {
        // The clock starts after the step's own delay, so that delay does not use up the timeout.
        waiting_.start();
        poll_.start();
        // Looks at once: a target already on screen costs no poll interval.
        PollWaitFor();
        return;
    }
    if (step.kind == PlayStep::Start) {
        // Returns without touching next_, since the queued call in StartTraining advances it.
        // Doing so here as well would skip a step.
        StartTraining(step);
        return;
    }
    QString problem;
    if (!Act(step, problem)) {
        Finish(false, QStringLiteral("%1:%2: %3").arg(script_.path).arg(step.line).arg(problem));
        return;
    }
    ++next_;
    ScheduleNext();
}

void PlayDriver::PollWaitFor() {
    if (!running_ || next_ >= script_.steps.size()) {
        poll_.stop();
        return;
    }
    const PlayStep& step = script_.steps[next_];
    // Tested before the timeout, so a target that shows up in the last interval still counts.
    if (ShowsWidget(InputWindow(exports_), step.target)) {
        poll_.stop();
        ++next_;
        ScheduleNext();
        return;
    }
    // A timeout of 2.5 gives 2500 ms. It is noticed at a poll, so the failure can come up to about
    // one interval late.
    if (waiting_.elapsed() >= static_cast<qint64>(step.timeout * 1000.0)) {
        poll_.stop();
        Finish(false, QStringLiteral("%1:%2: \"%3\" was not shown within %4 s")
                          .arg(script_.path)
                          .arg(step.line)
                          .arg(step.target)
                          .arg(step.timeout));
    }
}

bool PlayDriver::Act(const PlayStep& step, QString& problem) {
    QWidget* window = InputWindow(exports_);
    switch (step.kind) {
    // Nothing is left to do for a wait: ParseStep has added its seconds to the step's delay.
    // RunStep handles WaitFor and Start before it calls Act.
    case PlayStep::Wait:
    case PlayStep::WaitFor:
        return true;
    case PlayStep::Key:
        if (window == nullptr) {
            problem = QStringLiteral("no window takes keys");
            return false;
        }
        SendPlayKey(window, step.key);
        return true;
    case PlayStep::Click: {
        QWidget* target = FindShownWidget(window, step.target);
        if (target == nullptr) {
            problem =
                QStringLiteral("no control named or captioned \"%1\" is shown").arg(step.target);
            return false;
        }
        SendClick(target, step.right);
        return true;
    }
    case PlayStep::ClickAt:
        if (window == nullptr) {
            problem = QStringLiteral("no window to click");
            return false;
        }
        // The right and bottom edges lie outside: in an 800 x 600 window, 799, 599 is the last
        // point taken and 800, 0 is refused.
        if (!window->rect().contains(step.x, step.y)) {
            problem = QStringLiteral("point %1, %2 lies outside the %3 x %4 window")
                          .arg(step.x)
                          .arg(step.y)
                          .arg(window->width())
                          .arg(window->height());
            return false;
        }
        SendClickAt(window, QPoint(step.x, step.y), step.right);
        return true;
    case PlayStep::Set:
        return Set(step, problem);
    case PlayStep::Shot:
        return Shoot(step.target, problem);
    case PlayStep::ShotWhen:
        // Checked with the next look at the screen, within one poll.
        shotWhens_.push_back(next_);
        watch_.start();
        return true;
    case PlayStep::Answer:
        // Only queued here. TakePaceAnswer hands it out when a dialog asks, so the step has to
        // come before the one that brings the dialog up.
        paceAnswers_.push_back(next_);
        return true;
    case PlayStep::Start:
        return true;
    }
    return true;
}

// Serves the message of a training that did not start. A read-only edit is passed over, because
// nobody can have typed a wrong entry into it.
QString PlayDriver::EntryBeingTyped() {
    auto* edit = dynamic_cast<TEdit*>(TControl::FromWidget(QApplication::focusWidget()));
    if (edit == nullptr || edit->ReadOnly()) return {};
    return QStringLiteral("%1 held \"%2\"").arg(edit->Name().ToQString(), edit->Text().ToQString());
}

// Refuses a second training while the exercise window shows, else queues the start and returns.
// The queued call holds copies of the line and of the entry, read now while the field still has
// the focus.
void PlayDriver::StartTraining(const PlayStep& step) {
    if (TControl* form = ExerciseForm(exports_); form != nullptr && form->Widget()->isVisible()) {
        Finish(false, QStringLiteral("%1:%2: a training is running already")
                          .arg(script_.path, QString::number(step.line)));
        return;
    }
    // From a fresh call: the training's modal loop must not run inside this step.
    QTimer::singleShot(0, this, [this, line = step.line, entry = EntryBeingTyped()] {
        // The script may have ended between queuing and this call, for instance by a failed shot.
        if (!running_) return;
        ++next_;
        // The steps after the start run during the training. A script that ends with
        // the start is over when that training is: it runs to its end.
        const bool last = next_ >= script_.steps.size();
        // Must be armed before startTraining_, which does not return until the training is over.
        // The training's event loop then fires timer_, and later steps play while this call is
        // still on the stack.
        if (!last) ScheduleNext();
        // The module may refuse to start, for an entry its settings check refuses: the
        // exercise window then never shows, and the script cannot go on.
        bool shown = false;
        TControl* form = ExerciseForm(exports_);
        {
            // Only the showing of the form is recorded, since startTraining_ returns nothing to
            // tell a refusal from a finished training. The inner block limits the spy to the start
            // and the training.
            const WhenShown spy(form ? form->Widget() : nullptr, [&shown] { shown = true; });
            startTraining_();
        }
        // running_ is tested too, because a step played during the training may have ended the
        // script already. Its outcome must not be replaced by this one.
        if (!shown && running_) {
            Finish(false,
                   QStringLiteral("%1:%2: the training did not start%3")
                       .arg(script_.path)
                       .arg(line)
                       .arg(entry.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(entry)));
            return;
        }
        // next_ is past the end here, so this settles the script. Waiting until now gives pending
        // shots and answers the whole training to be used.
        if (last && running_) ScheduleNext();
    });
}

// Oldest answer first, and each one once: answers 1 and 3 in the script give 1, then 3, then
// nullopt.
std::optional<int> PlayDriver::TakePaceAnswer() {
    if (paceAnswers_.empty()) return std::nullopt;
    const int pace = script_.steps[paceAnswers_.front()].pace;
    paceAnswers_.erase(paceAnswers_.begin());
    return pace;
}

// Works the control through input events and then reads its state back, so a panel that rejects or
// alters the entry is reported instead of taken as done. Fails before any input when a training is
// showing, or the control is absent, hidden or disabled.
bool PlayDriver::Set(const PlayStep& step, QString& problem) {
    if (TControl* form = ExerciseForm(exports_); form != nullptr && form->Widget()->isVisible()) {
        problem = QStringLiteral("settings cannot be changed while a training runs");
        return false;
    }
    QWidget* window = InputWindow(exports_);
    TControl* control = NamedControl(window, step.target);
    if (control == nullptr || !control->Showing()) {
        problem = QStringLiteral("no settings control named \"%1\" is shown").arg(step.target);
        return false;
    }
    if (!control->Enabled()) {
        problem = QStringLiteral("%1 is disabled").arg(step.target);
        return false;
    }
    QWidget* widget = control->Widget();
    if (auto* box = dynamic_cast<TCheckBox*>(control)) {
        bool on = false;
        if (!ReadSwitch(step.value, on)) {
            problem = QStringLiteral("%1 is a check box: set it on or off, not \"%2\"")
                          .arg(step.target, step.value);
            return false;
        }
        // A click toggles, so a box already in the wanted state must be left alone.
        if (box->Checked() != on) ClickIndicator(widget);
        if (box->Checked() != on) {
            problem = QStringLiteral("clicking %1 did not turn it %2").arg(step.target, step.value);
            return false;
        }
        return true;
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
        bool on = false;
        // Clicking a radio button can only turn it on, so a valid "off" is refused like an
        // unreadable word.
        if (!ReadSwitch(step.value, on) || !on) {
            problem = QStringLiteral("%1 is a radio button: set it on (another one turns it off)")
                          .arg(step.target);
            return false;
        }
        if (!radio->Checked()) ClickIndicator(widget);
        if (!radio->Checked()) {
            problem = QStringLiteral("clicking %1 did not turn it on").arg(step.target);
            return false;
        }
        return true;
    }
    if (auto* edit = dynamic_cast<TEdit*>(control)) {
        // Click into the field, replace its text by typing, and leave it with Tab, so
        // the panel checks the entry as it does for a person.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        SendClick(widget, false);
        // Selected after the click, because a mouse press places the cursor and would drop a
        // selection made earlier. The first typed character then replaces the old text.
        edit->selectAll();
        for (const QChar c : step.value) {
            // Digits count up from Key_0, so '7' gives Key_7. Letters use the upper-case code,
            // which Qt's key values share: 'a' gives Key_A, while the text sent stays "a".
            const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
            SendKey(widget, key, Qt::NoModifier, QString(c));
        }
        SendKey(widget, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        // The panel's check may trim the blanks around an entry, as it does for a person.
        const AnsiString typed = AnsiString::FromQString(step.value);
        // For " 12 " both " 12 " and "12" pass; "120" or the old text does not.
        if (edit->Text() != typed && edit->Text() != typed.Trim()) {
            problem = QStringLiteral("%1 holds \"%2\": the panel did not take \"%3\"")
                          .arg(step.target, edit->Text().ToQString(), step.value);
            return false;
        }
        return true;
    }
    if (auto* list = dynamic_cast<TComboBox*>(control)) {
        int index = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).compare(step.value, Qt::CaseInsensitive) == 0) index = i;
        if (index < 0) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            problem = QStringLiteral("%1 has no item \"%2\" (items: %3)")
                          .arg(step.target, step.value, items.join(QStringLiteral(", ")));
            return false;
        }
        // The list's own keys, as a person picks an item without opening it.
        SendKey(widget, Qt::Key_Home, Qt::NoModifier, QString());
        for (int i = 0; i < index; ++i)
            SendKey(widget, Qt::Key_Down, Qt::NoModifier, QString());
        if (list->ItemIndex() != index) {
            problem = QStringLiteral("%1 did not take \"%2\"").arg(step.target, step.value);
            return false;
        }
        return true;
    }
    problem = QStringLiteral("%1 is a %2; set handles check boxes, radio buttons, edits and lists")
                  .arg(step.target, control->ClassName().ToQString());
    return false;
}

// Takes the shots whose control is showing now, several in one look if need be, and keeps the
// others. Called by watch_ while the script runs and once more when it ends.
bool PlayDriver::CheckShotWhens(QString& problem) {
    if (shotWhens_.empty()) return true;
    QWidget* window = InputWindow(exports_);
    for (auto it = shotWhens_.begin(); it != shotWhens_.end();) {
        const PlayStep& step = script_.steps[*it];
        if (!ShowsWidget(window, step.target)) {
            ++it;
            continue;
        }
        // Removed before the shot is tried, so a failed one is not tried again. `step` refers to
        // the script and not to this list, so it stays valid for the message.
        it = shotWhens_.erase(it);
        if (!Shoot(step.value, problem)) {
            problem = QStringLiteral("%1:%2: %3").arg(script_.path).arg(step.line).arg(problem);
            return false;
        }
    }
    if (shotWhens_.empty()) watch_.stop();
    return true;
}

bool PlayDriver::Shoot(const QString& name, QString& problem) {
    // A missing folder is a notice and not a failure, so the same script also plays without
    // screenshots.
    if (screenshotDir_.isEmpty()) {
        std::fprintf(stderr, "tivorn-host: shot %s not saved: no --screenshot folder\n",
                     qPrintable(name));
        return true;
    }
    QWidget* window = nullptr;
    // While the exercise shows it is the subject of the shot, even when another window takes the
    // input.
    if (TControl* form = ExerciseForm(exports_); form != nullptr && form->Widget()->isVisible())
        window = form->Widget();
    if (window == nullptr) window = InputWindow(exports_);
    if (window == nullptr) {
        problem = QStringLiteral("no window to take a shot of");
        return false;
    }
    QDir().mkpath(screenshotDir_);
    const QString path = QDir(screenshotDir_).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        problem = QStringLiteral("cannot save %1").arg(path);
        return false;
    }
    return true;
}

// Timers, running_ and error_ are settled before the signal, so a receiver reads the final state
// and may call Start again from its handler.
void PlayDriver::Finish(bool ok, const QString& problem) {
    timer_.stop();
    poll_.stop();
    watch_.stop();
    running_ = false;
    error_ = problem;
    emit finished(ok);
}
