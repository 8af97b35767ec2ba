// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/VirtualKeys.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the way from Qt key events to the virtual-key codes that handlers receive. A table of Qt
// keys, modifiers and expected codes is run straight through VirtualKeyFromQt; the other tests
// send key events with QTest to a TForm or a TEdit and watch OnKeyDown and OnKeyUp. They settle
// which object sees a key, how a handler swallows one, and that an exception thrown in a handler
// ends up as a dialog.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Word code;
};

// The keypad modifier can decide the code: Key_0 gives 48 plain and 96 on the keypad, Key_Plus 187
// and 107. An asterisk off the keypad gives 56, the code of the digit 8. Shift leaves a letter's
// code alone, and an unknown key gives 0.
const KeyCase kKeys[] = {
    {Qt::Key_Escape, Qt::NoModifier, 27},
    {Qt::Key_Pause, Qt::NoModifier, 19},
    {Qt::Key_Insert, Qt::NoModifier, 45},
    {Qt::Key_Delete, Qt::NoModifier, 46},
    {Qt::Key_Return, Qt::NoModifier, 13},
    {Qt::Key_Enter, Qt::KeypadModifier, 13},
    {Qt::Key_Space, Qt::NoModifier, 32},
    {Qt::Key_Tab, Qt::NoModifier, 9},
    {Qt::Key_Left, Qt::NoModifier, 37},
    {Qt::Key_Up, Qt::NoModifier, 38},
    {Qt::Key_Right, Qt::NoModifier, 39},
    {Qt::Key_Down, Qt::NoModifier, 40},
    {Qt::Key_Home, Qt::NoModifier, 36},
    {Qt::Key_End, Qt::NoModifier, 35},
    {Qt::Key_PageUp, Qt::NoModifier, 33},
    {Qt::Key_PageDown, Qt::NoModifier, 34},
    {Qt::Key_F1, Qt::NoModifier, 112},
    {Qt::Key_F12, Qt::NoModifier, 123},
    {Qt::Key_A, Qt::NoModifier, 65},
    {Qt::Key_Z, Qt::ShiftModifier, 90},
    {Qt::Key_0, Qt::NoModifier, 48},
    {Qt::Key_9, Qt::NoModifier, 57},
    {Qt::Key_0, Qt::KeypadModifier, 96},
    {Qt::Key_5, Qt::KeypadModifier, 101},
    {Qt::Key_9, Qt::KeypadModifier, 105},
    {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
    {Qt::Key_Plus, Qt::KeypadModifier, 107},
    {Qt::Key_Minus, Qt::KeypadModifier, 109},
    {Qt::Key_Period, Qt::KeypadModifier, 110},
    {Qt::Key_Slash, Qt::KeypadModifier, 111},
    // NumLock off: the keypad sends navigation keys, which keep their main codes.
    {Qt::Key_Insert, Qt::KeypadModifier, 45},
    {Qt::Key_Left, Qt::KeypadModifier, 37},
    {Qt::Key_Plus, Qt::NoModifier, 187},
    {Qt::Key_Minus, Qt::NoModifier, 189},
    {Qt::Key_Asterisk, Qt::NoModifier, 56},
    {Qt::Key_Backspace, Qt::NoModifier, 8},
    {Qt::Key_unknown, Qt::NoModifier, 0},
};

TEST(UiKeys, TranslationTable) {
    for (const KeyCase& c : kKeys)
        EXPECT_EQ(VirtualKeyFromQt(c.key, c.modifiers), c.code) << "Qt key 0x" << std::hex << c.key;
}

TEST(UiKeys, RealKeyEventsReachTheFormAsVirtualKeys) {
    TForm form(nullptr);
    std::vector<Word> downs;
    std::vector<Word> ups;
    TShiftState lastShift;
    form.OnKeyDown = [&](TObject* sender, Word& key, TShiftState shift) {
        EXPECT_EQ(sender, &form);
        downs.push_back(key);
        lastShift = shift;
    };
    form.OnKeyUp = [&](TObject*, Word& key, TShiftState) { ups.push_back(key); };
    form.Show();
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_Asterisk, Qt::KeypadModifier);
    QTest::keyClick(&form, Qt::Key_0, Qt::KeypadModifier);
    QTest::keyClick(&form, Qt::Key_Left);
    QTest::keyClick(&form, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&form, Qt::Key_Tab); // Tab is a dialog key: only its release arrives
    // Shift itself is a key (16) pressed before and released after the letter.
    EXPECT_EQ(downs, (std::vector<Word>{27, 106, 96, 37, 16, 65}));
    EXPECT_EQ(ups, (std::vector<Word>{27, 106, 96, 37, 65, 16, 9}));
    // Tab's press does not arrive, so the last one recorded is the letter's, made with Shift held.
    EXPECT_TRUE(lastShift.Contains(ssShift));
}

TEST(UiKeys, KeysStopAtTheControlThatGotThem) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    int formKeys = 0;
    int editKeys = 0;
    form.OnKeyDown = [&](TObject*, Word&, TShiftState) { ++formKeys; };
    edit->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        ++editKeys;
        // The key comes by reference, and setting it to 0 stops the character. The code is that of
        // the capital letter even without Shift, though the edit would have received a small x.
        if (key == 'X') key = 0; // swallowed: never typed
    };
    QTest::keyClick(edit, Qt::Key_Q);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(editKeys, 3);
    // The form gets no share of a key aimed at its child, not even of Escape, which the edit does
    // not turn into text.
    EXPECT_EQ(formKeys, 0);
    EXPECT_EQ(edit->Text(), AnsiString("q"));
}

TEST(UiKeys, ExceptionInKeyHandlerIsShown) {
    ScopedDialogAnswerer dialogs;
    TForm form(nullptr);
    int keys = 0;
    form.OnKeyDown = [&](TObject*, Word&, TShiftState) {
        // Counted before the throw, so the handler's runs are known even though none of them
        // finishes.
        ++keys;
        throw Exception(AnsiString::FromUtf8("zły klawisz"));
    };
    QTest::keyClick(&form, Qt::Key_Space);
    // The second press shows that the first exception neither escaped from event delivery nor
    // disconnected the handler: two runs, two dialogs.
    QTest::keyClick(&form, Qt::Key_Space);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(dialogs.Count(), 2);
}

} // namespace
