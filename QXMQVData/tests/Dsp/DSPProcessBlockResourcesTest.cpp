/*
 * Works through what DSP blocks cost and what follows from it: whether a block fits on a DSP, how
 * alike two blocks are, and how lines move when a block is split. Costs are arrays of eight
 * counters that come from the function table and are changed by formulas depending on the DSP type
 * and the kind of block. The fixture's Fitter says which function types play the roles of sum
 * block, line and output block, and Fitter.Mask selects the records, so both are set before the
 * blocks are made. Trials and failed splits must leave blocks, classes and positions unchanged.
 */
#include "DSPBlockFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using namespace Qvd_ns;
using Testing::DSPBlockFixture;
using TCounters = std::array<std::int32_t, 8>;

class DSPResourcesTest : public DSPBlockFixture
{
protected:
    // A sum block of type 1 with lines that cost the counters each; the block costs nothing.
    TDSPProcessBlock& SumBlockWithLines(std::uint32_t lines, const TCounters& line)
    {
        // The roles are given to the Fitter before the block is created. The lines get the ids 1
        // to the given count, each with factor 1 and the same cost.
        AddFunction(0x1003, 1, {});
        AddFunction(0x1004, 1, line);
        Fitter.SumBlock = 0x1003;
        Fitter.SumLine = 0x1004;
        Fitter.MaxSumLines = 100;
        TDSPProcessBlock& block = NewBlock(0x1003);
        for (std::uint32_t index = 0; index < lines; ++index)
            (void)block.AddLine(index + 1, 0x1004, 1, index + 1, TDSPSubProcClass::Standard);
        return block;
    }
};

