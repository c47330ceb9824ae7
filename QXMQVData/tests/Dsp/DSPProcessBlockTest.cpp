/*
 * Covers the behaviour of a process block other than its costs: which sub-blocks its type gives
 * it, how factors and fill lines keep to the Fitter's dividers, what names it shows, and how it is
 * dumped and written. The function table and the Fitter are filled first, because creating a block
 * already looks up its function and may add sub-blocks to it. The device's mixers and a project's
 * talkback members supply names that a block finds through its id. Writing goes one way: reading
 * the output into another DSP restores no sub-blocks.
 */
#include "DSPBlockFixture.h"

#include <Platform/Text/StringList.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace Qvd_ns;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Testing::DSPBlockFixture;

class DSPProcessBlockTest : public DSPBlockFixture
{};

TEST_F(DSPProcessBlockTest, TheTypeDecidesTheFunctionAndTheDefaultSubProcesses)
{
    AddFunction(0x1000, 1, {1, 2, 3, 4, 5, 6, 7, 8}, u"Fixed");
    TDSPProcessBlock& block = NewBlock(0x1000);
    (void)block.AddSubProc(0x1000, TDSPSubProcClass::Standard);
    (void)block.GetResources();
    ASSERT_FALSE(block.IsDirty());

    block.SetProcessType(0x1000);
    EXPECT_TRUE(block.IsDirty()) << "the current type only marks the block";
    EXPECT_EQ(block.GetSubProcessing().Size(), 1u);

    block.SetProcessType(0x7777);
    // The sub-blocks are removed even though the new type is then rejected, so a failed change
    // still costs the block its content.
    EXPECT_EQ(block.GetProcessType(), 0x1000) << "a type outside the table keeps the old one";
    EXPECT_EQ(block.GetSubProcessing().Size(), 0u) << "but the sub-blocks are gone";

    (void)block.AddSubProc(0x1000, TDSPSubProcClass::Standard);
    // Type 0 needs no record in the table: it is accepted and leaves the block without a function.
    block.SetProcessType(0);
    EXPECT_EQ(block.GetProcessType(), 0);
    EXPECT_EQ(block.GetSubProcessing().Size(), 0u);

    TDSPFunctionsInfo::ReadIniFile();
    // The small table from above is replaced by the built-in one, whose record 0x1200 lies under
    // mask 4 and names two default sub-processes. The mask must be switched before the block is
    // created, as the lookup happens then.
    Fitter.Mask = 4;
    TDSPProcessBlock& fixed = NewBlock(0x1200, 2);
    ASSERT_EQ(fixed.GetSubProcessing().Size(), 2u);
    EXPECT_EQ(Sub(fixed, 0).GetProcessType(), 0x2201);
    EXPECT_EQ(Sub(fixed, 1).GetProcessType(), 0x2202);
    // Sub-processes that come from the function's defaults count as standard ones and not as
    // additional ones.
    EXPECT_EQ(fixed.CountSubProcs(TDSPSubProcClass::Standard), 2);
    EXPECT_EQ(fixed.CountSubProcs(TDSPSubProcClass::Additional), 0);
    EXPECT_EQ(fixed.GetMFact(), 1u);
}

