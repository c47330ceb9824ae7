/*
 * Compares the resource sums that a DSP block keeps between calls with a count made from scratch.
 * The fixture fills the function table with small distinct costs, and each test then changes a DSP
 * or a block and asks for the sums both ways. Trials, which place a block for a moment and take it
 * back, are held to the same standard: they must predict the cost of really placing the block and
 * leave the vectors as they found them. Blocks start in the fixture's vector Blocks and move into
 * a DSP when they are placed.
 */
#include "DSPBlockFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace Qvd_ns;
using Dspfunctions_ns::TDSPResource;
using Testing::DSPBlockFixture;

// A DSP of type 1, where the order of the blocks decides which of them counts a function's
// plug-in memory, so that a sum kept wrongly shows in the counters.
class DSPKeptSumsTest : public DSPBlockFixture
{
protected:
    DSPKeptSumsTest()
    {
        AddFunction(0x1011, 1, {1, 1, 1, 1, 1, 0, 0, 0});
        AddFunction(0x1000, 1, {2, 3, 4, 5, 1, 6, 1, 1});
        AddFunction(0x1001, 1, {1, 1, 0, 2, 1, 0, 2, 2});
        AddFunction(0x1002, 1, {500, 500, 500, 500, 500, 0, 0, 0});
        AddFunction(0x2003, 1, {0, 0, 0, 0, 0, 0, 3, 3});
        AddFunction(61, 1, {1, 2, 3, 4, 5, 6, 0, 0});
    }

    // Every sub-block counted anew, past every kept sum and cached result.
    static TDSPResource Fresh(TDSPProcessBlock& block)
    {
        TMessageIDSet none;
        return block.GetResources(none);
    }
};

TEST_F(DSPKeptSumsTest, KeptSumsEqualAFreshCountAfterEveryChange)
{
    Testing::TMaskDSP& dsp = NewDSP(0x100, 1);
    // The capacity is set before anything is placed, since setting it empties the DSP, as one of
    // the steps below relies on.
    dsp.SetCapacity(Resource({100, 100, 100, 100, 100, 100, 100, 100}));
    TDSPProcessBlock& fader = NewBlock(0x1001, 1);
    (void)fader.AddSubProc(0x1000, TDSPSubProcClass::Standard);
    (void)fader.AddSubProc(0x1000, TDSPSubProcClass::Standard);
    TDSPProcessBlock& single = NewBlock(0x1000, 2);
    TDSPProcessBlock& automix = NewBlock(61, 3);
    automix.SetMFact(2);
    // 500 in five counters against a capacity of 100 makes sure that this block can never fit,
    // whatever the earlier steps have placed.
    TDSPProcessBlock& large = NewBlock(0x1002, 4);
    TDSPProcessBlock& spare = NewBlock(0x1000, 5);
    TDSPProcessBlock& late = NewBlock(0x1000, 6);
    // A type the table does not know costs nothing: trying it measures the DSP as it is.
    TDSPProcessBlock& nothing = NewBlock(0x7777, 7);

    struct TStep
    {
        const char* What;
        std::function<void()> Run;
    };
    // The steps build on each other and must run in this order: the factor can change inside the
    // DSP only once the automix is placed, and the reserved channel must exist before a block can
    // take its place.
    const std::vector<TStep> steps = {
        {"a block with two plug-ins is placed", [&] { dsp.AddBlock(&fader); }},
        {"a block of a function counted already is placed", [&] { dsp.AddBlock(&single); }},
        {"an automix is placed", [&] { dsp.AddBlock(&automix); }},
        {"a block too large is tried and taken back",
         [&] {
             EXPECT_FALSE(dsp.CanTakeBlock(&large));
             EXPECT_EQ(large.GetHoldingVector(), &Blocks);
         }},
        {"a block that fits is tried and taken back",
         [&] { EXPECT_TRUE(dsp.CanTakeBlock(&spare)); }},
        {"a sub-process too large is refused",
         [&] { EXPECT_EQ(dsp.AddSubProc(0x1002, TDSPSubProcClass::Standard), nullptr); }},
        {"a reserved channel is added",
         [&] { EXPECT_NE(dsp.AddSubProc(0x2003, TDSPSubProcClass::Standard), nullptr); }},
        {"a block takes the reserved channel's place", [&] { dsp.AddBlock(&late); }},
        {"a placed block changes its factor", [&] { automix.SetMFact(5); }},
        {"a plug-in is added inside a placed block",
         [&] { (void)fader.AddSubProc(0x1000, TDSPSubProcClass::Standard); }},
        {"the first placed block is deleted from the DSP's vector",
         [&] { dsp.GetSubProcessing().Delete(0); }},
        {"a new capacity empties the DSP",
         [&] {
             dsp.SetCapacity(Resource({50, 50, 50, 50, 50, 50, 50, 50}));
         }},
        {"a block is placed on the emptied DSP", [&] { dsp.AddBlock(&spare); }},
    };
    for (const TStep& step : steps) {
        step.Run();
        const TCounters fresh = CountersOf(Fresh(dsp));
        // The free resources are asked for before GetResources is called, so the trial works on
        // the sums as the step has left them. The GetResources call below then leaves a result
        // that the next step has to invalidate.
        EXPECT_EQ(CountersOf(dsp.GetFreeResourcesWith(&nothing)),
                  CountersOf(dsp.GetCapacity() - Fresh(dsp)))
            << step.What;
        EXPECT_EQ(CountersOf(dsp.GetResources()), fresh) << step.What;
    }
    // The new capacity removed whatever was placed before, so the spare block is the only one left
    // on the DSP.
    EXPECT_EQ(dsp.GetSubProcessing().Size(), 1u);
    // The blocks made before the large one have moved to the DSP and the two between it and the
    // last have too, so the large block now comes first and the unknown one second.
    EXPECT_EQ(Blocks.GetIndexOf(&large), 0) << "the tried blocks are back in their places";
    EXPECT_EQ(Blocks.GetIndexOf(&nothing), 1);
}

