// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Exception.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTimer.h"
#include "platform/ui/TUpDown.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Pairs a class name with a function that makes one such component, so that a single loop can
// check them all.
struct ClassCase {
    const char* expected;
    // Gets the owner for the new component. The pointer it returns is not the caller's to delete,
    // since the owner frees it.
    std::function<TComponent*(TComponent*)> make;
};

TEST(UiComponent, ClassNamesAreTheClassLibraryNames) {
    // Holds every component made below until the test ends, which is why the loop deletes nothing.
    TComponent owner(nullptr);
    const ClassCase cases[] = {
        {"TPanel", [](TComponent* o) { return new TPanel(o); }},
        {"TLabel", [](TComponent* o) { return new TLabel(o); }},
        {"TShape", [](TComponent* o) { return new TShape(o); }},
        {"TImage", [](TComponent* o) { return new TImage(o); }},
        {"TTimer", [](TComponent* o) { return new TTimer(o); }},
        {"TForm", [](TComponent* o) { return new TForm(o); }},
        {"TSpeedButton", [](TComponent* o) { return new TSpeedButton(o); }},
        {"TCheckBox", [](TComponent* o) { return new TCheckBox(o); }},
        {"TRadioButton", [](TComponent* o) { return new TRadioButton(o); }},
        {"TEdit", [](TComponent* o) { return new TEdit(o); }},
        {"TUpDown", [](TComponent* o) { return new TUpDown(o); }},
        {"TComboBox", [](TComponent* o) { return new TComboBox(o); }},
        {"TGroupBox", [](TComponent* o) { return new TGroupBox(o); }},
        {"TButton", [](TComponent* o) { return new TButton(o); }},
        {"TComponent", [](TComponent* o) { return new TComponent(o); }},
    };
    for (const ClassCase& c : cases) {
        TComponent* component = c.make(&owner);
        EXPECT_EQ(component->ClassName(), AnsiString(c.expected));
        EXPECT_TRUE(component->ClassNameIs(c.expected));
    }
    // The two globals exist already and need no factory, so they are checked outside the table.
    EXPECT_EQ(Application->ClassName(), AnsiString("TApplication"));
    EXPECT_EQ(Screen->ClassName(), AnsiString("TScreen"));
}