TEST_F(DSPResourcesTest, AnUnknownTypeCostsItsSubBlocks)
{
    Fitter.Mask = 4;
    AddFunction(0x1200, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    TDSPProcessBlock& block = NewBlock(0x7777);
    (void)block.AddSubProc(0x1200, TDSPSubProcClass::Standard);
    (void)block.AddSubProc(0x1200, TDSPSubProcClass::Standard);
    // One sub-block has 4 ticks and 6 cache-miss ticks, which makes 10, and two make 20. The sixth
    // counter is still reported on its own as 12. Under this mask the third counter is paid twice,
    // 2 * 3 = 6, unlike on type 1.
    EXPECT_EQ(CountersOf(block.GetResources()), (TCounters{2, 4, 6, 20, 10, 12, 14, 16}))
        << "each sub-block adds its cache-miss ticks to its ticks";
}

TEST_F(DSPResourcesTest, TypeOneCountsAFunctionsPluginMemoryOnce)
{
    AddFunction(0x1000, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    TDSPProcessBlock& first = NewBlock(0x1000, 1);
    TDSPProcessBlock& second = NewBlock(0x1000, 2);
    // Both calls share this set. The first call enters the function in it, and the second finds it
    // there.
    TMessageIDSet counted;
    EXPECT_EQ(CountersOf(first.GetResources(counted)), (TCounters{1, 2, 3, 10, 5, 6, 7, 8}));
    // The second use drops the third and sixth counters, and its ticks stay at 4 because no
    // cache-miss ticks are added. The first use paid 4 + 6 = 10.
    EXPECT_EQ(CountersOf(second.GetResources(counted)), (TCounters{1, 2, 0, 4, 5, 0, 7, 8}));
    EXPECT_EQ(CountersOf(second.GetResources()), (TCounters{1, 2, 3, 10, 5, 6, 7, 8}))
        << "asked on its own";
}

TEST_F(DSPResourcesTest, KindFormulas)
{
    // Round4 on an output-function block of type 2 without lines.
    Fitter.Mask = 2;
    // The record has to be under mask 2 to match Fitter.Mask, as a block looks its function up by
    // type and mask together.
    AddFunction(0x1105, 2, {8, 9, 0, 10, 0, 0, 0, 0});
    EXPECT_EQ(CountersOf(NewBlock(0x1105).GetResources()), (TCounters{12, 12, 0, 6, 0, 0, 0, 0}));

    // A multichannel sum block of type 4: ten lines of two output channels each.
    Fitter.Mask = 4;
    Fitter.SumBlock = 0x1214;
    // A divider of 1 lets the factor 4 set below stand as it is; a larger one could round it up to
    // its own grid.
    Fitter.SumInputsDivider = 1;
    AddFunction(0x1214, 4, {0, 0, 0, 0, 0, 0, 3, 5});
    AddFunction(0x1204, 4, {0, 0, 0, 0, 0, 0, 0, 2});
    TDSPProcessBlock& sum = NewBlock(0x1214, 2);
    for (int line = 0; line < 10; ++line)
        (void)sum.AddSubProc(0x1204, TDSPSubProcClass::Standard);
    sum.SetMFact(4);
    ASSERT_EQ(sum.GetMFact(), 4u);
    const Dspfunctions_ns::TDSPResource r = sum.GetResources();
    EXPECT_EQ(r.GetChIn(), 4 * 3 + 24);
    // Ten lines times the 5 output channels in the block's own record. The 20 in the code memory
    // further down is the ten lines with two output channels each.
    EXPECT_EQ(r.GetChOut(), 10 * 5);
    EXPECT_EQ(r.GetMemData(), 4 * 10 + 6 * 4);
    EXPECT_EQ(r.GetMemCode(), 20 * (4 + 4));

    // The automix function by its factor.
    Fitter.Mask = 1;
    AddFunction(61, 1, {1, 2, 3, 4, 5, 6, 0, 0});
    TDSPProcessBlock& automix = NewBlock(61, 3);
    automix.SetMFact(3);
    // The factor changes the first, second and fourth counters, while the third, fifth and sixth
    // stay as the record has them.
    EXPECT_EQ(CountersOf(automix.GetResources()), (TCounters{6, 11, 3, 22, 5, 6, 0, 0}));

    // A super-output block of type 4 with two lines of factor 3.
    Fitter.Mask = 4;
    Fitter.SOFBlock = 0x1207;
    Fitter.SOFLine = 0x1208;
    Fitter.SOFInputsDivider = 1;
    AddFunction(0x1207, 4, {2, 1, 0, 10, 0, 0, 0, 0});
    AddFunction(0x1208, 4, {0, 0, 0, 4, 0, 0, 1, 1});
    TDSPProcessBlock& outputs = NewBlock(0x1207, 4);
    (void)outputs.AddLine(1, 0x1208, 3, 1, TDSPSubProcClass::Standard);
    (void)outputs.AddLine(2, 0x1208, 3, 2, TDSPSubProcClass::Standard);
    // No factor was set on the block itself; it took the 3 from its lines.
    ASSERT_EQ(outputs.GetMFact(), 3u);
    EXPECT_EQ(CountersOf(Sub(outputs, 0).GetResources()), (TCounters{0, 0, 0, 3, 0, 0, 3, 1}));
    // The channels are the sum of the two lines, 2 * 3 = 6 inputs and 2 * 1 = 2 outputs, since the
    // block's own record has none.
    EXPECT_EQ(CountersOf(outputs.GetResources()), (TCounters{12, 1, 0, 20, 0, 0, 6, 2}));
}

TEST_F(DSPResourcesTest, TrialsLeaveEverythingAsItWas)
{
    AddFunction(0x1000, 1, {10, 10, 10, 10, 10, 10, 1, 1});
    Testing::TMaskDSP& dsp = NewDSP(0x100, 1);
    // Ticks get 25 where most counters get 15, because the first use of the function needs 10 + 10
    // = 20 of them. One such sub-process fits, and a second one fails on counters like the first,
    // where 10 are needed and 5 are left.
    dsp.SetCapacity(Resource({15, 15, 15, 25, 15, 15, 15, 15}));
    ASSERT_NE(dsp.AddSubProc(0x1000, TDSPSubProcClass::Additional), nullptr);
    const TDSPSubProcClasses classes = dsp.GetSubProcClasses();

    EXPECT_FALSE(dsp.CanAddSubProc(0x1000));
    EXPECT_EQ(dsp.GetSubProcessing().Size(), 1u);
    EXPECT_EQ(dsp.GetSubProcClasses(), classes);
    EXPECT_EQ(dsp.AddSubProc(0x1000, TDSPSubProcClass::Standard), nullptr)
        << "a sub-process that does not fit is refused";
    EXPECT_EQ(dsp.GetSubProcessing().Size(), 1u);

    // The tried block has a neighbour on each side, so that putting it back at the end of the
    // vector instead of in its old place would be noticed.
    TDSPProcessBlock& before = NewBlock(0x1000, 1);
    TDSPProcessBlock& tried = NewBlock(0x1000, 2);
    TDSPProcessBlock& after = NewBlock(0x1000, 3);
    EXPECT_FALSE(dsp.CanTakeBlock(&tried));
    ASSERT_EQ(Blocks.Size(), 3u);
    EXPECT_EQ(Blocks.GetByIndex(0), &before);
    EXPECT_EQ(Blocks.GetByIndex(1), &tried) << "the tried block is back in its place";
    EXPECT_EQ(Blocks.GetByIndex(2), &after);
    EXPECT_EQ(tried.GetHoldingVector(), &Blocks);
    EXPECT_EQ(dsp.GetSubProcessing().Size(), 1u);

    // With no block to try there is nothing to measure, and the result is all zeros, not the DSP's
    // free resources.
    EXPECT_EQ(CountersOf(dsp.GetFreeResourcesWith(nullptr)), (TCounters{}));
    // Negative values show by how much the block does not fit. The first counter is 15 - 10 - 10 =
    // -5 and the ticks are 25 - 20 - 10 = -5, while the third stays at 15 - 10 = 5.
    EXPECT_EQ(CountersOf(dsp.GetFreeResourcesWith(&tried)),
              (TCounters{-5, -5, 5, -5, -5, 5, 13, 13}))
        << "the second use of a function of type 1 costs no plug-in memory";
    EXPECT_EQ(tried.GetHoldingVector(), &Blocks);

    dsp.SetCapacity(Resource({100, 100, 100, 100, 100, 100, 100, 100}));
    EXPECT_TRUE(dsp.CanTakeBlock(&tried));
    EXPECT_EQ(Blocks.GetByIndex(1), &tried);
    // The sub-process added at the start went when the new capacity was set, and the successful
    // trial has taken its block out again, so nothing is left.
    EXPECT_EQ(dsp.GetSubProcessing().Size(), 0u);
}

TEST_F(DSPResourcesTest, SimilarityGrowsWithMatchingPlugins)
{
    // The last argument groups the functions by plug-in: 0x1000 and 0x1009 share the value 5, and
    // 0x1002 has 6.
    AddFunction(0x1000, 1, {}, u"", 5);
    AddFunction(0x1002, 1, {}, u"", 6);
    AddFunction(0x1009, 1, {}, u"", 5);
    for (const std::int32_t type : {0x1001, 0x1003, 0x1004})
        AddFunction(type, 1, {});
    TDSPProcessBlock& block = NewBlock(0x1003);
    auto* layer = dynamic_cast<TDSPProcessBlock*>(
        block.AddSubProc(0x1001, TDSPSubProcClass::Standard)->GetQVObject());
    ASSERT_NE(layer, nullptr);
    (void)layer->AddSubProc(0x1000, TDSPSubProcClass::Standard);
    (void)layer->AddSubProc(0x1009, TDSPSubProcClass::Standard);
    (void)block.AddSubProc(0x1004, TDSPSubProcClass::Standard);
    // The block to compare has the type of the layer inside the first block, not that of the first
    // block itself, so the match has to be found among the sub-blocks.
    TDSPProcessBlock& other = NewBlock(0x1001, 2);
    (void)other.AddSubProc(0x1000, TDSPSubProcClass::Standard);
    (void)other.AddSubProc(0x1002, TDSPSubProcClass::Standard);
    EXPECT_DOUBLE_EQ(block.GetSimilarity(&other), 1.0 + 2.0 / 3.0)
        << "one of two plug-ins matches; the line of another type takes no part";
    // 1.0 is the base value, returned when there is nothing to compare with; matching plug-ins add
    // to it.
    EXPECT_DOUBLE_EQ(block.GetSimilarity(nullptr), 1.0);
}

TEST_F(DSPResourcesTest, OnlyMovableLinesMove)
{
    AddFunction(0x1014, 1, {});
    AddFunction(0x1015, 1, {});
    AddFunction(61, 1, {});
    // Lines move in groups of the divider's size, here two, and the block must hold at least two
    // such groups, so that one stays behind.
    Fitter.SumInputsDivider = 2;
    TDSPProcessBlock& block = NewBlock(0x1014, 1);
    TDSPProcessBlock& target = NewBlock(0x1014, 2);
    for (int line = 0; line < 3; ++line)
        (void)block.AddSubProc(0x1015, TDSPSubProcClass::Standard);
    EXPECT_FALSE(block.MoveBlockLine(target, false)) << "three sub-blocks are fewer than 2 x 2";
    EXPECT_EQ(block.GetSubProcessing().Size(), 3u);

    TDSPProcessBlock& mixed = NewBlock(0x1014, 3);
    (void)mixed.AddSubProc(61, TDSPSubProcClass::Additional);
    (void)mixed.AddSubProc(0x1015, TDSPSubProcClass::Standard);
    (void)mixed.AddLine(0xFFFF, 0x1015, 1, 10, TDSPSubProcClass::Standard);
    (void)mixed.AddLine(0xFFFF, 0x1015, 1, 11, TDSPSubProcClass::Standard);
    // Four sub-blocks pass the limit of 2 x 2, so the refusal below must come from the kinds of
    // line: the additional one and the two with the id 0xFFFF do not count as movable.
    ASSERT_EQ(mixed.GetSubProcessing().Size(), 4u);
    EXPECT_FALSE(mixed.MoveBlockLine(target, false)) << "one movable line is fewer than two";
    EXPECT_EQ(mixed.GetSubProcessing().Size(), 4u);
    EXPECT_EQ(target.GetSubProcessing().Size(), 0u);

    (void)block.AddSubProc(0x1015, TDSPSubProcClass::Standard);
    // The line just added makes four standard lines, so one group of two moves and two lines
    // remain.
    EXPECT_TRUE(block.MoveBlockLine(target, true));
    EXPECT_EQ(block.GetSubProcessing().Size(), 2u);
    EXPECT_EQ(target.CountSubProcs(TDSPSubProcClass::Standard), 2);
    EXPECT_FALSE(Log.LinesWith(u"Moved Block Line").empty());
}

TEST_F(DSPResourcesTest, ASplitThatNeverReachesItsTargetGivesEverythingBack)
{
    TDSPProcessBlock& block = SumBlockWithLines(4, {});
    // The log is emptied so that the count below covers the moves of the split alone.
    Log.Clear();
    // The lines cost no ticks, so the new block can never get above its share. Three of the four
    // lines go over, one stays, and then the three are moved back, which explains six log lines.
    EXPECT_EQ(block.Split(Dspfunctions_ns::TDSPResource::IndexTicks, 2, 1), nullptr);
    EXPECT_EQ(block.CountSubProcs(TDSPSubProcClass::Standard), 4) << "all lines are back";
    EXPECT_EQ(Blocks.Size(), 1u) << "the new block is gone";
    EXPECT_EQ(Log.LinesWith(u"Moved Block Line").size(), 6u) << "three out, three back";
    // With 0 as the second argument the split also returns null, and no new block is left behind.
    EXPECT_EQ(block.Split(Dspfunctions_ns::TDSPResource::IndexTicks, 0, 1), nullptr);
    EXPECT_EQ(Blocks.Size(), 1u);
}

TEST_F(DSPResourcesTest, ASplitSharesTheLoad)
{
    TDSPProcessBlock& block = SumBlockWithLines(4, {0, 0, 0, 10, 0, 0, 1, 1});
    // The four lines have 40 ticks and half of that is 20. Two moved lines reach 20 but are not
    // above it, so a third goes over and the new block ends with 30.
    auto* created = dynamic_cast<TDSPProcessBlock*>(
        block.Split(Dspfunctions_ns::TDSPResource::IndexTicks, 2, 1)->GetQVObject());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->CountSubProcs(TDSPSubProcClass::Standard), 3)
        << "lines move until the new block is above half the ticks";
    EXPECT_EQ(block.CountSubProcs(TDSPSubProcClass::Standard), 1);
    EXPECT_EQ(Blocks.Size(), 2u);
}

TEST_F(DSPResourcesTest, SplitToFitCutsOffWhatTheDSPTakes)
{
    TDSPProcessBlock& block = SumBlockWithLines(4, {0, 0, 0, 10, 0, 0, 1, 1});
    Testing::TChannelsModule module(100, 100);
    Fitter.Modules[1] = &module;
    Testing::TMaskDSP& full = NewDSP(0x100, 1);
    // Without any capacity not even one line fits, so the split has to be undone completely, like
    // the one that misses its target.
    full.SetCapacity(Resource({}));
    EXPECT_EQ(block.SplitToFit(&full), nullptr);
    EXPECT_EQ(block.CountSubProcs(TDSPSubProcClass::Standard), 4);
    EXPECT_EQ(Blocks.Size(), 1u);

    Testing::TMaskDSP& roomy = NewDSP(0x101, 1);
    // The ticks are the counter that limits here: two lines need 20 of the 25, and a third would
    // need 30. The other capacities are too large to matter.
    roomy.SetCapacity(Resource({1000, 1000, 1000, 25, 1000, 1000, 1000, 1000}));
    auto* created = dynamic_cast<TDSPProcessBlock*>(block.SplitToFit(&roomy)->GetQVObject());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->CountSubProcs(TDSPSubProcClass::Standard), 2);
    EXPECT_EQ(block.CountSubProcs(TDSPSubProcClass::Standard), 2);
    EXPECT_TRUE(created->GetResources() < roomy.GetFreeResources());
}

}  // namespace