TEST_F(DSPProcessBlockTest, FactorsFollowTheirGrid)
{
    AddFunction(0x1004, 1, {});
    Fitter.SumLine = 0x1004;
    struct TCase
    {
        std::int32_t Divider;
        std::uint32_t Factor;
        std::uint32_t Expected;
    };
    // Factors are rounded up to a multiple of the divider, with one multiple as the least: for
    // divider 4, 0 becomes 4, 5 becomes 8 and 8 stays. A divider of 0 means no grid, but the
    // factor is still at least 1.
    const TCase cases[] = {{4, 0, 4}, {4, 5, 8}, {4, 8, 8}, {0, 5, 5}, {0, 0, 1}};
    TDSPProcessBlock& line = NewBlock(0x1004);
    for (const TCase& c : cases) {
        Fitter.SumInputsDivider = c.Divider;
        line.SetMFact(c.Factor);
        EXPECT_EQ(line.GetMFact(), c.Expected)
            << "divider " << c.Divider << ", factor " << c.Factor;
    }

    AddFunction(0x1007, 1, {});
    AddFunction(0x1008, 1, {});
    Fitter.SOFBlock = 0x1007;
    Fitter.SOFLine = 0x1008;
    // The divider also governs the number of lines: one line alone is padded to two by a fill
    // line.
    Fitter.SOFInputsDivider = 2;
    TDSPProcessBlock& block = NewBlock(0x1007, 2);
    (void)block.AddLine(1, 0x1008, 2, 1, TDSPSubProcClass::Standard);
    ASSERT_EQ(block.GetSubProcessing().Size(), 2u) << "the line and its fill line";
    EXPECT_EQ(block.GetMFact(), 2u);
    // The change travels up and down again: the line raises its block from 2 to 6, and the block
    // then raises the fill line, so that the lines share one factor.
    Sub(block, 0).SetMFact(6);
    EXPECT_EQ(block.GetMFact(), 6u) << "a raised line raises its block";
    EXPECT_EQ(Sub(block, 1).GetMFact(), 6u) << "and the block every smaller line";
}

TEST_F(DSPProcessBlockTest, OutputBlocksHoldFillLinesUntilRealOnesCome)
{
    AddFunction(0x1005, 1, {});
    AddFunction(0x1006, 1, {});
    Fitter.OFBlock = 0x1005;
    Fitter.OFLine = 0x1006;
    // The block is made up to four lines as soon as it is created, before a real line exists.
    Fitter.MinOFCount = 4;
    Fitter.SOFInputsDivider = 2;
    TDSPProcessBlock& block = NewBlock(0x1005);
    ASSERT_EQ(block.GetSubProcessing().Size(), 4u);
    EXPECT_EQ(block.CountFillLines(), 4);
    EXPECT_EQ(Sub(block, 3).GetBlockName(), u"(Fill)");

    (void)block.AddLine(7, 0x1006, 2, 9, TDSPSubProcClass::Standard);
    EXPECT_EQ(block.GetSubProcessing().Size(), 4u) << "a real line takes a fill line's place";
    // The real line stands at the front, ahead of the three fill lines that remain.
    EXPECT_EQ(Sub(block, 0).GetID(), 7u);
    EXPECT_EQ(Sub(block, 0).GetBlockName(), u"(unknown OF)");
    EXPECT_EQ(block.FindSubProc(7, 0x1006), &Sub(block, 0));

    // Three more lines use up the remaining fill lines, which makes four real ones. The fifth
    // needs a new place, and since 5 is not a multiple of 2, one fill line brings the total to 6.
    for (std::uint32_t id = 8; id <= 11; ++id)
        (void)block.AddLine(id, 0x1006, 2, 20 + id, TDSPSubProcClass::Standard);
    EXPECT_EQ(block.GetSubProcessing().Size(), 6u) << "the fifth line is padded to the divider";
    EXPECT_EQ(block.CountFillLines(), 1);
    // Six lines are already a multiple of 2, so the call adds none, as the count that follows
    // shows.
    EXPECT_EQ(block.FillLines(0x1006, 2), 3);
    EXPECT_EQ(block.CountSubProcsOfType(0x1006), 6);
}

