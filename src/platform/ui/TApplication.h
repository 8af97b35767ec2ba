// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/PlatformSlots.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/UiTypes.h"

class Exception;
class TForm;
struct DialogRequest;

/// The application object: owner of the forms it creates, shower of exceptions and
/// message boxes. A module may be handed another binary's application object, so the
/// dialog entry points are virtual: they run the code of whoever made the object.
class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    AnsiString ClassName() const override { return "TApplication"; }

    /// Creates a form owned by the application and stores it in `ref` (the first one
    /// becomes the main form).
    template <class F> void CreateForm(F*& ref) {
        ref = new F(this);
        if (!mainForm_) mainForm_ = ref;
    }
    TForm* MainForm() const { return mainForm_; }

    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }

    /// The exception's message (a '.' added when it ends in a character above '.') in an
    /// error box captioned with the title.
    virtual void ShowException(const Exception& e);
    /// A Windows-style message box (MB_* flags); returns the ID* of the answer.
    virtual int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);
    /// Every dialog of the layer goes through here, then to this binary's dialog service.
    virtual int ShowDialog(const DialogRequest& request);
    virtual void ProcessMessages();
    /// The test seams of the binary that made this object (see PlatformSlots).
    virtual PlatformSlots Slots() const { return OwnPlatformSlots(); }
    /// Runs the Qt event loop until Terminate.
    virtual void Run();
    virtual void Terminate();

protected:
    void Notification(TComponent* component, bool inserted) override;

private:
    TForm* mainForm_ = nullptr;
    AnsiString title_;
};
