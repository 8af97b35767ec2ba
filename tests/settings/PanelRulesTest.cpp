// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PanelFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// The boxes a person clicks, by short name.
TCheckBox* Box(TTivornPanelForm& f, char name) {
    // A letter without a case gives null, and ClickBox reads the height of the box it is handed,
    // so a new letter in kRuleCases needs its case here first.
    switch (name) {
    case 'P':
        return f.CkPoziom;
    case 'Z':
        return f.CkZestawy;
    case 'S':
        return f.CkSkojarzenia;
    case 'U':
        return f.CkUlozone;
    default:
        return nullptr;
    }
}

// One row of the click table: the boxes to click on a freshly built form, and the state expected
// after the last click.
struct RuleCase {
    // Read from left to right, one letter per click, with the letters of Box. An empty string
    // clicks nothing and so checks the starting state.
    const char* clicks;
    // Expected: CkPoziom, CkZestawy, level field and arrows enabled, CBKategoria enabled,
    // CkSkojarzenia, CkUlozone, CkUlozone enabled.
    bool poziom, zestawy, levelRow, kategoria, skojarzenia, ulozone, ulozoneEnabled;
};

// Two rules run through the rows. CkPoziom and CkZestawy are always opposites, the level row
// following the first and CBKategoria the second, so clicking either box flips both. CkUlozone is
// enabled only while CkSkojarzenia is checked, and clearing the latter clears it too. In "USS" the
// first S clears and disables CkUlozone; the second enables it again but does not bring its tick
// back.
const RuleCase kRuleCases[] = {
    {"", true, false, true, false, true, false, true},
    {"Z", false, true, false, true, true, false, true},
    {"ZZ", true, false, true, false, true, false, true},
    {"P", false, true, false, true, true, false, true},
    {"PP", true, false, true, false, true, false, true},
    {"ZP", true, false, true, false, true, false, true},
    {"PZ", true, false, true, false, true, false, true},
    {"U", true, false, true, false, true, true, true},
    {"US", true, false, true, false, false, false, false},
    // A disabled box does not take the click.
    {"USU", true, false, true, false, false, false, false},
    {"USS", true, false, true, false, true, false, true},
    {"UZ", false, true, false, true, true, true, true},
    {"SZ", false, true, false, true, false, false, false},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "clicks \"" << c.clicks << "\"";
}

class PanelRules : public PanelFixture {};
// TEST_P needs a fixture with the parameter interface. PanelRules stays apart from it, so that its
// TEST_F cases run once and without a parameter.
class PanelRuleClicks : public PanelFixture, public testing::WithParamInterface<RuleCase> {};

TEST_P(PanelRuleClicks, KeepTheBoxesConsistent) {
    const RuleCase& c = GetParam();
    form_->Show();
    TTivornPanelForm& f = *form_;
    for (const char* k = c.clicks; *k; ++k)
        ClickBox(Box(f, *k));
    EXPECT_EQ(f.CkPoziom->Checked(), c.poziom);
    EXPECT_EQ(f.CkZestawy->Checked(), c.zestawy);
    EXPECT_EQ(f.EPoziom->Enabled(), c.levelRow);
    EXPECT_EQ(f.UDPoziom->Enabled(), c.levelRow);
    EXPECT_EQ(f.CBKategoria->Enabled(), c.kategoria);
    EXPECT_EQ(f.CkSkojarzenia->Checked(), c.skojarzenia);
    EXPECT_EQ(f.CkUlozone->Checked(), c.ulozone);
    EXPECT_EQ(f.CkUlozone->Enabled(), c.ulozoneEnabled);
}

INSTANTIATE_TEST_SUITE_P(Table, PanelRuleClicks, testing::ValuesIn(kRuleCases),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                             // googletest accepts only non-empty, unique names of letters, digits
                             // and underscores. The click strings meet that, except the empty one,
                             // which gets a name of its own; two rows with equal clicks would
                             // clash.
                             const std::string clicks = info.param.clicks;
                             return clicks.empty() ? std::string("None") : clicks;
                         });

TEST_F(PanelRules, ChangingABoxFromCodeRunsTheSameRules) {
    // The engine and the host set boxes from code; the rules must still hold.
    form_->CkZestawy->SetChecked(true);
    EXPECT_FALSE(form_->CkPoziom->Checked());
    EXPECT_FALSE(form_->EPoziom->Enabled());
    EXPECT_TRUE(form_->CBKategoria->Enabled());
    form_->CkPoziom->SetChecked(true);
    EXPECT_FALSE(form_->CkZestawy->Checked());
    EXPECT_FALSE(form_->CBKategoria->Enabled());
    EXPECT_TRUE(form_->UDPoziom->Enabled());
}

TEST_F(PanelRules, RowSwitchesEnableTheirFields) {
    form_->Show();
    EXPECT_FALSE(form_->ECzasReakcji->Enabled());
    EXPECT_FALSE(form_->UDCzasReakcji->Enabled());
    ClickBox(form_->CkCzasReakcji);
    EXPECT_TRUE(form_->CkCzasReakcji->Checked());
    EXPECT_TRUE(form_->ECzasReakcji->Enabled());
    EXPECT_TRUE(form_->UDCzasReakcji->Enabled());
    ClickBox(form_->CkCzasReakcji);
    EXPECT_FALSE(form_->ECzasReakcji->Enabled());
    EXPECT_FALSE(form_->UDCzasReakcji->Enabled());
    // The hidden switches of the rows shown as labels follow the same rule.
    form_->CkCzasTreningu->SetChecked(false);
    EXPECT_FALSE(form_->ECzasTreningu->Enabled());
    form_->CkCzasTreningu->SetChecked(true);
    EXPECT_TRUE(form_->ECzasTreningu->Enabled());
}

TEST_F(PanelRules, OneDeviceAlwaysStaysChecked) {
    form_->Show();
    ClickBox(form_->CkKlawiatura);
    EXPECT_FALSE(form_->CkKlawiatura->Checked());
    ClickBox(form_->CkMysz);
    EXPECT_TRUE(form_->CkMysz->Checked()) << "the last device is checked again";
    // With the touch screen checked as well, the mouse can now be cleared. That makes the touch
    // screen the last device, so the next click on it is undone in turn.
    ClickBox(form_->CkEkran);
    ClickBox(form_->CkMysz);
    EXPECT_FALSE(form_->CkMysz->Checked());
    ClickBox(form_->CkEkran);
    EXPECT_TRUE(form_->CkEkran->Checked());
    // The box just clicked is the one that comes back; the rule does not fall back on some other
    // device.
    EXPECT_FALSE(form_->CkPanel->Checked());
}

TEST_F(PanelRules, ErrorInformationIsOneChoice) {
    form_->Show();
    EXPECT_TRUE(form_->RBDetekcja->Checked());
    ClickBox(form_->RBAnaliza);
    EXPECT_TRUE(form_->RBAnaliza->Checked());
    EXPECT_FALSE(form_->RBDetekcja->Checked());
}

} // namespace