TEST_F(DSPKeptSumsTest, ATrialCostsWhatPlacingTheBlockCosts)
{
    Testing::TMaskDSP& dsp = NewDSP(0x100, 1);
    dsp.SetCapacity(Resource({100, 100, 100, 100, 100, 100, 100, 100}));
    dsp.AddBlock(&NewBlock(0x1000, 1));
    TDSPProcessBlock& tried = NewBlock(0x1001, 2);
    (void)tried.AddSubProc(0x1000, TDSPSubProcClass::Standard);
    // The trial comes before the placement on purpose: its answer is compared with the state that
    // AddBlock produces afterwards.
    const TDSPResource free = dsp.GetFreeResourcesWith(&tried);
    dsp.AddBlock(&tried);
    EXPECT_EQ(CountersOf(free), CountersOf(dsp.GetCapacity() - Fresh(dsp)))
        << "the plug-in of the tried block is the second use of its function";
    // The fourth counter traced: the DSP itself costs 1, the first block 5 + 6 = 11 because a
    // first use also pays the sixth counter, the tried block 2, and its plug-in 5 as a second use.
    // That leaves 100 - 1 - 11 - 2 - 5 = 81. In the third counter the second use is free: 100 - 1
    // - 4 = 95.
    EXPECT_EQ(CountersOf(free), (TCounters{94, 92, 95, 81, 96, 94, 96, 96}));
}

TEST_F(DSPKeptSumsTest, ABlockWithAFunctionOfItsOwnTakesTheTriedBlockIn)
{
    // The formulas of a host with a function count its sub-blocks, so the trial places the
    // block inside it and hands it back.
    (void)NewDSP(0x100, 1);
    TDSPProcessBlock& host = NewBlock(0x1001, 1);
    (void)host.AddSubProc(0x1000, TDSPSubProcClass::Standard);
    TDSPProcessBlock& tried = NewBlock(0x1000, 2);
    (void)tried.AddSubProc(61, TDSPSubProcClass::Standard);
    // Asking here also leaves a kept result in the host, which the trial must neither spoil nor
    // replace with the sum that includes the tried block.
    const TCounters before = CountersOf(host.GetResources());
    const TDSPResource free = host.GetFreeResourcesWith(&tried);
    EXPECT_EQ(tried.GetHoldingVector(), &Blocks);
    EXPECT_EQ(host.GetSubProcessing().Size(), 1u);
    EXPECT_EQ(CountersOf(host.GetResources()), before);
    EXPECT_EQ(CountersOf(host.GetResources()), CountersOf(Fresh(host)));

    (void)Blocks.Remove(static_cast<const Bo_ns::IBlockObject&>(tried));
    (void)host.GetSubProcessing().InsertElem(Bo_ns::END, &tried, true);
    // As a caller that changes the vector itself says.
    host.MarkDirty();
    // The host has no capacity of its own, so its free resources are zero minus its cost.
    // MarkDirty is needed first because the insertion went straight to the vector, and the host
    // might otherwise answer with the sum kept from before.
    EXPECT_EQ(CountersOf(free), CountersOf(TDSPResource() - Fresh(host)));
    EXPECT_EQ(CountersOf(host.GetResources()), CountersOf(Fresh(host)));
}

}  // namespace
