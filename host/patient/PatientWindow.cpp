// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/patient/PatientWindow.h"

#include "host/records/ExitPin.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Builds the patient's window and switches it between two states: practising, with the large start
// button, and leaving, where a panel with the PIN field takes the button's place. SetWeek brings
// in the week's figures together with the PIN digest that CheckPin later compares against.
// Starting is only announced by a signal, from the button or from a key; whoever owns the window
// runs the training and reports back through ShowResult and SetNotice. The leaving_ flag decides
// whether a close from the window system is let through or turned into the PIN question.
const char* const kDayNames[] = {"pon.", "wt.", "śr.", "czw.", "pt.", "sob.", "niedz."};
// The full words for assistive technology, in the same Monday-first order as the short names,
// since both are indexed by day number minus one.
const char* const kDayWords[] = {"poniedziałek", "wtorek", "środa",    "czwartek",
                                 "piątek",       "sobota", "niedziela"};

QLabel* Centered(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

PatientWindow::PatientWindow(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("patientWindow"));
    setWindowTitle(name);
    setAttribute(Qt::WA_AcceptTouchEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 32, 48, 32);
    layout->setSpacing(24);
    name_ = Centered(this, "patientName");
    name_->setText(name);
    // Shows the name literally; with the default automatic format, characters that look like
    // markup could be interpreted.
    name_->setTextFormat(Qt::PlainText);
    layout->addWidget(name_);
    layout->addStretch(1);
    week_ = Centered(this, "patientWeek");
    layout->addWidget(week_);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("patientBar"));
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    auto* days = new QHBoxLayout;
    days->setSpacing(12);
    for (int d = 0; d < 7; ++d) {
        QLabel* day = Centered(this, "patientDay");
        day->setText(QString::fromUtf8(kDayNames[d]));
        day->setMargin(8);
        days->addWidget(day);
        days_ << day;
    }
    layout->addLayout(days);
    praise_ = Centered(this, "patientPraise");
    layout->addWidget(praise_);
    practise_ = new QPushButton(QStringLiteral("Ćwicz"), this);
    practise_->setObjectName(QStringLiteral("patientPractise"));
    practise_->setAutoDefault(true);
    practise_->setDefault(true);
    practise_->setAccessibleDescription(QStringLiteral("Zaczyna trening"));
    layout->addWidget(practise_, 0, Qt::AlignHCenter);
    connect(practise_, &QPushButton::clicked, this, &PatientWindow::practiseRequested);

    leavePanel_ = new QWidget(this);
    auto* leave = new QHBoxLayout(leavePanel_);
    leaveText_ = new QLabel(leavePanel_);
    leaveText_->setWordWrap(true);
    pin_ = new QLineEdit(leavePanel_);
    pin_->setObjectName(QStringLiteral("patientPin"));
    pin_->setEchoMode(QLineEdit::Password);
    pin_->setMaxLength(12);
    // The hints only suggest a keyboard to an input method; they do not stop other characters from
    // being typed.
    pin_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData);
    pin_->setAccessibleName(QStringLiteral("PIN terapeuty"));
    leave_ = new QPushButton(QStringLiteral("Wyjdź"), leavePanel_);
    back_ = new QPushButton(QStringLiteral("Wróć"), leavePanel_);
    leave->addWidget(leaveText_, 1);
    leave->addWidget(pin_);
    leave->addWidget(leave_);
    leave->addWidget(back_);
    // The panel takes part in the layout from the start but stays hidden until AskPin shows it.
    leavePanel_->hide();
    layout->addWidget(leavePanel_);
    connect(pin_, &QLineEdit::returnPressed, this, &PatientWindow::CheckPin);
    connect(leave_, &QPushButton::clicked, this, &PatientWindow::CheckPin);
    connect(back_, &QPushButton::clicked, this, &PatientWindow::BackToPractice);

    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("patientNotice"));
    notice_->setWordWrap(true);
    bottom->addWidget(notice_, 1);
    // For the therapist's hand or mouse: never in the keyboard's or the switch's way.
    therapist_ = new QPushButton(QStringLiteral("Wyjście (terapeuta)"), this);
    therapist_->setObjectName(QStringLiteral("patientTherapist"));
    therapist_->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(therapist_, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(therapist_, &QPushButton::clicked, this, &PatientWindow::AskPin);
    layout->addLayout(bottom);
    // Must follow the creation of all the widgets, because it dereferences each of them.
    SizeFonts();
    practise_->setFocus();
}

