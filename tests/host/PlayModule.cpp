// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in module for the host's unattended runs, built like the real one (its
// own copy of the class-library layer, nothing but the exports visible): a small
// exercise window and a settings panel of layer controls. It writes what a person
// did to stdout ("key: 40", "click: Slot", "set: PlayEWiek=12") so a test can check
// what the host's input reached.

#include "module/TivornExports.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TBitmap.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"
#include "platform/ui/VirtualKeys.h"

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <memory>

namespace {

// One exercise form and one settings form are kept in these globals, and their handlers print a
// line for the input they receive. InitializeScriptForms has to come first, as it takes over the
// host's application and screen and builds both forms. ShowExerForm then runs the exercise modally
// and hands a result to the callback, if one was set, while the host takes the settings panel by
// its address. FinalizeScriptForms deletes the forms and clears the pointers.
TrnResultsCallback callback = nullptr;
TForm* exercise = nullptr;
TForm* settings = nullptr;
// Owned by settings and deleted with it, so it is never deleted on its own.
TPanel* panel = nullptr;

// Each line is flushed at once. Standard output going to a pipe is otherwise held back in blocks,
// and a test waiting for a line would not see it in time.
void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Draws a plain picture, encodes it as a BMP in memory and loads it through the layer's own
// reader, so the module needs no image file.
std::unique_ptr<TBitmap> Picture() {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
    return bitmap;
}

// The owner decides the label's lifetime and the parent where it appears. The click handler reads
// the name when the click comes, and it may hold the bare pointer because it is stored in the
// label itself.
TLabel* Label(TComponent* owner, TWinControl* parent, const char* name, const char* caption,
              int left, int top) {
    auto* label = new TLabel(owner);
    label->SetName(name);
    label->SetParent(parent);
    label->SetCaption(AnsiString::FromUtf8(caption));
    label->SetLeft(left);
    label->SetTop(top);
    label->OnClick = [label](TObject*) { Say("click: " + label->Name().ToUtf8()); };
    return label;
}

void BuildExercise(TApplication* application) {
    exercise = new TForm(application);
    exercise->SetName("PlayForm");
    exercise->SetCaption("Play");
    exercise->SetBounds(0, 0, 400, 300);
    // Lets the form's OnKeyDown see a key even when a control on the form has the focus.
    exercise->SetKeyPreview(true);
    exercise->OnKeyDown = [](TObject*, Word& key, TShiftState) {
        // Printed before the key is acted on, so Escape is reported too and only then closes the
        // form.
        Say("key: " + std::to_string(key));
        if (key == VK_ESCAPE) exercise->Close();
        // The pace dialog, asked of the dialog service as the exercise asks it.
        static int pace = 2;
        // The current pace goes out in the request's flags. An answer from 1 to 3 replaces it and
        // any other keeps it, so with pace 2 an answer of 0 still prints "pace: 2". The variable
        // is static and carries over to the next training.
        if (key == VK_MULTIPLY) {
            DialogRequest request;
            request.kind = DialogRequest::OwnForm;
            request.flags = static_cast<unsigned>(pace);
            request.text = AnsiString::FromUtf8("Określ tempo zadania:");
            const int chosen = Application->ShowDialog(request);
            if (chosen >= 1 && chosen <= 3) pace = chosen;
            Say("pace: " + std::to_string(pace));
        }
    };

    auto* column = new TPanel(exercise);
    column->SetName("Column");
    column->SetParent(exercise);
    column->SetBounds(20, 30, 200, 150);
    column->SetCaption("");
    column->SetColor(0x00FFCC);
    TLabel* word = Label(exercise, column, "Word", "kot", 10, 12);
    word->Font()->SetName("Arial");
    word->Font()->SetSize(14);
    word->Font()->SetStyle({fsBold, fsItalic});
    word->Font()->SetColor(0x0000FF);
    Label(exercise, column, "Hidden", "ukryty", 10, 60)->SetVisible(false);

    auto* frame = new TShape(exercise);
    frame->SetName("Frame");
    frame->SetParent(column);
    frame->SetBounds(100, 10, 60, 40);
    frame->Pen()->SetColor(0x2FB359);
    frame->Pen()->SetWidth(3);
    frame->Brush()->SetStyle(bsClear);

    auto* image = new TImage(exercise);
    image->SetName("Picture");
    image->SetParent(exercise);
    image->SetBounds(250, 30, 60, 40);
    // Picture() on the image is its own member, while the argument calls the function above, which
    // makes a new bitmap each time.
    image->Picture()->SetGraphic(Picture());
    // The picture shows up a moment after the window: the first "screen".
    image->SetVisible(false);

    // On screen from the start, as the bar's clock is: not yet a task screen.
    auto* clock = new TImage(exercise);
    clock->SetName("Clock");
    clock->SetParent(exercise);
    clock->SetBounds(340, 240, 30, 20);
    clock->Picture()->SetGraphic(Picture());

    Label(exercise, exercise, "Slot", "GOTOWE", 250, 200);

    auto* timer = new TTimer(exercise);
    timer->SetName("TimerSec");
    timer->SetInterval(300);
    timer->SetEnabled(false);
    // Works as a single shot: the timer starts disabled, OnShow enables it, and the first tick
    // after 300 ms switches it off before showing the picture.
    timer->OnTimer = [image, timer](TObject*) {
        timer->SetEnabled(false);
        image->SetVisible(true);
        Say("screen: up");
    };
    // Runs each time the form is shown. Nothing hides the picture again, so in a second training
    // it is there from the start, though "screen: up" is still printed.
    exercise->OnShow = [timer](TObject*) { timer->SetEnabled(true); };
}

// The form only holds the panel and is not shown by this module. The names given here are the ones
// used in the printed lines.
void BuildSettings(TApplication* application) {
    settings = new TForm(application);
    settings->SetName("PlaySettings");
    panel = new TPanel(settings);
    panel->SetName("PlayPanel");
    panel->SetParent(settings);
    panel->SetBounds(0, 0, 320, 200);

    auto* mouse = new TCheckBox(settings);
    mouse->SetName("PlayCkMysz");
    mouse->SetParent(panel);
    mouse->SetBounds(8, 8, 150, 20);
    mouse->SetCaption("Mysz");
    mouse->OnClick = [mouse](TObject*) {
        Say(std::string("set: PlayCkMysz=") + (mouse->Checked() ? "1" : "0"));
    };

    auto* detect = new TRadioButton(settings);
    detect->SetName("PlayRBDetekcja");
    detect->SetParent(panel);
    detect->SetBounds(8, 32, 150, 20);
    detect->SetChecked(true);
    auto* analyse = new TRadioButton(settings);
    analyse->SetName("PlayRBAnaliza");
    analyse->SetParent(panel);
    analyse->SetBounds(8, 56, 150, 20);

    // Takes numbers from 1 to 99; anything else is refused as the module's panel does.
    auto* age = new TEdit(settings);
    age->SetName("PlayEWiek");
    age->SetParent(panel);
    age->SetBounds(8, 80, 80, 22);
    age->SetText("5");
    age->SetTabStop(true);
    // The last accepted entry, shared with the handler so that it outlives this function. With 5
    // accepted, typing 100 prints "refused: 100" and puts 5 back, while 12 with blanks around it
    // is trimmed, printed as set and remembered.
    auto last = std::make_shared<AnsiString>("5");
    age->OnExit = [age, last](TObject*) {
        // As the module's own fields: the blanks around an entry go.
        age->SetText(age->Text().Trim());
        bool ok = false;
        const int v = age->Text().ToQString().toInt(&ok);
        // An empty field fails the conversion as letters do, so it is refused and the last entry
        // returns.
        if (!ok || v < 1 || v > 99) {
            Say("refused: " + age->Text().ToUtf8());
            age->SetText(*last);
            return;
        }
        *last = age->Text();
        Say("set: PlayEWiek=" + age->Text().ToUtf8());
    };

    auto* pace = new TComboBox(settings);
    pace->SetName("PlayCBTempo");
    pace->SetParent(panel);
    pace->SetBounds(8, 110, 120, 22);
    pace->SetTabStop(true);
    pace->Items()->Add("wolne");
    pace->Items()->Add("normalne");
    pace->Items()->Add("szybkie");
    pace->SetItemIndex(0);
    // Reports the index, counted from 0, so choosing "szybkie" prints 2.
    pace->OnChange = [pace](TObject*) {
        Say("set: PlayCBTempo=" + std::to_string(pace->ItemIndex()));
    };
}

} // namespace

