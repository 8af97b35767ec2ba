// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Exception.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TUpDown.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UiControls, CheckBoxClicksOnEveryChangeFromCodeOrUser) {
    TForm form(nullptr);
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    std::vector<bool> seen;
    // Stores the state as the handler sees it, which shows that Checked already has its new value
    // when OnClick runs.
    box->OnClick = [&](TObject*) { seen.push_back(box->Checked()); };
    box->SetChecked(true);
    box->SetChecked(true); // no change, no click
    box->SetChecked(false);
    form.Show();
    // A real click needs the form on the screen. The point is near the left edge at half height,
    // where the check mark's square is.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->Height() / 2));
    // Two entries come from the code and one from the mouse; the repeated SetChecked(true) adds
    // none.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(box->Widget()->property("checked").toBool());
}

TEST(UiControls, CheckBoxHandlersMayChangeOtherBoxes) {
    // One box's handler setting another runs that one's handler too, as the rules
    // between the settings boxes rely on.
    TPanel panel(nullptr);
    auto* sets = new TCheckBox(&panel);
    auto* level = new TCheckBox(&panel);
    sets->SetParent(&panel);
    level->SetParent(&panel);
    // Set before the handlers exist, so this change neither counts as a click nor touches the
    // other box.
    level->SetChecked(true);
    int levelClicks = 0;
    sets->OnClick = [&](TObject*) { level->SetChecked(!sets->Checked()); };
    level->OnClick = [&](TObject*) {
        ++levelClicks;
        sets->SetChecked(!level->Checked());
    };
    // This runs the first handler, which clears level. Its handler counts one click and sets the
    // first box to true, which it already is, so nothing changes and the chain stops there. If an
    // unchanged value ran the handler, the two would call each other without end.
    sets->SetChecked(true);
    EXPECT_FALSE(level->Checked());
    EXPECT_TRUE(sets->Checked());
    EXPECT_EQ(levelClicks, 1);
}

TEST(UiControls, RadioButtonsShareTheirParent) {
    TPanel group(nullptr);
    auto* detection = new TRadioButton(&group);
    auto* analysis = new TRadioButton(&group);
    detection->SetParent(&group);
    analysis->SetParent(&group);
    TPanel other(nullptr);
    auto* elsewhere = new TRadioButton(&other);
    elsewhere->SetParent(&other);
    // Checked under another parent, this button must survive the choices made in the first group.
    elsewhere->SetChecked(true);
    int clicks = 0;
    detection->OnClick = [&](TObject*) { ++clicks; };
    detection->SetChecked(true);
    // Clears detection, because both share a parent. Its handler stays silent, so the count
    // remains the one from its own selection.
    analysis->SetChecked(true);
    EXPECT_FALSE(detection->Checked());
    EXPECT_TRUE(elsewhere->Checked());
    EXPECT_EQ(clicks, 1); // clearing does not click
}

TEST(UiControls, ComboBoxItemIndexFromCodeRunsNothing) {
    TComboBox box(nullptr);
    box.SetStyle(csDropDownList);
    for (const char* item : {"wolne", "normalne", "szybkie"})
        box.Items()->Add(item);
    // Adding items selects nothing, so the index stays at -1 until it is set.
    EXPECT_EQ(box.ItemIndex(), -1);
    int changes = 0;
    box.OnChange = [&](TObject*) { ++changes; };
    box.OnClick = [&](TObject*) { ++changes; };
    box.SetItemIndex(1);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.Text(), AnsiString("normalne"));
    // There are three items, so 7 is out of range and clears the selection; it neither throws nor
    // picks the last item.
    box.SetItemIndex(7);
    EXPECT_EQ(box.ItemIndex(), -1);
    // Both events share the counter, so it covers choosing an item as well as clearing the choice.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.Items()->Count(), 3);
    // The search ignores case, and an index past the end gives an empty string.
    EXPECT_EQ(box.Items()->IndexOf("SZYBKIE"), 2);
    EXPECT_EQ(box.Items()->Strings(5), AnsiString());
}

TEST(UiControls, UpDownPositionFollowsItsEdit) {
    TPanel panel(nullptr);
    auto* edit = new TEdit(&panel);
    auto* arrows = new TUpDown(&panel);
    edit->SetParent(&panel);
    arrows->SetParent(&panel);
    arrows->SetMin(1);
    arrows->SetMax(12);
    // The range is set before the edit is tied to the arrows, so positions taken from its text are
    // already held to 1 to 12.
    arrows->SetAssociate(edit);
    int clicks = 0;
    arrows->OnClick = [&](TObject*, TUDBtnType button) {
        // The test steps up only, so any other direction reported here is a failure.
        EXPECT_EQ(button, btNext);
        ++clicks;
    };
    arrows->SetPosition(5); // from code: no handler
    EXPECT_EQ(edit->Text(), AnsiString("5"));
    EXPECT_EQ(clicks, 0);
    edit->SetText("9");
    EXPECT_EQ(arrows->Position(), 9);
    edit->SetText("13"); // out of range: the last good position stays
    EXPECT_EQ(arrows->Position(), 9);
    // The step starts from the kept position 9 and not from the 13 in the field, so the edit shows
    // 10. Unlike SetPosition, an arrow click runs the handler.
    arrows->ClickArrow(btNext);
    EXPECT_EQ(edit->Text(), AnsiString("10"));
    EXPECT_EQ(clicks, 1);
    // A position set from code is clamped to the maximum of 12, whereas a number out of range in
    // the text is ignored.
    arrows->SetPosition(40);
    EXPECT_EQ(arrows->Position(), 12);
    delete edit; // the arrows must forget it
    // With the edit gone, the arrows must still keep a position without writing to the deleted
    // field.
    arrows->SetPosition(3);
    EXPECT_EQ(arrows->Position(), 3);
}