// Derives all sizes from the screen's height. At 1080 pixels the base is 1080 / 28 = 38, the name
// gets 38 * 1.6 = 61 pixels after rounding, and the button is at least 456 by 152. Below a height
// of 672 the floor of 24 applies; with no screen at all, 768 is assumed, giving 27.
void PatientWindow::SizeFonts() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int height = screen ? screen->geometry().height() : 768;
    // Large print: the smallest text a little above the exercise's own bar text.
    const int base = std::max(24, height / 28);
    auto sized = [&](QWidget* w, double scale, bool bold = false) {
        QFont f = w->font();
        f.setPixelSize(static_cast<int>(std::lround(base * scale)));
        f.setBold(bold);
        w->setFont(f);
    };
    sized(name_, 1.6, true);
    sized(week_, 1.1);
    sized(praise_, 1.1);
    sized(notice_, 0.8);
    sized(therapist_, 0.8);
    // Set on the panel alone: its label, field and buttons inherit the font from it.
    sized(leavePanel_, 0.9);
    for (QLabel* day : days_)
        sized(day, 0.9);
    sized(practise_, 2.2, true);
    practise_->setMinimumSize(base * 12, base * 4);
    bar_->setFixedHeight(base);
}

void PatientWindow::SetWeek(const WeekPractice& week, const PracticePlan& plan) {
    // Kept for AskPin and CheckPin, so a changed PIN counts from the next SetWeek on.
    pinDigest_ = plan.pin;
    week_->setText(week.Text());
    bar_->setVisible(week.aim > 0);
    // The maximum is kept at 1 or more because a range of 0 to 0 turns the bar into a busy
    // indicator.
    bar_->setRange(0, std::max(1, week.aim));
    // Clamped because QProgressBar ignores a value beyond its range: with an aim of 3 and 5 done,
    // the bar stands full at 3.
    bar_->setValue(std::min(week.done, std::max(1, week.aim)));
    bar_->setAccessibleName(week.Text());
    QStringList practised;
    // Days count from 1 for Monday, while the labels count from 0: day 3 is days_[2], "śr.".
    for (int d = 1; d <= 7; ++d) {
        const bool done = week.days.contains(d);
        QLabel* day = days_[d - 1];
        day->setStyleSheet(done ? QStringLiteral("background: #2e7d32; color: white; "
                                                 "border-radius: 8px; font-weight: bold;")
                                : QStringLiteral("color: #555; border: 2px solid #999; "
                                                 "border-radius: 8px;"));
        // Says in words what is otherwise shown only by the label's colours.
        day->setAccessibleName(QString::fromUtf8(kDayWords[d - 1]) +
                               (done ? QStringLiteral(": ćwiczone") : QStringLiteral("")));
        if (done) practised << QString::fromUtf8(kDayWords[d - 1]);
    }
    week_->setAccessibleDescription(practised.isEmpty()
                                        ? QStringLiteral("W tym tygodniu jeszcze bez ćwiczeń")
                                        : QStringLiteral("Ćwiczone dni: ") +
                                              practised.join(QStringLiteral(", ")));
}