int32_t InitializeScriptForms(TApplication* application, TScreen* screen) {
    // The module has its own copy of the layer and so its own Application and Screen. They must
    // point at the host's objects before any form is built or dialog asked for.
    Application = application;
    Screen = screen;
    BuildExercise(application);
    BuildSettings(application);
    return 0;
}

int32_t ShowExerForm(int32_t hostParam1, int32_t hostParam2) {
    // Returns only when the exercise form closes, so the callback runs after the training. The
    // result is zeroed apart from the host's two parameters, which go back unchanged.
    exercise->ShowModal();
    TRN_RESULTS r{};
    r.HostParam1 = hostParam1;
    r.HostParam2 = hostParam2;
    if (callback != nullptr) callback(r);
    return 0;
}

TTivornMainForm* GetExerFormAddress() {
    return reinterpret_cast<TTivornMainForm*>(exercise);
}

// There is no form of this type here; the host reaches the settings through GetPanelAddress.
TTivornPanelForm* GetPropFormAddress() {
    return nullptr;
}

TPanel* GetPanelAddress() {
    return panel;
}

// The pointers are cleared after deletion, so a second call deletes null pointers and does
// nothing.
void FinalizeScriptForms() {
    delete settings;
    settings = nullptr;
    panel = nullptr;
    delete exercise;
    exercise = nullptr;
}

void GetScriptInfo(SCRIPT_INIT* info) {
    // With a null pointer nothing is written. Otherwise the whole structure is cleared first, so
    // fields not set below are zero.
    if (info == nullptr) return;
    *info = SCRIPT_INIT{};
    std::snprintf(info->Kind, sizeof info->Kind, "Gra");
    std::snprintf(info->Title, sizeof info->Title, "Play");
    std::snprintf(info->Id, sizeof info->Id, "Play");
}

// Null may be passed to remove the callback, as ShowExerForm checks for it before calling.
int32_t SetCallbackFunction(TrnResultsCallback function) {
    callback = function;
    return 0;
}
