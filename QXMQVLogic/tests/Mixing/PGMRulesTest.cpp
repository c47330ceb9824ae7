// The PGM routing rules of a mixer: the limit on adding and pasting, paste of copied but not
// of cut rules, and one undo step for the masks of all selected rules.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/PGMRoutingRule.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Mixing/Ctrlpgmrules.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

namespace Testing {

using Qvlogic_ns::TEditControllerPGMRules;
using namespace Qxm_ctrls;

// Rules go straight into the mixer's own rule vector through AddRule, and a controller is then
// built over the mixer with MakeRules. Tests select rows, run actions or set masks on the
// controller and check the outcome in that same vector, in the clipboard or in the undo history.
// Rules are added before the controller is made, so its rows already include them.
class PGMRulesTest : public SnapshotsFixture
{
protected:
    // Appends at the end, so call order is row order. A failed cast throws because the helper
    // returns a reference and gtest's ASSERT macros work only in functions returning void; the
    // exception still fails the test.
    Qvd_ns::IPGMRoutingRule& AddRule(const char16_t* name)
    {
        auto* rule =
            dynamic_cast<Qvd_ns::IPGMRoutingRule*>(Mixer->GetPGMRules()->Insert(Bo_ns::END));
        if (!rule)
            throw std::runtime_error("no rule");
        (void)rule->AsQVO()->AsEditObject()->SetLabel(name);
        return *rule;
    }
    auto MakeRules() { return Make<TEditControllerPGMRules>(Mixer->AsQVO()->AsBO()); }
    std::uint32_t RuleCount() { return Mixer->GetPGMRules()->Size(); }
};

TEST_F(PGMRulesTest, AMixerStandsForItsRulesAndAnythingElseIsNoContext)
{
    AddRule(u"No AUX");
    auto rules = MakeRules();
    EXPECT_EQ(rules->GetRules(), Mixer->GetPGMRules());
    // No constants are set in this test, so this is the limit that holds without them.
    EXPECT_EQ(rules->GetMaxRules(), 20u);
    ASSERT_EQ(Rows(*rules), 1);
    // Column 0 is the position counted from one, so row 0 reads "1". Column 2 lies behind the
    // label and answers an empty text.
    EXPECT_EQ(Text(*rules, 0, 0), "1");
    EXPECT_EQ(Text(*rules, 0, 1), "No AUX");
    EXPECT_EQ(Text(*rules, 0, 2), "");
    EXPECT_EQ(rules->GetElementTypeName(), u"PGM Routing Rule");
    EXPECT_EQ(rules->GetControllerTypeID(), 0x01120032u);

    auto other = Make<TEditControllerPGMRules>(Device->AsQVO()->AsBO());
    Bo_ns::IBlockObject* context = Device->AsQVO()->AsBO();
    EXPECT_FALSE(other->ResolveContext(context, nullptr));
    EXPECT_FALSE(Enabled(*other, ecaAdd));
    EXPECT_FALSE(Enabled(*other, ecaPaste));
    // These two stay on without a mixer, while Add and Paste need one.
    EXPECT_TRUE(Enabled(*other, ecaDeleteKey));
    EXPECT_TRUE(Enabled(*other, ecaMultiSelect));
}

TEST_F(PGMRulesTest, TheActionsInTheirOrderWithTheirShortcuts)
{
    auto rules = MakeRules();
    struct TRow
    {
        TQXMEditControllerAction ID;
        const char16_t* Name;
        const char16_t* Caption;
        Platform::Ui::TShortCut ShortCut;
    };
    using Platform::Ui::scCtrl;
    const TRow rows[] = {
        {ecaAdd, u"ECA_ADD", u"Add", 0},
        {ecaDelete, u"ECA_DEL", u"Remove", 0},
        {ecaCut, u"ECA_CUT", u"Cut", static_cast<Platform::Ui::TShortCut>(scCtrl | 'X')},
        {ecaCopy, u"ECA_COPY", u"Copy", static_cast<Platform::Ui::TShortCut>(scCtrl | 'C')},
        {ecaPaste, u"ECA_PASTE", u"Paste", static_cast<Platform::Ui::TShortCut>(scCtrl | 'V')}};
    Platform::Ui::TActionList* actions = rules->GetActionList();
    // The count is asserted first because the loop uses the action's index to read rows; one
    // action more would read past the table.
    ASSERT_EQ(actions->Count(), static_cast<std::int32_t>(std::size(rows)));
    for (std::int32_t index = 0; index < actions->Count(); ++index) {
        Platform::Ui::TAction* action = actions->GetAction(index);
        EXPECT_EQ(action->GetTag(), rows[index].ID);
        EXPECT_EQ(action->GetName(), rows[index].Name);
        EXPECT_EQ(action->GetCaption(), rows[index].Caption);
        EXPECT_EQ(action->GetShortCut(), rows[index].ShortCut);
    }
}

TEST_F(PGMRulesTest, AtTheLimitAddAndPasteAreOffUntilARuleIsRemoved)
{
    // The scope needs a name to last until the end of the test. An unnamed temporary would be gone
    // before the controller is asked for its limit.
    const TConstantsScope constants("[Default]\r\nMAX_PGM_ROUTINGRULES=2\r\n");
    AddRule(u"A");
    AddRule(u"B");
    auto rules = MakeRules();
    ASSERT_EQ(rules->GetMaxRules(), 2u);
    // A rule is copied first, so the clipboard has something to paste and only the limit can be
    // what turns Paste off.
    SelectOnly(*rules, {0});
    ASSERT_TRUE(rules->PerformAction(ecaCopy, nullptr));
    EXPECT_FALSE(Enabled(*rules, ecaAdd));
    EXPECT_FALSE(Enabled(*rules, ecaPaste));
    EXPECT_FALSE(rules->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(RuleCount(), 2u);

    SelectOnly(*rules, {1});
    ASSERT_TRUE(rules->PerformAction(ecaDelete, nullptr));
    ASSERT_EQ(RuleCount(), 1u);
    // One rule of two leaves room for one more. The copy taken at the limit is still on the
    // clipboard, and pasting it brings the count back to 2.
    EXPECT_TRUE(Enabled(*rules, ecaAdd));
    EXPECT_TRUE(Enabled(*rules, ecaPaste));
    ASSERT_TRUE(rules->PerformAction(ecaPaste, nullptr));
    ASSERT_EQ(RuleCount(), 2u);
}

TEST_F(PGMRulesTest, WithoutALimitNothingIsAdded)
{
    const TConstantsScope constants("[Default]\r\nMAX_PGM_ROUTINGRULES=0\r\n");
    auto rules = MakeRules();
    // A limit of 0 means no rules at all, not an unlimited number: the empty vector is already
    // full.
    EXPECT_EQ(rules->GetMaxRules(), 0u);
    EXPECT_FALSE(Enabled(*rules, ecaAdd));
    EXPECT_FALSE(rules->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(RuleCount(), 0u);
}

TEST_F(PGMRulesTest, CopiedRulesArePastedButCutOnesNeverBackIntoTheirVector)
{
    AddRule(u"A");
    auto rules = MakeRules();
    SelectOnly(*rules, {0});
    struct TCase
    {
        TQXMEditControllerAction Mode;
        bool FromHere;
        bool Paste;
    };
    // Only a cut from this same controller is refused. A cut from elsewhere and a copy from either
    // place can be pasted.
    for (const TCase& c : {TCase{ecaCopy, true, true}, TCase{ecaCut, true, false},
                           TCase{ecaCut, false, true}, TCase{ecaCopy, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.FromHere);
        Clipboard.Clear();
        // The first argument is the controller the entry came from, null for a foreign one. The
        // object is the same rule in all four cases, so only mode and origin can change the
        // answer.
        Clipboard.AddObject(c.FromHere ? rules.get() : nullptr, c.Mode,
                            rules->GetElementObject(nullptr, 0));
        EXPECT_EQ(Enabled(*rules, ecaPaste), c.Paste);
    }
    // Anything else than a rule does not paste here.
    Clipboard.Clear();
    // A foreign copy is a combination that was accepted above for a rule, so the refusal here
    // comes from the kind of object.
    Clipboard.AddObject(nullptr, ecaCopy, Device->AsQVO()->AsEditObject());
    EXPECT_FALSE(rules->HasClipboardContent(rules->GetContext()));
    EXPECT_FALSE(Enabled(*rules, ecaPaste));
}

TEST_F(PGMRulesTest, OneMaskForEverySelectedRuleInOneStep)
{
    // Braced initialisers run from left to right, so A to D become rows 0 to 3. D stays unselected
    // to show that the mask does not reach it.
    Qvd_ns::IPGMRoutingRule* added[] = {&AddRule(u"A"), &AddRule(u"B"), &AddRule(u"C"),
                                        &AddRule(u"D")};
    auto rules = MakeRules();
    SelectOnly(*rules, {0, 1, 2});
    const std::uint32_t steps = UndoStepCount();
    const std::int32_t fills = rules->Fills;
    // The low half of the mask comes first and the high half second: 0x5 and 0x80000000 join to
    // 0x8000000000000005, which sets bits 0, 2 and 63.
    EXPECT_TRUE(rules->SetDeniedRoutings(0x5, 0x80000000u));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Modify PGM Routing Rule");
    EXPECT_GT(rules->Fills, fills);
    for (std::int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(added[index]->GetPGMDeny(), 0x8000000000000005ull) << index;
    EXPECT_EQ(added[3]->GetPGMDeny(), 0u);

    // The same mask again changes nothing: no step stays and the list is not rebuilt.
    const std::int32_t refills = rules->Fills;
    EXPECT_FALSE(rules->SetDeniedRoutings(0x5, 0x80000000u));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(rules->Fills, refills);

    // A single undo has to clear all three masks, which it could not do if each rule had a step of
    // its own.
    Undo();
    for (std::int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(added[index]->GetPGMDeny(), 0u) << index;
}

}  // namespace Testing
