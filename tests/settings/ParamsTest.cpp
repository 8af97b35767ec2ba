// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/InitialPanelText.h"
#include "platform/ui/TLabel.h"
#include "settings/PanelFixture.h"
#include "settings/PanelParams.h"

#include <string>

namespace {

// Checks how the settings panel becomes one text of "name=value; " pairs. CollectParams gathers
// the pairs from a container and the containers nested in it, and FormatParams sorts the list and
// writes it out. PanelParamsText gives the text for the form installed in TivornPanelForm. The
// Params tests use the real panel, the ParamList tests small hand-made panels and lists.
class Params : public PanelFixture {};

TEST_F(Params, InitialPanelText) {
    const std::string expected = kInitialPanelText;
    EXPECT_EQ(PanelParamsText().Bytes(), expected);

    LPAR list;
    CollectParams(form_->Panel_Tivorn, list);
    EXPECT_EQ(list.Count(), 33);
}

TEST_F(Params, TextFollowsThePanel) {
    form_->CkZestawy->SetChecked(true);
    form_->CBKategoria->SetItemIndex(5);
    form_->CkEkran->Hide();
    form_->CkEkran->SetChecked(true);
    const std::string text = PanelParamsText().Bytes();
    EXPECT_NE(text.find("TivornCBKategoria=" + AnsiString::FromUtf8("Rośliny i zwierzęta").Bytes() +
                        "; "),
              std::string::npos);
    EXPECT_NE(text.find("TivornCkZestawy=1; "), std::string::npos);
    EXPECT_NE(text.find("TivornCkPoziom=0; "), std::string::npos);
    EXPECT_NE(text.find("TivornCkEkran=1; "), std::string::npos) << "hidden boxes count";
}

TEST_F(Params, NoPanelGivesNoText) {
    // TearDown deletes the form through form_ and not through this global, so clearing it early
    // leaks nothing.
    TivornPanelForm = nullptr;
    EXPECT_TRUE(PanelParamsText().IsEmpty());
}

TEST(ParamList, NestedContainersAndOddValues) {
    TPanel outer(nullptr);
    // Ownership and nesting are separate here: outer owns the controls and frees them, while
    // SetParent alone decides the depth at which CollectParams meets them.
    auto* inner = new TPanel(&outer);
    inner->SetParent(&outer);
    inner->SetName("inner");
    auto* innermost = new TPanel(&outer);
    innermost->SetParent(inner);
    auto add = [&](TControl* c, TWinControl* parent, const char* name) {
        c->SetParent(parent);
        c->SetName(name);
    };
    auto* deep = new TCheckBox(&outer);
    add(deep, innermost, "b");
    deep->SetChecked(true);
    deep->SetEnabled(false);
    auto* empty = new TComboBox(&outer);
    add(empty, inner, "a");
    auto* edit = new TEdit(&outer);
    add(edit, &outer, "Z");
    edit->SetText("x=1; y");
    auto* label = new TLabel(&outer);
    add(label, &outer, "Label");

    LPAR list;
    CollectParams(&outer, list);
    AnsiString text;
    FormatParams(list, text);
    // Capitals sort before small letters; values are written as they are.
    EXPECT_EQ(text, "Z=x=1; y; a=; b=1; ");
    // Only the check box, the combo box and the edit give a pair. The label and the panels
    // themselves give none, named or not.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Params().front().first, "Z") << "the list is left sorted";

    TPanel bare(nullptr);
    // The list still holds three pairs at this point, so an empty result shows that collecting
    // starts afresh instead of appending.
    CollectParams(&bare, list);
    FormatParams(list, text);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(text.IsEmpty());
}

// Bytes compare as unsigned values. As signed ones, \xB9 would be negative and come first instead
// of last. A name that is the beginning of another sorts ahead of it, as "a" does before "ab".
TEST(ParamList, SortIsByteWise) {
    LPAR list;
    for (const char* name : {"b", "\xB9", "B", "a", "ab", "A"})
        list.Append({name, "v"});
    AnsiString text;
    FormatParams(list, text);
    EXPECT_EQ(text, "A=v; B=v; a=v; ab=v; b=v; \xB9=v; ");
}

} // namespace
