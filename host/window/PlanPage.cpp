// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/PlanPage.h"

#include "host/records/ExitPin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Shows a practice plan for editing and hands the edited plan on by signal, without storing it.
// SetSource supplies the functions the page reads from, and Refresh calls them, keeps the plan in
// shown_ and fills the fields. Shown lays the fields over that kept copy, and Save checks the PIN
// before emitting the result. Refresh runs when the page is shown and when the source changes
// while it is visible, and it replaces whatever was entered but not saved.
PlanPage::PlanPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Plan ćwiczeń w domu między wizytami. Pacjent ćwiczy w oknie pacjenta "
                       "(Osoba → Skrót dla pacjenta…) z ustawieniami ćwiczenia zapisanymi "
                       "z planem: tymi, które są w panelu w chwili zapisu."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    auto* aimRow = new QHBoxLayout;
    aim_ = new QSpinBox(this);
    aim_->setObjectName(QStringLiteral("planAim"));
    aim_->setRange(0, 10000);
    // The special text stands in for the lowest value, so an aim of 0 reads as no aim.
    aim_->setSpecialValueText(QStringLiteral("bez celu"));
    aim_->setAccessibleName(QStringLiteral("Cel tygodniowy"));
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("planUnit"));
    unit_->setAccessibleName(QStringLiteral("Jednostka celu"));
    // The order counts: Refresh and Shown take index 0 as minutes and index 1 as trainings.
    unit_->addItem(QStringLiteral("minut w tygodniu"));
    unit_->addItem(QStringLiteral("treningów w tygodniu"));
    aimRow->addWidget(aim_);
    aimRow->addWidget(unit_);
    aimRow->addStretch();
    form->addRow(QStringLiteral("&Cel:"), aimRow);
    auto* endRow = new QHBoxLayout;
    hasEnd_ = new QCheckBox(QStringLiteral("do &dnia"), this);
    // Four weeks ahead is only the first suggestion; a plan with an end date replaces it in
    // Refresh.
    ends_ = new QDateEdit(QDate::currentDate().addDays(28), this);
    ends_->setObjectName(QStringLiteral("planEnds"));
    ends_->setAccessibleName(QStringLiteral("Ostatni dzień planu"));
    ends_->setCalendarPopup(true);
    ends_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ends_->setEnabled(false);
    // Refresh relies on this too: ticking the box from the stored plan also enables the date.
    connect(hasEnd_, &QCheckBox::toggled, ends_, &QWidget::setEnabled);
    endRow->addWidget(hasEnd_);
    endRow->addWidget(ends_);
    endRow->addStretch();
    form->addRow(QStringLiteral("Koniec planu:"), endRow);
    pin_ = new QLineEdit(this);
    pin_->setObjectName(QStringLiteral("planPin"));
    pin_->setEchoMode(QLineEdit::Password);
    pin_->setMaxLength(12);
    pinAgain_ = new QLineEdit(this);
    pinAgain_->setEchoMode(QLineEdit::Password);
    pin_->setAccessibleName(QStringLiteral("PIN wyjścia"));
    pinAgain_->setAccessibleName(QStringLiteral("Powtórzony PIN"));
    pinAgain_->setMaxLength(12);
    pinState_ = new QLabel(this);
    form->addRow(QStringLiteral("PIN w&yjścia (4–12 cyfr):"), pin_);
    form->addRow(QStringLiteral("Powtó&rz PIN:"), pinAgain_);
    form->addRow(QString(), pinState_);
    week_ = new QLabel(this);
    week_->setObjectName(QStringLiteral("planWeek"));
    form->addRow(QStringLiteral("Ten tydzień:"), week_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    save_ = new QPushButton(QStringLiteral("&Zapisz plan"), this);
    save_->setObjectName(QStringLiteral("planSave"));
    buttons->addWidget(message_, 1);
    buttons->addWidget(save_);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(save_, &QPushButton::clicked, this, &PlanPage::Save);
    // Without a plan source the page starts disabled, until SetSource is called with one.
    SetSource({}, {});
}

void PlanPage::SetSource(std::function<PracticePlan()> plan,
                         std::function<QList<TrainingRecord>()> trainings) {
    plan_ = std::move(plan);
    trainings_ = std::move(trainings);
    // The plan's source alone decides whether the page can be used; a missing source of trainings
    // just gives an empty list.
    setEnabled(static_cast<bool>(plan_));
    // A hidden page reads nothing now, because showEvent will refresh it later.
    if (isVisible()) Refresh();
}

void PlanPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void PlanPage::Refresh() {
    shown_ = plan_ ? plan_() : PracticePlan();
    aim_->setValue(shown_.weeklyAim);
    unit_->setCurrentIndex(shown_.unit == PracticePlan::Unit::Trainings ? 1 : 0);
    hasEnd_->setChecked(shown_.ends.isValid());
    // An invalid date is not passed on: the editor keeps its earlier date, disabled, ready for
    // when the box is ticked.
    if (shown_.ends.isValid()) ends_->setDate(shown_.ends);
    // Typed PINs are dropped on each refresh, so one entered for an earlier plan cannot be sent
    // with the next.
    pin_->clear();
    pinAgain_->clear();
    pinState_->setText(shown_.pin.isEmpty()
                           ? QStringLiteral("PIN nie jest ustawiony: okno pacjenta zamyka się "
                                            "tylko z systemu.")
                           : QStringLiteral("PIN jest ustawiony (wpisz nowy, aby go zmienić)."));
    const QList<TrainingRecord> trainings = trainings_ ? trainings_() : QList<TrainingRecord>();
    // The week is measured against the plan as read, so edits in the fields do not change this
    // text until a refresh.
    week_->setText(WeekPractice::Of(trainings, shown_, QDate::currentDate()).Text());
}

PracticePlan PlanPage::Shown() const {
    // Starting from the plan as read carries over the parts that have no field here; only the aim,
    // unit and end date are replaced.
    PracticePlan plan = shown_;
    plan.weeklyAim = aim_->value();
    plan.unit =
        unit_->currentIndex() == 1 ? PracticePlan::Unit::Trainings : PracticePlan::Unit::Minutes;
    plan.ends = hasEnd_->isChecked() ? ends_->date() : QDate();
    return plan;
}

void PlanPage::Save() {
    const QString pin = pin_->text();
    // An empty PIN is let through, meaning no change. The comparison below still applies, so an
    // empty first field with 1234 in the second is refused.
    if (!pin.isEmpty() && !ExitPin::IsValid(pin)) {
        message_->setText(QStringLiteral("PIN to od 4 do 12 cyfr."));
        return;
    }
    if (pin != pinAgain_->text()) {
        message_->setText(QStringLiteral("Powtórzony PIN jest inny."));
        return;
    }
    message_->clear();
    // The new PIN travels beside the plan as typed, while the plan itself still carries the PIN
    // data it was read with.
    emit saveRequested(Shown(), pin);
}
