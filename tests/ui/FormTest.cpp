// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Exception.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TTimer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs forms through showing, modal loops, closing, resizing and ownership with Qt's own events.
// ShowModal blocks, so a modal test arranges its ending beforehand: a timer, a queued click or key
// press, or an OnShow handler closes the form or sets its result. Handlers note what happened in
// locals captured by reference, and the expectations read them once the loop has returned.
TEST(UiForm, ShowModalReturnsAfterCloseFromATimerHandler) {
    TForm form(nullptr);
    std::vector<std::string> events;
    form.OnShow = [&](TObject*) { events.push_back("show"); };
    form.OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        events.push_back("close");
    };
    auto* timer = new TTimer(&form);
    timer->SetInterval(1);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        // Closes on the third tick only. A later tick would still raise the count, so the 3
        // expected below also shows that none ran before ShowModal returned.
        if (++ticks == 3) form.Close();
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "close"}));
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
    // A form that is already visible cannot be shown modally: Show succeeds, then ShowModal raises
    // instead of entering its loop.
    EXPECT_THROW(
        {
            form.Show();
            form.ShowModal();
        },
        Exception);
}

TEST(UiForm, ModalLoopRunsOnTheVirtualClock) {
    VirtualClock clock(TDateTime(45000.0));
    // Declared before the form and its timer, so it is in force when they are made and, as locals
    // die in reverse order, still there when they go.
    ScopedClock scope(clock);
    TForm form(nullptr);
    // The interval stays at its default; the single advance of 5000 must yield five ticks, or the
    // loop would not end.
    auto* timer = new TTimer(&form);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        if (++ticks == 5) form.Close();
    };
    // Nothing drives the virtual clock inside the loop but the test itself.
    QTimer::singleShot(0, [&] { clock.Advance(5000); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(ticks, 5);
}

TEST(UiForm, CloseFromOnShowEndsTheModalLoop) {
    TForm form(nullptr);
    form.OnShow = [&](TObject*) { form.Close(); };
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(UiForm, CloseActionNoneKeepsTheFormOpen) {
    TForm form(nullptr);
    int attempts = 0;
    form.OnClose = [&](TObject*, TCloseAction& action) {
        // Refuses only the first close; the second keeps the action it was given and goes through.
        if (++attempts == 1) action = caNone;
    };
    QTimer::singleShot(0, [&] { form.Close(); });
    QTimer::singleShot(5, [&] {
        EXPECT_TRUE(form.Visible());
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // SetModalResult asks OnClose as well: attempt 1 is the refused Close, attempt 2 the closing
    // with mrOk.
    EXPECT_EQ(attempts, 2);
}

TEST(UiForm, ButtonWithModalResultEndsTheDialog) {
    TForm form(nullptr);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    // Queued now because ShowModal blocks; the click is delivered once the modal loop handles
    // events.
    QTimer::singleShot(0, [&] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
}

TEST(UiForm, EscapePressesTheCancelButtonInsteadOfOnKeyDown) {
    TForm form(nullptr);
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    int keys = 0;
    form.OnKeyDown = [&](TObject*, Word&, TShiftState) { ++keys; };
    // Sent to the form, not to the button, so it is the Cancel property that brings Escape to the
    // button.
    QTimer::singleShot(0, [&] { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(keys, 0);
}

TEST(UiForm, MaximizingResizesAtOnceAndRunsOnResize) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetClientWidth(792);
    form.SetClientHeight(512);
    std::vector<int> heights;
    form.OnResize = [&](TObject*) { heights.push_back(form.ClientHeight()); };
    form.OnShow = [&](TObject*) { form.SetWindowState(wsMaximized); };
    form.Show();
    // Read straight after Show, with no event processing in between: the new size must already be
    // in place.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.ClientWidth(), area.width());
    EXPECT_EQ(form.ClientHeight(), area.height());
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.back(), area.height());
    EXPECT_TRUE(form.Widget()->windowFlags() & Qt::FramelessWindowHint);
    form.Close();
    EXPECT_FALSE(form.Visible());
}

TEST(UiForm, ExceptionInOnShowIsShownAndTheFormStillOpens) {
    ScopedDialogAnswerer dialogs;
    TForm form(nullptr);
    form.OnShow = [](TObject*) { throw Exception("Brak pliku"); };
    form.Show();
    EXPECT_TRUE(form.Visible());
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Texts()[0], AnsiString("Brak pliku."));
}

TEST(UiForm, CreateFormMakesTheApplicationTheOwner) {
    TApplication app(nullptr);
    TForm* form = nullptr;
    app.CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Owner(), &app);
    EXPECT_EQ(app.MainForm(), form);
    // Deleting the form directly must detach it from app, which is destroyed later and would
    // otherwise hold a dangling component and main form.
    delete form;
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_EQ(app.ComponentCount(), 0);
}

TEST(UiForm, ScreenCursorOverridesAndRestores) {
    Screen->SetCursor(crNone);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // The override cursor belongs to the whole process, so crDefault has to remove it and not just
    // change its shape.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_GT(Screen->Width(), 0);
    EXPECT_GT(Screen->Height(), 0);
}

} // namespace