// Chooses the words by the share correct, or only thanks the patient when no share is known. The
// sentence about the week's aim is added in either case, whatever the share.
QString PatientWindow::Praise(const TrainingRecord& training, const WeekPractice& week) {
    QString words;
    if (!training.ShareKnown()) {
        words = QStringLiteral("Dziękuję za ćwiczenie!");
    } else {
        // Rounded before the comparison, so the words always agree with the number shown: 89.5
        // becomes 90 and earns "Świetnie!", while 89.4 becomes 89 and gets "Bardzo dobrze!".
        const int share = static_cast<int>(std::lround(training.CorrectShare()));
        const QString opening = share >= 90   ? QStringLiteral("Świetnie!")
                                : share >= 70 ? QStringLiteral("Bardzo dobrze!")
                                : share >= 50 ? QStringLiteral("Dobra praca!")
                                              : QStringLiteral("Dziękuję za ćwiczenie!");
        words = QStringLiteral("%1 %2% poprawnych odpowiedzi.").arg(opening).arg(share);
        if (share < 50) words += QStringLiteral(" Każdy trening pomaga.");
    }
    if (week.AimReached()) words += QStringLiteral(" Cel tego tygodnia osiągnięty!");
    return words;
}

void PatientWindow::ShowResult(const TrainingRecord& training, const WeekPractice& week) {
    praise_->setText(Praise(training, week));
}

void PatientWindow::SetNotice(const QString& text) {
    notice_->setText(text);
}

void PatientWindow::SetPractiseEnabled(bool enabled) {
    practise_->setEnabled(enabled);
    // A disabled button loses the keyboard focus, so it is given back here for the next start.
    if (enabled) practise_->setFocus();
}

// The flag has to be set before close(), since closeEvent reads it. It is not reset, so later
// closes go through as well.
void PatientWindow::Leave() {
    leaving_ = true;
    close();
}

void PatientWindow::closeEvent(QCloseEvent* event) {
    // The window system's close (a key, the title bar) asks for the PIN; the
    // program's own (its end, the system ending it) goes through.
    if (!leaving_ && event->spontaneous()) {
        event->ignore();
        AskPin();
        return;
    }
    QWidget::closeEvent(event);
}

// Receives the keys that the focused widget did not use itself. Space on the focused start button
// is handled by the button and arrives as its click, which emits the same signal.
void PatientWindow::keyPressEvent(QKeyEvent* event) {
    // One key starts, wherever the focus is (the switch sends Space or Enter).
    const int key = event->key();
    // Not from the PIN's field, nor once the window is being left.
    if (!leaving_ && isVisible() && !leavePanel_->isVisible() && practise_->isEnabled() &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit practiseRequested();
        return;
    }
    if (leavePanel_->isVisible() && key == Qt::Key_Escape) {
        BackToPractice();
        return;
    }
    QWidget::keyPressEvent(event);
}

// With no PIN set, only the explanation and the way back are offered, and the focus goes to the
// back button. The field is emptied each time, so nothing from an earlier attempt remains in it.
void PatientWindow::AskPin() {
    const bool hasPin = !pinDigest_.isEmpty();
    leaveText_->setText(hasPin ? QStringLiteral("Wyjście dla terapeuty: wpisz PIN.")
                               : QStringLiteral("Okno zamyka terapeuta: PIN ustawia się na "
                                                "stronie osoby (Plan)."));
    pin_->setVisible(hasPin);
    leave_->setVisible(hasPin);
    pin_->clear();
    leavePanel_->show();
    practise_->hide();
    if (hasPin)
        pin_->setFocus();
    else
        back_->setFocus();
}

void PatientWindow::CheckPin() {
    // The digest is checked for being empty first, so without a PIN in the plan no entry can
    // match.
    if (!pinDigest_.isEmpty() && ExitPin::Matches(pin_->text(), pinDigest_)) {
        pin_->clear();
        // The window is closed before the signal is sent, so a receiver that ends the program
        // finds it already left.
        Leave();
        emit left();
        return;
    }
    // A wrong entry leaves the panel open, with the message in place of the prompt and the empty
    // field ready for another try.
    pin_->clear();
    leaveText_->setText(QStringLiteral("Nieprawidłowy PIN."));
    pin_->setFocus();
}

void PatientWindow::BackToPractice() {
    pin_->clear();
    leavePanel_->hide();
    practise_->show();
    practise_->setFocus();
}
