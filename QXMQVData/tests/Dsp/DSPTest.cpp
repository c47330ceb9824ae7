/*
 * Exercises a DSP together with its fitter and module: taking a capacity, placing blocks, and
 * counting channels over the DSPs of one module. The constructor enters two functions and two
 * modules on which the tests build. The DSP ids carry the module number above their low byte, so
 * 0x100 and 0x101 belong to module 1 and 0x200 to module 2.
 */
#include "DSPBlockFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using Testing::DSPBlockFixture;

class DSPTest : public DSPBlockFixture
{
protected:
    DSPTest()
    {
        // A block of type 0x1000 uses 2 input and 3 output channels, the last two counters. Type
        // 0x2003 uses nothing and serves as the reserved channel.
        AddFunction(0x1000, 1, {0, 0, 0, 1, 0, 0, 2, 3});
        AddFunction(0x2003, 1, {});
        Fitter.Modules[1] = &First;
        Fitter.Modules[2] = &Second;
    }

    Testing::TChannelsModule First{10, 10};
    Testing::TChannelsModule Second{20, 20};
};

TEST_F(DSPTest, ACapacityEmptiesTheDSP)
{
    Testing::TMaskDSP& dsp = NewDSP(0x100, 4);
    EXPECT_EQ(dsp.GetDSPType(), 1u) << "the fitter's type until the DSP knows its own";
    dsp.AddBlock(&NewBlock(0x1000));
    ASSERT_EQ(dsp.GetSubProcessing().Size(), 1u);
    dsp.SetCapacity(Resource({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(dsp.GetSubProcessing().Size(), 0u);
    EXPECT_TRUE(dsp.HasCapacity());
    EXPECT_EQ(CountersOf(dsp.GetCapacity()), (TCounters{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(dsp.GetDSPType(), 4u);
}

TEST_F(DSPTest, ChannelsAreCountedPerModule)
{
    Testing::TMaskDSP& first = NewDSP(0x100, 1);
    Testing::TMaskDSP& second = NewDSP(0x101, 1);
    Testing::TMaskDSP& other = NewDSP(0x200, 1);
    first.AddBlock(&NewBlock(0x1000, 1));
    other.AddBlock(&NewBlock(0x1000, 2));
    other.AddBlock(&NewBlock(0x1000, 3));
    EXPECT_EQ(Blocks.Size(), 0u) << "each placed block left the unassigned ones";

    // The second DSP is empty, yet it reports the 2 and 3 channels of the block on the first,
    // because both share module 1. Of that module's 10 and 10, 8 and 7 stay free.
    const TDSPModuleChannels used = second.GetModuleUsedChannels();
    EXPECT_EQ(used.GetIn(), 2);
    EXPECT_EQ(used.GetOut(), 3);
    const TDSPModuleChannels free = second.GetFreeChannels();
    EXPECT_EQ(free.GetIn(), 8);
    EXPECT_EQ(free.GetOut(), 7);
    EXPECT_EQ(other.GetModuleUsedChannels().GetIn(), 4);
    EXPECT_EQ(other.GetModuleChannels().GetIn(), 20);
}

TEST_F(DSPTest, APlacedBlockTakesTheFirstReservedChannelsPlace)
{
    Testing::TMaskDSP& dsp = NewDSP(0x100, 1);
    (void)dsp.AddSubProc(0x2003, TDSPSubProcClass::Standard);
    (void)dsp.AddSubProc(0x2003, TDSPSubProcClass::Standard);
    TDSPProcessBlock& block = NewBlock(0x1000, 7);
    dsp.AddBlock(&block);
    // One of the two reserved entries gave way, so the size stays at 2 and the block stands behind
    // the one that is left.
    EXPECT_EQ(dsp.CountSubProcsOfType(0x2003), 1);
    ASSERT_EQ(dsp.GetSubProcessing().Size(), 2u);
    EXPECT_EQ(dsp.GetSubBlock(1), &block) << "the block object itself, at the end";
    EXPECT_EQ(block.GetHoldingVector(), &dsp.GetSubProcessing());
    EXPECT_EQ(Blocks.Size(), 0u);
    EXPECT_EQ(dsp.CountSubProcs(TDSPSubProcClass::Standard), 2);
}

TEST_F(DSPTest, AnEmptyDSPWithItsModuleFreeScoresTen)
{
    Testing::TChannelsModule module(8, 8);
    Fitter.Modules[3] = &module;
    Testing::TMaskDSP& dsp = NewDSP(0x300, 1);
    dsp.SetCapacity(Resource({10, 10, 10, 10, 10, 10, 10, 10}));
    EXPECT_DOUBLE_EQ(dsp.GetFreeScore(), 10.0);
}

}  // namespace