TEST(UiControls, EditChangeRunsForCodeAndTyping) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    std::vector<AnsiString> seen;
    edit->OnChange = [&](TObject*) { seen.push_back(edit->Text()); };
    edit->SetText("60-80");
    // The same text again is no change and runs no handler.
    edit->SetText("60-80");
    // The typed character lands at the end, which gives "60-801" and the second and last event.
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(seen, (std::vector<AnsiString>{"60-80", "60-801"}));
}

TEST(UiControls, FocusMovesRunExitThenEnter) {
    TForm form(nullptr);
    auto* first = new TEdit(&form);
    auto* second = new TEdit(&form);
    first->SetParent(&form);
    second->SetParent(&form);
    form.Show();
    // The handlers are attached after the form is shown, so any focus given while showing is not
    // recorded.
    std::vector<std::string> events;
    first->OnEnter = [&](TObject*) { events.push_back("enter 1"); };
    first->OnExit = [&](TObject*) { events.push_back("exit 1"); };
    second->OnEnter = [&](TObject*) { events.push_back("enter 2"); };
    first->SetFocus();
    second->SetFocus();
    // The field already has the focus, so this must not add another "enter 2".
    second->SetFocus();
    EXPECT_EQ(events, (std::vector<std::string>{"enter 1", "exit 1", "enter 2"}));
    second->Hide();
    // A hidden control cannot take the focus, and SetFocus reports that by throwing.
    EXPECT_THROW(second->SetFocus(), Exception);
}

// Losing the focus to anything runs OnExit; a popup opening over the field does not.
TEST(UiControls, FocusLostToAnythingButAPopupRunsExit) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* plain = new QLineEdit(&form);
    plain->move(0, 40);
    std::vector<std::string> events;
    edit->OnEnter = [&](TObject*) { events.push_back("enter"); };
    edit->OnExit = [&](TObject*) { events.push_back("exit"); };
    form.Show();
    form.activateWindow();
    // Qt delivers focus events only in the active window, so the rest means nothing until the
    // window system has activated the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Starts with the focus outside the edit and then clears the list, so whatever happened during
    // showing does not count.
    plain->setFocus(Qt::MouseFocusReason);
    events.clear();

    edit->setFocus(Qt::MouseFocusReason);
    QMenu menu;
    menu.addAction(QStringLiteral("Kopiuj"));
    menu.popup(edit->mapToGlobal(QPoint(0, 0)));
    // Lets the popup really open, and later close, so that the focus events it causes reach the
    // edit before the list is checked.
    QApplication::processEvents();
    menu.close();
    QApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"enter"})) << "the popup left the field as it was";

    plain->setFocus(Qt::MouseFocusReason); // a widget that is no control of the layer
    edit->setFocus(Qt::TabFocusReason);
    edit->clearFocus(); // the focus goes nowhere
    // Each loss of the focus gives one exit: the first to the plain line edit, the second to
    // nothing at all.
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
}

// The darkest pixel of the control as drawn, as the sum of its red, green and blue.
int Darkest(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    // Starts at white, 765, the highest sum possible, so any darker pixel replaces it.
    int darkest = 3 * 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            darkest = std::min(darkest, c.red() + c.green() + c.blue());
        }
    return darkest;
}

// The settings panel's rows: a field, its arrows and a list on the tooltip yellow.
TEST(UiControls, DisabledControlsGreyTheirText) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetText("88");
    auto* arrows = new TUpDown(&form);
    auto* list = new TComboBox(&form);
    list->SetStyle(csDropDownList);
    list->Items()->Add("poziom");
    list->SetItemIndex(0);
    auto* label = new TLabel(&form);
    label->SetCaption("Czas reakcji");
    // The base pointer lets one loop treat four different classes alike.
    TControl* controls[] = {edit, arrows, list, label};
    for (TControl* c : controls) {
        c->SetParent(&form);
        c->SetColor(clInfoBk);
    }
    form.Show();
    for (TControl* c : controls) {
        // Names the class in a failure message, as the checks are the same for each control.
        SCOPED_TRACE(c->ClassName().Bytes());
        c->SetEnabled(true);
        // The enabled control is its own reference, so the test needs no fixed text colour.
        const int enabled = Darkest(c->Widget());
        c->SetEnabled(false);
        // Grey text (and arrows) draw clearly lighter than the enabled black.
        EXPECT_GT(Darkest(c->Widget()), enabled + 150);
        // A font set while disabled keeps it grey.
        c->Font()->SetSize(12);
        EXPECT_GT(Darkest(c->Widget()), enabled + 150);
    }
}

} // namespace
