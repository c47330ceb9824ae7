// The "PGM Routing Rules" page on the tree's mixer: a rule's denied PGM buses ticked in the
// bit field, a tick stored in every selected rule as one step, and the bit field's picture.

#include "../LogicFrames/LogicFramesFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Mixers/PGMRoutingRule.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/PGMRoutingFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

namespace Testing {

using Quorvel_ns::TPGMRoutingFrm;

// Drives the PGM routing page with real mouse clicks and checks both sides of each edit: the mask
// the bit field shows and the mask the rules store. The constructor selects the mixer in the tree,
// so a frame shown later works on that mixer's rule list. The tests add rules first, then show the
// frame, pick rows by index through its controller, and click. Undo steps are counted around the
// action alone, since adding rules may leave steps of its own.
class PGMRoutingFrameTest : public LogicFramesFixture
{
protected:
    PGMRoutingFrameTest() { SelectTree(MixerBlock()); }

    // Appends the rule, so the row indexes passed to SelectOnly follow the order of the calls.
    // SetPGMDeny takes the mask as two 32-bit words, low word first: 0x8000000000 goes in as 0 and
    // 0x80. A failed insert throws, which ends the test before the null rule is used.
    Qvd_ns::IPGMRoutingRule& AddRule(const char16_t* name, std::uint64_t mask)
    {
        auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(MixerBlock());
        auto* rule =
            dynamic_cast<Qvd_ns::IPGMRoutingRule*>(mixer->GetPGMRules()->Insert(Bo_ns::END));
        if (!rule)
            throw std::runtime_error("no rule");
        (void)rule->AsQVO()->AsEditObject()->SetLabel(name);
        (void)rule->SetPGMDeny(static_cast<std::uint32_t>(mask),
                               static_cast<std::uint32_t>(mask >> 32));
        return *rule;
    }
    std::unique_ptr<TPGMRoutingFrm> Frame()
    {
        auto frame = Show<TPGMRoutingFrm>(Quorvel_ns::FrameClass_TPGMRoutingFrm);
        frame->resize(620, 460);
        return frame;
    }
    // The click lands at a fixed point inside the first cell, so the field must have finished its
    // layout before it. The second wait lets the change settle before the caller reads the rules.
    static void ClickFirstBus(BitFieldEdit::TQXMBitFieldEdit& buses)
    {
        buses.WaitForFrame();
        QTest::mouseClick(buses.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
        buses.WaitForFrame();
    }
};

TEST_F(PGMRoutingFrameTest, TheBitFieldNamesFortyEightBusesInFourColumns)
{
    auto frame = Frame();
    BitFieldEdit::TQXMBitFieldEdit& buses = frame->GetDeniedBuses();
    EXPECT_EQ(buses.GetUsedBits(), 48u);
    EXPECT_EQ(buses.GetColumns(), 4u);
    EXPECT_EQ(buses.GetBitName(0), u"PGM1");
    EXPECT_EQ(buses.GetBitName(47), u"PGM48");
    EXPECT_EQ(buses.parentWidget(), frame->Panel2);
    EXPECT_EQ(buses.pos(), QPoint(10, 80));
    EXPECT_EQ(frame->EditRuleName->maxLength(), 16);
}

TEST_F(PGMRoutingFrameTest, ARuleWithMaskFourTicksOnlyPGM3AndTickingPGM1StoresFive)
{
    // Mask 4 is bit 2, and bit 0 is PGM1, so the tick stands at PGM3. Ticking PGM1 adds bit 0: 4 |
    // 1 = 5.
    Qvd_ns::IPGMRoutingRule& rule = AddRule(u"No PGM3", 4);
    auto frame = Frame();
    SelectOnly(frame->GetController(), {0});
    ASSERT_TRUE(frame->GroupBox2->isEnabled());
    EXPECT_EQ(frame->EditRuleName->text(), QStringLiteral("No PGM3"));
    EXPECT_EQ(frame->GetDeniedBuses().GetDataBits(), 4u);
    const std::uint32_t steps = UndoStepCount();
    ClickFirstBus(frame->GetDeniedBuses());
    EXPECT_EQ(rule.GetPGMDeny(), 5u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Modify PGM Routing Rule");
}

TEST_F(PGMRoutingFrameTest, TwoSelectedRulesGetTheFullMaskInOneStep)
{
    // The rules start with different buses denied, bit 2 (PGM3) and bit 39 (PGM40). Both end at 5,
    // so the second rule takes the whole mask of the field and loses PGM40; merging just the
    // clicked bit would have given 0x8000000001.
    Qvd_ns::IPGMRoutingRule& first = AddRule(u"A", 4);
    Qvd_ns::IPGMRoutingRule& second = AddRule(u"B", 0x8000000000ULL);
    auto frame = Frame();
    SelectOnly(frame->GetController(), {0, 1});
    const std::uint32_t steps = UndoStepCount();
    ClickFirstBus(frame->GetDeniedBuses());
    EXPECT_EQ(first.GetPGMDeny(), 5u);
    EXPECT_EQ(second.GetPGMDeny(), 5u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Modify PGM Routing Rule");
    // One undo has to bring back each rule's own old mask, not a shared one.
    Undo();
    EXPECT_EQ(first.GetPGMDeny(), 4u);
    EXPECT_EQ(second.GetPGMDeny(), 0x8000000000ULL);
}

TEST_F(PGMRoutingFrameTest, NothingSelectedDisablesTheGroupWithAnEmptyMask)
{
    Qvd_ns::IPGMRoutingRule& rule = AddRule(u"A", 7);
    auto frame = Frame();
    SelectOnly(frame->GetController(), {0});
    const std::uint32_t steps = UndoStepCount();
    (void)frame->GetController().ClearSelection(true);
    EXPECT_FALSE(frame->GroupBox2->isEnabled());
    EXPECT_TRUE(frame->EditRuleName->text().isEmpty());
    EXPECT_EQ(frame->GetDeniedBuses().GetDataBits(), 0u);
    EXPECT_EQ(UndoStepCount(), steps);
    // Emptying the field for the missing selection must not be taken for an edit, or the rule
    // would drop from 7 to 0.
    EXPECT_EQ(rule.GetPGMDeny(), 7u);
}

TEST_F(PGMRoutingFrameTest, TheAddButtonAddsARuleToTheList)
{
    auto frame = Frame();
    IdleTurn(frame->GetController());
    ASSERT_TRUE(frame->Button1->isEnabled());
    frame->Button1->click();
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(MixerBlock());
    EXPECT_EQ(mixer->GetPGMRules()->Size(), 1u);
    EXPECT_EQ(ElementRows(frame->GetController(), *frame->VSTRules), 1u);
}

TEST_F(PGMRoutingFrameTest, TheDeniedBusesLookRight)
{
    // Sets bit 2 and bit 47, so the picture holds a tick in each 32-bit word of the mask, the last
    // one on PGM48.
    AddRule(u"No PGM3", 0x800000000004ULL);
    auto frame = Frame();
    SelectOnly(frame->GetController(), {0});
    frame->GetDeniedBuses().WaitForFrame();
    WaitForFrame(*frame);
    ExpectMatchesGolden(frame->GetDeniedBuses(), "pgm_routing_denied_buses");
}

}  // namespace Testing
