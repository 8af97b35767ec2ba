// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/ControlTreeDump.h"

#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"

#include "TreeChild.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Bounds as "left,top width x height", so a failure reads plainly.
std::string Rect(const QJsonValue& bounds) {
    // Qt reads a missing object or key as 0, so absent bounds show up as "0,0 0x0" in the failure
    // text instead of crashing the test.
    const QJsonObject b = bounds.toObject();
    return std::to_string(b[QStringLiteral("left")].toInt()) + "," +
           std::to_string(b[QStringLiteral("top")].toInt()) + " " +
           std::to_string(b[QStringLiteral("width")].toInt()) + "x" +
           std::to_string(b[QStringLiteral("height")].toInt());
}

// A small form, never shown, with one example of each thing the dump has to tell apart: nested
// controls, a hidden one, a shape with a pen and a timer that is no control. The form is passed as
// owner to all of them and Window deletes none itself.
struct Window {
    // Has to stay the first member: members are initialised in order of declaration, and the ones
    // below take the form's address.
    TForm form{nullptr};
    TPanel* column = new TPanel(&form);
    TLabel* word = new TLabel(&form);
    TLabel* hidden = new TLabel(&form);
    TShape* frame = new TShape(&form);
    TTimer* timer = new TTimer(&form);

    Window() {
        form.SetName("MainForm");
        form.SetBounds(0, 0, 500, 400);
        column->SetName("Column");
        // The parent, not the owner, decides the place in the tree. Everything here is owned by
        // the form, yet Word and Hidden go under Column.
        column->SetParent(&form);
        column->SetBounds(40, 30, 200, 300);
        column->SetColor(0x00FFCC);
        word->SetName("Word");
        // Turned off before the bounds and caption are set, so that the text cannot change the
        // 80x24 size the test expects.
        word->SetAutoSize(false);
        word->SetParent(column);
        word->SetBounds(12, 20, 80, 24);
        word->SetCaption(AnsiString::FromUtf8("źdźbło"));
        word->Font()->SetName("Arial");
        word->Font()->SetSize(16);
        word->Font()->SetStyle({fsBold, fsUnderline});
        word->Font()->SetColor(0x0000FF);
        hidden->SetName("Hidden");
        hidden->SetParent(column);
        hidden->SetVisible(false);
        frame->SetName("Frame");
        frame->SetParent(&form);
        frame->SetBounds(250, 10, 100, 50);
        frame->Pen()->SetColor(0x2FB359);
        frame->Pen()->SetWidth(8);
        timer->SetName("TimerSec");
        timer->SetInterval(1000);
        // Stopped, so the dump has to write a false flag, and no tick can come while a test runs.
        timer->SetEnabled(false);
    }
};

TEST(ControlTreeDump, ControlsWithTheirBoundsTextsFontsAndColours) {
    Window w;
    const QJsonObject tree = ControlTreeJson(w.form);
    EXPECT_EQ(tree[QStringLiteral("class")].toString(), QStringLiteral("TForm"));
    EXPECT_EQ(Rect(tree[QStringLiteral("windowBounds")]), "0,0 500x400");
    // Column and Frame only. Word and Hidden are one level further down, and the timer is listed
    // under components.
    ASSERT_EQ(tree[QStringLiteral("children")].toArray().size(), 2);

    const QJsonObject column = TreeChild(tree, "Column");
    EXPECT_EQ(column[QStringLiteral("class")].toString(), QStringLiteral("TPanel"));
    EXPECT_EQ(column[QStringLiteral("color")].toString(), QStringLiteral("0x00FFCC"));
    const QJsonObject word = TreeChild(column, "Word");
    EXPECT_EQ(word[QStringLiteral("class")].toString(), QStringLiteral("TLabel"));
    EXPECT_EQ(Rect(word[QStringLiteral("bounds")]), "12,20 80x24");
    // Offsets add up along the parents: 40 + 12 = 52 from the left and 30 + 20 = 50 from the top.
    // The size stays the same.
    EXPECT_EQ(Rect(word[QStringLiteral("windowBounds")]), "52,50 80x24");
    EXPECT_EQ(word[QStringLiteral("caption")].toString(), QStringLiteral("źdźbło"));
    // A label has its words under caption alone; a text entry must not appear beside it.
    EXPECT_FALSE(word.contains(QStringLiteral("text")));
    EXPECT_TRUE(word[QStringLiteral("visible")].toBool());
    const QJsonObject font = word[QStringLiteral("font")].toObject();
    EXPECT_EQ(font[QStringLiteral("name")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(font[QStringLiteral("size")].toInt(), 16);
    EXPECT_EQ(font[QStringLiteral("style")].toArray(),
              (QJsonArray{QStringLiteral("bold"), QStringLiteral("underline")}));
    EXPECT_EQ(font[QStringLiteral("color")].toString(), QStringLiteral("0x0000FF"));

    // The own flag, not whether it is on screen: the form was never shown.
    EXPECT_FALSE(TreeChild(column, "Hidden")[QStringLiteral("visible")].toBool());
    // Word's own visible flag is true, so the two entries differ for the same label.
    EXPECT_FALSE(word[QStringLiteral("showing")].toBool());

    const QJsonObject frame = TreeChild(tree, "Frame");
    EXPECT_EQ(frame[QStringLiteral("pen")].toObject()[QStringLiteral("color")].toString(),
              QStringLiteral("0x2FB359"));
    EXPECT_EQ(frame[QStringLiteral("pen")].toObject()[QStringLiteral("width")].toInt(), 8);

    const QJsonArray components = tree[QStringLiteral("components")].toArray();
    // The form owns five objects, but the four controls are already in the tree and must not be
    // repeated here.
    ASSERT_EQ(components.size(), 1);
    const QJsonObject timer = components[0].toObject();
    EXPECT_EQ(timer[QStringLiteral("class")].toString(), QStringLiteral("TTimer"));
    EXPECT_EQ(timer[QStringLiteral("name")].toString(), QStringLiteral("TimerSec"));
    // A component has no parent to be nested under, so the owner's name tells where it belongs.
    EXPECT_EQ(timer[QStringLiteral("owner")].toString(), QStringLiteral("MainForm"));
    EXPECT_EQ(timer[QStringLiteral("interval")].toInt(), 1000);
    EXPECT_FALSE(timer[QStringLiteral("enabled")].toBool());
}

TEST(ControlTreeDump, SystemColoursKeepTheirFlag) {
    Window w;
    // A panel's default colour is the button face, a system colour.
    w.column->SetColor(clBtnFace);
    const QJsonObject column = TreeChild(ControlTreeJson(w.form), "Column");
    // All eight digits are written: the high bit marks a system colour, and cutting the value to
    // six digits would leave 0x00000F, an ordinary colour.
    EXPECT_EQ(column[QStringLiteral("color")].toString(), QStringLiteral("0x8000000F"));
}

TEST(ControlTreeDump, WritesTheFileWholeOrSaysWhy) {
    Window w;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tree.json"));
    QString error;
    ASSERT_TRUE(WriteControlTree(w.form, path, error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The form does not change between the two dumps, so the parsed file must equal a fresh tree.
    // A file cut short would not parse and would give an empty object.
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object(), ControlTreeJson(w.form));

    // The folder named missing does not exist, so the file cannot be created.
    const QString bad = dir.filePath(QStringLiteral("missing/tree.json"));
    EXPECT_FALSE(WriteControlTree(w.form, bad, error));
    // The message has to name the path that failed, so the user can see which file was meant.
    EXPECT_TRUE(error.contains(bad)) << error.toStdString();
}

} // namespace