// Counts destructions so a test can see who freed what.
struct Probe : TComponent {
    // The counter belongs to the test and must outlive the probe, because the destructor writes to
    // it. The tests declare it before the owner for that reason.
    Probe(TComponent* owner, int* deaths) : TComponent(owner), deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(UiComponent, OwnerFreesWhatItStillHoldsLastFirst) {
    int deaths = 0;
    // Held by pointer so that the test can destroy the owner midway and look at the counter
    // afterwards.
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* a = new Probe(owner.get(), &deaths);
    auto* b = new Probe(owner.get(), &deaths);
    a->SetName("a");
    b->SetName("b");
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    // The component was named "b" and is found as "B": the lookup ignores case.
    EXPECT_EQ(owner->FindComponent("B"), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    // Neither probe is deleted by hand, so both counts below can only come from the owner's
    // destruction.
    owner.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(UiComponent, ComponentDestroyedFirstLeavesItsOwner) {
    int deaths = 0;
    TComponent owner(nullptr);
    auto* first = new Probe(&owner, &deaths);
    auto* second = new Probe(&owner, &deaths);
    // Deleting an owned component directly is allowed: it takes itself off the owner's list.
    // Otherwise the owner would free it a second time at the end of the test.
    delete first;
    ASSERT_EQ(owner.ComponentCount(), 1);
    // The list closes up, so the second probe moves from index 1 to index 0. Index 1 is then past
    // the end and gives null instead of failing.
    EXPECT_EQ(owner.Components(0), second);
    EXPECT_EQ(owner.Components(1), nullptr);
    // Moving to another owner takes it off the first list.
    TComponent other(nullptr);
    // The new owner is declared last and so is destroyed first, freeing the probe while the
    // counter is still alive. The old owner must have dropped it by then.
    other.InsertComponent(second);
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(second->Owner(), &other);
}

TEST(UiComponent, ControlOwnedElsewhereDiesWithItsParent) {
    // The bar case: parent is the form, owner is someone else; both orders must be clean.
    auto owner = std::make_unique<TComponent>(nullptr);
    // Owner and parent are separate ties here: the owner lists both the panel and the label, while
    // the form lists only its direct child, the panel.
    auto form = std::make_unique<TForm>(nullptr);
    auto* panel = new TPanel(owner.get());
    panel->SetParent(form.get());
    auto* label = new TLabel(owner.get());
    label->SetParent(panel);
    EXPECT_EQ(form->ControlCount(), 1);
    EXPECT_EQ(owner->ComponentCount(), 2);
    form.reset(); // frees the panel and, with it, the label
    // The form freed both controls, though it did not own them, and each one left its owner's
    // list. A stale entry would be freed again when the owner goes.
    EXPECT_EQ(owner->ComponentCount(), 0);

    // The same ties in the other order: this time the owner goes first and the form stays.
    auto form2 = std::make_unique<TForm>(nullptr);
    auto* panel2 = new TPanel(owner.get());
    panel2->SetParent(form2.get());
    owner.reset(); // the owner frees the panel; the form must forget it
    EXPECT_EQ(form2->ControlCount(), 0);
    EXPECT_EQ(form2->Controls(0), nullptr);
}

TEST(UiComponent, ParentListsDrawingControlsBeforeWindowedOnesInCreationOrder) {
    TForm form(nullptr);
    auto* p1 = new TPanel(&form);
    auto* l1 = new TLabel(&form);
    auto* p2 = new TPanel(&form);
    auto* s1 = new TShape(&form);
    // Parents are set in creation order, panels and drawing controls mixed, so the order checked
    // below comes from the sorting and not from the calls.
    for (TControl* c : std::initializer_list<TControl*>{p1, l1, p2, s1})
        c->SetParent(&form);
    ASSERT_EQ(form.ControlCount(), 4);
    // The label and the shape come first in their own creation order, then the two panels in
    // theirs: p1, l1, p2, s1 becomes l1, s1, p1, p2.
    EXPECT_EQ(form.Controls(0), l1);
    EXPECT_EQ(form.Controls(1), s1);
    EXPECT_EQ(form.Controls(2), p1);
    EXPECT_EQ(form.Controls(3), p2);
    // The front is the end of the list, so p1 passes p2 and takes index 3.
    p1->BringToFront();
    EXPECT_EQ(form.Controls(3), p1);
    // Drawing-only controls stay under the windowed ones.
    const auto children = form.children();
    // Qt stacks sibling widgets in the order of the child list, later ones on top, so a smaller
    // index means the shape lies underneath.
    EXPECT_LT(children.indexOf(s1), children.indexOf(p2));
    delete p2;
    EXPECT_EQ(form.ControlCount(), 3);
}

TEST(UiComponent, CaptionFollowsTheNameUntilSetApart) {
    TPanel panel(nullptr);
    panel.SetName("Panel1");
    // No caption has been set, so it takes the name. Once SetCaption gives a different text, later
    // renames leave it alone.
    EXPECT_EQ(panel.Caption(), AnsiString("Panel1"));
    panel.SetCaption("GOTOWE");
    panel.SetName("PGotowe");
    EXPECT_EQ(panel.Caption(), AnsiString("GOTOWE"));
    EXPECT_EQ(panel.Name(), AnsiString("PGotowe"));
}

TEST(UiComponent, SettingItselfAsParentIsRefused) {
    TPanel outer(nullptr);
    auto* inner = new TPanel(&outer);
    inner->SetParent(&outer);
    // The inner panel already sits in the outer one, so this call would close a loop of parents.
    // It has to throw before it changes anything, hence the null parent below.
    EXPECT_THROW(outer.SetParent(inner), Exception);
    EXPECT_EQ(outer.Parent(), nullptr);
}

} // namespace
