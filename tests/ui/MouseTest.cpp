// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives real mouse events through a small control tree and checks which handlers run, in what
// order, and that the form survives what the handlers do. The fixture nests a label in a panel on
// a shown form, leaving a 2-pixel rim of bare panel around the label. Tests attach lambdas to the
// controls, send clicks through QTest and compare what the lambdas recorded. SetUp must finish,
// with the window exposed, before a click is sent.
class UiMouse : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 400, 300);
        tile->SetParent(&form);
        tile->SetBounds(10, 10, 120, 40);
        label->SetParent(tile);
        label->SetAutoSize(false);
        label->SetBounds(2, 2, 116, 36);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    TForm form{nullptr};
    TPanel* tile = new TPanel(&form);
    TLabel* label = new TLabel(&form);
};

TEST_F(UiMouse, PressOnTheLabelReachesTheLabelOnly) {
    std::vector<std::string> events;
    tile->OnClick = [&](TObject*) { events.push_back("tile click"); };
    label->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x,
                             int y) {
        EXPECT_EQ(sender, label);
        EXPECT_EQ(button, mbLeft);
        EXPECT_TRUE(shift.Contains(ssLeft));
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 6);
        events.push_back("label down");
    };
    label->OnClick = [&](TObject*) { events.push_back("label click"); };
    label->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        events.push_back("label up");
    };
    // The position is relative to the label, so the handler must see 5 and 6 unchanged, not
    // shifted by the label's offset in the panel.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // The click comes before the button-up event, and no "tile click" may appear in the list.
    EXPECT_EQ(events, (std::vector<std::string>{"label down", "label click", "label up"}));
}

TEST_F(UiMouse, PanelClickOutsideItsLabelAndDisabledLabelPassesThrough) {
    int tileClicks = 0;
    tile->OnClick = [&](TObject*) { ++tileClicks; };
    // The label starts at (2, 2) in the panel, so (1, 1) hits the panel itself.
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(tileClicks, 1);
    label->SetEnabled(false);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(tileClicks, 2);
}

TEST_F(UiMouse, ExceptionInClickIsShownAndEventsGoOn) {
    ScopedDialogAnswerer dialogs;
    int clicks = 0;
    label->OnClick = [&](TObject*) {
        ++clicks;
        throw Exception("klik");
    };
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dialogs.Count(), 2);
}

TEST_F(UiMouse, HandlerMayFreeAnotherControlUnderThePointer) {
    auto* button = new TSpeedButton(&form);
    button->SetParent(&form);
    button->SetBounds(200, 10, 80, 30);
    // Lets pending events run, since the button was added after the form was shown.
    QTest::qWait(0);
    button->OnClick = [&](TObject*) {
        delete tile; // frees the label too
        // Doubles as proof that the handler ran, because the test checks for null afterwards.
        tile = nullptr;
    };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(tile, nullptr);
    EXPECT_EQ(form.ControlCount(), 1);
}

} // namespace
