// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/ControlTreeDump.h"

#include "platform/ui/TControl.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"
#include "platform/ui/TWinControl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QWidget>

namespace {

// Turns a live tree of controls into JSON and writes it to a file. ControlJson follows the
// parent-child tree from the root and nests each child inside its parent's object.
// CollectComponents follows ownership instead and gathers whatever is not a control, such as
// timers, into one flat list. ControlTreeJson joins the two results, and WriteControlTree saves
// them.
QString ColorText(TColor color) {
    // A colour with the system flag gets eight digits and any other at least six, so 255 is
    // written as 0x0000FF.
    return QString::asprintf(color & kSystemColorFlag ? "0x%08X" : "0x%06X", color);
}

QJsonObject Rect(int left, int top, int width, int height) {
    return {{QStringLiteral("left"), left},
            {QStringLiteral("top"), top},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height}};
}

QJsonObject FontJson(const TFont& font) {
    QJsonArray style;
    const TFontStyles s = font.Style();
    if (s.Contains(fsBold)) style.append(QStringLiteral("bold"));
    if (s.Contains(fsItalic)) style.append(QStringLiteral("italic"));
    if (s.Contains(fsUnderline)) style.append(QStringLiteral("underline"));
    if (s.Contains(fsStrikeOut)) style.append(QStringLiteral("strikeout"));
    return {{QStringLiteral("name"), QString::fromStdString(font.Name().ToUtf8())},
            {QStringLiteral("size"), font.Size()},
            {QStringLiteral("style"), style},
            {QStringLiteral("color"), ColorText(font.Color())}};
}

const char* ShapeName(TShapeType shape) {
    switch (shape) {
    case stRectangle:
        return "stRectangle";
    case stSquare:
        return "stSquare";
    case stRoundRect:
        return "stRoundRect";
    case stRoundSquare:
        return "stRoundSquare";
    case stEllipse:
        return "stEllipse";
    case stCircle:
        return "stCircle";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new enumerator is not handled.
    return "?";
}

// Calls itself for the children, passing the same `window` down, so windowBounds is relative to
// the root at every depth. A control at 10, 20 in a panel at 100, 50 of the window, with no
// further offset between them, gets 110, 70.
QJsonObject ControlJson(TControl& control, QWidget* window) {
    QJsonObject o;
    o[QStringLiteral("class")] = control.ClassName().ToQString();
    o[QStringLiteral("name")] = control.Name().ToQString();
    o[QStringLiteral("bounds")] =
        Rect(control.Left(), control.Top(), control.Width(), control.Height());
    // mapTo needs a real ancestor of the widget, so the root, which is the window itself, is given
    // 0, 0 directly.
    const QPoint inWindow =
        control.Widget() == window ? QPoint(0, 0) : control.Widget()->mapTo(window, QPoint(0, 0));
    o[QStringLiteral("windowBounds")] =
        Rect(inWindow.x(), inWindow.y(), control.Width(), control.Height());
    o[QStringLiteral("visible")] = control.Visible();
    o[QStringLiteral("showing")] = control.Showing();
    o[QStringLiteral("enabled")] = control.Enabled();
    const QString caption = control.Caption().ToQString();
    o[QStringLiteral("caption")] = caption;
    // Written only when it differs from the caption; a missing "text" therefore means that the two
    // are equal.
    if (const QString text = control.Text().ToQString(); text != caption)
        o[QStringLiteral("text")] = text;
    o[QStringLiteral("font")] = FontJson(*control.Font());
    o[QStringLiteral("color")] = ColorText(control.Color());

    // Pen, brush and shape are present only for shapes, as the picture's size is only for images;
    // a reader has to allow for their absence.
    if (auto* shape = dynamic_cast<TShape*>(&control)) {
        o[QStringLiteral("shape")] = QLatin1String(ShapeName(shape->Shape()));
        o[QStringLiteral("pen")] =
            QJsonObject{{QStringLiteral("color"), ColorText(shape->Pen()->Color())},
                        {QStringLiteral("width"), shape->Pen()->Width()}};
        o[QStringLiteral("brush")] =
            QJsonObject{{QStringLiteral("color"), ColorText(shape->Brush()->Color())},
                        {QStringLiteral("clear"), shape->Brush()->Style() == bsClear}};
    }
    if (auto* image = dynamic_cast<TImage*>(&control))
        o[QStringLiteral("picture")] =
            QJsonObject{{QStringLiteral("width"), image->Picture()->Width()},
                        {QStringLiteral("height"), image->Picture()->Height()}};

    QJsonArray children;
    if (auto* parent = dynamic_cast<TWinControl*>(&control))
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (TControl* child = parent->Controls(i)) children.append(ControlJson(*child, window));
    // Written for every control, as an empty array when it has no children or cannot have them.
    o[QStringLiteral("children")] = children;
    return o;
}

// Controls are left out of the list, since the tree is where they belong, but their own components
// are still searched, so a timer owned by a control is found. The owner's name in each entry keeps
// the relation that the flat list loses.
void CollectComponents(const TComponent& owner, QJsonArray& out) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* c = owner.Components(i);
        if (c == nullptr) continue;
        if (dynamic_cast<TControl*>(c) == nullptr) {
            QJsonObject o{{QStringLiteral("class"), c->ClassName().ToQString()},
                          {QStringLiteral("name"), c->Name().ToQString()},
                          {QStringLiteral("owner"), owner.Name().ToQString()}};
            if (auto* timer = dynamic_cast<TTimer*>(c)) {
                o[QStringLiteral("interval")] = static_cast<int>(timer->Interval());
                o[QStringLiteral("enabled")] = timer->Enabled();
            }
            out.append(o);
        }
        CollectComponents(*c, out);
    }
}

} // namespace

QJsonObject ControlTreeJson(TControl& root) {
    QJsonObject tree = ControlJson(root, root.Widget());
    QJsonArray components;
    // Called for the root only, because the search already goes down through everything it owns.
    CollectComponents(root, components);
    tree[QStringLiteral("components")] = components;
    return tree;
}

bool WriteControlTree(TControl& root, const QString& path, QString& error) {
    const QByteArray json = QJsonDocument(ControlTreeJson(root)).toJson(QJsonDocument::Indented);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure
    // leaves an existing file at `path` as it was. The first step that fails ends the chain, and
    // an incomplete write is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        error =
            QStringLiteral("cannot write the control tree to %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