TEST_F(DSPProcessBlockTest, BlocksAreNamedForWhatTheyStandFor)
{
    // The functions share one label, so the different names below must come from the type and the
    // id.
    for (const std::int32_t type : {0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1009, 0x1010})
        AddFunction(type, 1, {}, u"Function");
    struct TCase
    {
        std::int32_t Type;
        std::uint32_t ID;
        const char16_t* Name;
    };
    // Some names are built from the id's two bytes: 0x0302 is fader 3 with layer index 2, which is
    // C counted from A, and 0x0102 is card 1 with port index 2, shown as 3. Types that stand for
    // an object the device does not have get a placeholder.
    const TCase cases[] = {
        {0x1001, 0x0302, u"Fader03 Layer C"}, {0x1003, 5, u"(unknown mixer Sum Block)"},
        {0x1009, 0x0102, u"Card 1 Port 3"},   {0x1000, 3, u"(unknown FP)"},
        {0x1002, 3, u"(unknown LV)"},         {0x1004, 0, u"(unknown Bus)"},
        {0x1010, 0, u"(unknown CF)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NewBlock(c.Type, c.ID).GetBlockName(), c.Name) << std::hex << c.Type;

    Testing::TAutomixMixer mixer(5, u"Main", false);
    // The id 5 above gave an unknown mixer because the device had none yet. With this mixer in the
    // list the low byte 5 of 0x0105 finds it.
    Device.Mixers.push_back(&mixer);
    TDSPProcessBlock& sum = NewBlock(0x1003, 0x0105);
    (void)sum.AddSubProc(0x1004, TDSPSubProcClass::Standard);
    EXPECT_EQ(sum.GetBlockName(), u"Main SumBlock 1 Lines") << "the mixer of the id's low byte";

    AddFunction(0x1011, 1, {}, u"Root");
    Testing::TMaskDSP& dsp = NewDSP(0x100, 1);
    TDSPProcessBlock& placed = NewBlock(0x1001, 0x0302);
    // A block still in the fixture's vector has no parent block. Once placed, it reports the label
    // of the DSP's own function.
    EXPECT_EQ(placed.GetParentBlockName(), u"none");
    dsp.AddBlock(&placed);
    EXPECT_EQ(placed.GetParentBlockName(), u"Root");
}

TEST_F(DSPProcessBlockTest, AnAutomixMixerAddsItsFunctionToItsSumBlock)
{
    Fitter.Mask = 4;
    AddFunction(0x1214, 4, {});
    AddFunction(61, 4, {});
    Testing::TAutomixMixer plain(1, u"Plain", false);
    Testing::TAutomixMixer automix(2, u"Auto", true);
    // The mixers are in place before the blocks are created, because the block's id selects its
    // mixer at that point: 1 finds the plain one and 2 the one with automix.
    Device.Mixers = {&plain, &automix};
    EXPECT_EQ(NewBlock(0x1214, 1).GetSubProcessing().Size(), 0u);
    TDSPProcessBlock& block = NewBlock(0x1214, 2);
    ASSERT_EQ(block.GetSubProcessing().Size(), 1u);
    EXPECT_EQ(Sub(block, 0).GetProcessType(), 61);
    // The automix function is entered as additional, so it is not taken for one of the block's
    // standard lines.
    EXPECT_EQ(block.CountSubProcs(TDSPSubProcClass::Additional), 1);
    EXPECT_EQ(block.CountSubProcs(TDSPSubProcClass::Standard), 0);
}

TEST_F(DSPProcessBlockTest, ADumpIndentsEachLevel)
{
    AddFunction(0x1003, 1, {}, u"Sum");
    AddFunction(0x1004, 1, {0, 0, 0, 1, 0, 0, 1, 1}, u"Line");
    TDSPProcessBlock& block = NewBlock(0x1003);
    (void)block.AddSubProc(0x1004, TDSPSubProcClass::Standard);
    (void)block.AddSubProc(0x1004, TDSPSubProcClass::Standard);
    Platform::TStringList lines;
    // The second argument is the indent of the first level, and each deeper level adds four more
    // spaces, so the lines start after 2 and 6. Names are padded to ten characters, and just the
    // start is compared because the resource text follows.
    block.Dump(lines, 2);
    ASSERT_EQ(lines.Count(), 4u);
    const auto startsWith = [](const Platform::UString& text, Platform::UStringView start) {
        return text.substr(0, start.size()) == start;
    };
    EXPECT_TRUE(startsWith(lines.Strings(0), u"  Type: Sum       , ID: 1, Subs: 2, Res:"))
        << Platform::UStringToUtf8(lines.Strings(0));
    EXPECT_TRUE(startsWith(lines.Strings(1), u"      Type: Line      , ID: 1, Subs: 0, Res:"))
        << Platform::UStringToUtf8(lines.Strings(1));
    EXPECT_TRUE(startsWith(lines.Strings(2), u"      Type: Line      , ID: 2, Subs: 0, Res:"));
    EXPECT_EQ(lines.Strings(3), u"") << "an empty line closes the sub-blocks";

    Bo_ns::TObjectsList functions;
    (void)block.CollectFunctions(functions);
    // Functions are collected by id without repeats: the two lines share 0x1004, so three blocks
    // give two entries.
    EXPECT_EQ(functions.Count(), 2u);
    EXPECT_TRUE(functions.ContainsId(0x1003) && functions.ContainsId(0x1004));
}

TEST_F(DSPProcessBlockTest, BlocksAreWrittenAndNeverRead)
{
    AddFunction(0x1003, 1, {});
    AddFunction(0x1004, 1, {0, 0, 0, 0, 0, 0, 1, 1});
    AddFunction(0x1011, 1, {});
    Fitter.SumBlock = 0x1003;
    TDSPProcessBlock& plain = NewBlock(0x1004);
    TDSPProcessBlock& sum = NewBlock(0x1003, 2);
    (void)sum.AddSubProc(0x1004, TDSPSubProcClass::Standard);
    const Testing::TBytes plainBytes = Write(plain, Bo_ns::bffNoHeader);
    const Testing::TBytes sumBytes = Write(sum, Bo_ns::bffNoHeader);
    EXPECT_EQ(Testing::TopLevelBlockIDs(plainBytes), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(sumBytes), (std::vector<std::uint32_t>{1}))
        << "only a DSP root writes its sub-blocks";
    EXPECT_GT(sumBytes.size(), plainBytes.size()) << "a sum block adds its factor and lines";

    Testing::TMaskDSP& dsp = NewDSP(0x100, 1);
    dsp.AddBlock(&sum);
    dsp.AddBlock(&plain);
    // Block 1 carries the DSP's own values and block 2 its sub-blocks. Asking for values only
    // leaves the second one out.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(dsp, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(dsp, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));

    const Testing::TBytes bytes = Write(dsp);
    Testing::TMaskDSP& other = NewDSP(0x200, 1);
    (void)Read(bytes, other);
    // The target is a DSP of the same kind, so the empty result is not due to a type that does not
    // match.
    EXPECT_EQ(other.GetSubProcessing().Size(), 0u) << "nothing is read back";
    EXPECT_EQ(dsp.GetSubProcessing().Size(), 2u);
}

// A block of a DSP type of its own, whatever its device's fitter would find.
class TTypedBlock : public TDSPProcessBlock
{
public:
    using TDSPProcessBlock::SetDSPType;
    using TDSPProcessBlock::TDSPProcessBlock;
};

TEST_F(DSPProcessBlockTest, ATalkbackLineIsNamedAfterItsMember)
{
    AddFunction(0x1017, 1, {});
    std::unique_ptr<TQVProject> project = NewProject();
    auto* device = dynamic_cast<TNetDevice*>(project->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(device, nullptr);
    ITalkbackSystem* talkback = project->GetGlobalData()->GetTalkbackSystem();
    ITalkbackMatrix* matrix = talkback ? talkback->GetMatrix() : nullptr;
    ASSERT_NE(matrix, nullptr);
    // One member is inserted ahead of the one that gets the label, so the name must be found by
    // the member's id and not by taking the first entry.
    Bo_ns::TBOBaseVector& members = *matrix->GetMembers()->AsVector();
    (void)members.Insert(Bo_ns::END);
    auto* member = dynamic_cast<IQVObject*>(members.Insert(Bo_ns::END));
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(member->AsEditObject()->SetLabel(u"Studio"));

    TQVObjectVec blocks(&ClassID_TDSPProcessBlock, device, 0, u"UnassignedProc", 0);
    auto* block = new TTypedBlock(&blocks);
    (void)blocks.InsertElem(Bo_ns::END, block, false);
    // The DSP type comes first: 0x1017 is in the table for type 1 alone, and without that type the
    // lookup would not find it and the process type would not be taken.
    block->SetDSPType(1);
    block->SetProcessType(0x1017);
    ASSERT_EQ(block->GetProcessType(), 0x1017);
    (void)block->SetID(member->AsBO()->GetID(), 0);
    EXPECT_EQ(block->GetBlockName(), u"Studio");
    (void)block->SetID(member->AsBO()->GetID() + 5, 0);
    // An id that no member has gives the placeholder and not the name found before, so the name
    // follows the current id.
    EXPECT_EQ(block->GetBlockName(), u"(unknown talkback member)");
    blocks.Clear();
}

}  // namespace
