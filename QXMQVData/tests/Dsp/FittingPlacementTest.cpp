#include "FittingFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::FittingFixture;

constexpr std::int32_t PlacedDetector = 0x1202;
constexpr std::int32_t PlacedSumBlock = 0x1214;
constexpr std::int32_t PlacedSumLine = 0x1215;
// A sum-block type without a formula of its own: it costs what its function says.
constexpr std::int32_t PlainSumBlock = 0x1250;
constexpr std::int32_t PlacedStagebox = 0x1209;

class FittingPlacementTest : public FittingFixture
{
protected:
    /// A module of the id and DSP count with the fixture's constants.
    Testing::TFitModule& Module(std::uint32_t id, std::int32_t dsps, std::int32_t sumBlock)
    {
        Testing::TFitModule& module = AddModule(id, dsps, Mask);
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_LEVELDETECT"] = PlacedDetector;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_SUMBLOCK"] = sumBlock;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_SUMLINE"] = PlacedSumLine;
        module.Consts[u"RESOURCE.MAX_SUM_LINES"] = 2;
        return module;
    }
    TDSPProcessBlock& SumBlock(std::uint32_t id, std::uint32_t lines)
    {
        TDSPProcessBlock& block = Unassigned(PlacedSumBlock, id);
        for (std::uint32_t line = 0; line < lines; ++line)
            (void)block.AddSubProc(PlacedSumLine, TDSPSubProcClass::Standard)
                ->GetQVObject()
                ->AsBO()
                ->SetID(line, 0);
        return block;
    }
    TDSPProcessBlock* Held(std::uint32_t dsp, std::uint32_t index)
    {
        return DSP(dsp).GetSubBlock(index);
    }
};

TEST_F(FittingPlacementTest, OfEqualDSPsTheEarlierTakesTheBlock)
{
    Module(1, 2, PlacedSumBlock);
    AddFunction(PlacedDetector, {0, 0, 0, 10, 1, 0, 0, 0}, 1);
    ASSERT_TRUE(Fitter.InitDSPs());
    for (const std::uint32_t attempt : {0u, 1u}) {
        Fitter.SetAttempt(attempt);
        TDSPProcessBlock& block = Unassigned(PlacedDetector, 1);
        EXPECT_EQ(Fitter.FindDSP(block, nullptr, 0), &DSP(0)) << attempt;
        EXPECT_EQ(DSP(0).GetScore(), DSP(1).GetScore());
        Fitter.GetUnassignedProcs()->Clear();
    }

    TDSPProcessBlock& first = Unassigned(PlacedDetector, 1);
    TDSPProcessBlock& second = Unassigned(PlacedDetector, 2);
    Fitter.HandOver(first, DSP(0));
    EXPECT_EQ(Fitter.GetUnassignedProcs()->Size(), 1u);
    EXPECT_EQ(Held(0, 0), &first) << "the same block, not a copy";
    EXPECT_EQ(Fitter.RateDSP(DSP(0), second), 0.0) << "one detector per DSP";
    EXPECT_GT(Fitter.RateDSP(DSP(1), second), 0.0);
    EXPECT_TRUE(Fitter.PlaceRemainingBlocks());
    EXPECT_EQ(Held(1, 0), &second);
    EXPECT_EQ(second.GetFitOrder(), 1);
}

TEST_F(FittingPlacementTest, ASumBlockWithTooManyLinesIsCut)
{
    Module(1, 2, PlacedSumBlock);
    AddFunction(PlacedSumBlock, {0, 0, 0, 10, 1, 0, 0, 0});
    AddFunction(PlacedSumLine, {0, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(Fitter.InitDSPs());
    (void)SumBlock(3, 4);
    EXPECT_EQ(Fitter.RateDSP(DSP(0), *Fitter.FindLargestBlock(PlacedSumBlock, 3)), 0.0);

    EXPECT_TRUE(Fitter.PlaceSumBlocks());
    EXPECT_EQ(Log.LinesWith(u"VM 3 mixing block splitting from 4 lines").size(), 1u);
    EXPECT_EQ(Fitter.GetUnassignedProcs()->Size(), 0u);
    for (const std::uint32_t dsp : {0u, 1u}) {
        ASSERT_NE(Held(dsp, 0), nullptr) << dsp;
        EXPECT_EQ(Held(dsp, 0)->GetID(), 3u);
        EXPECT_EQ(Held(dsp, 0)->CountSubProcs(TDSPSubProcClass::Standard), 2) << dsp;
    }
}

TEST_F(FittingPlacementTest, TwoSumBlocksOfOneMixerNeverShareADSP)
{
    Module(1, 1, PlacedSumBlock);
    AddFunction(PlacedSumBlock, {0, 0, 0, 10, 1, 0, 0, 0});
    AddFunction(PlacedSumLine, {0, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(Fitter.InitDSPs());
    (void)SumBlock(3, 1);
    (void)SumBlock(3, 1);
    EXPECT_FALSE(Fitter.PlaceSumBlocks()) << "the second fits nowhere, and the step ends";
    EXPECT_EQ(DSP(0).CountSubProcsOfType(PlacedSumBlock), 1);
    EXPECT_EQ(Fitter.GetUnassignedProcs()->Size(), 1u);
}

TEST_F(FittingPlacementTest, HeldSumBlocksDivideTheRating)
{
    Module(1, 2, PlainSumBlock);
    AddFunction(PlainSumBlock, {});
    AddFunction(PlacedSumLine, {});
    ASSERT_TRUE(Fitter.InitDSPs());
    for (const std::uint32_t id : {1u, 2u})
        Fitter.HandOver(Unassigned(PlainSumBlock, id), DSP(0));
    // The held blocks keep the record they were made with.
    AddFunction(PlainSumBlock, {0, 0, 0, 30, 1, 0, 0, 0});
    TDSPProcessBlock& third = Unassigned(PlainSumBlock, 3);

    const double emptyRating = Fitter.RateDSP(DSP(1), third);
    ASSERT_GT(emptyRating, 0.0);
    EXPECT_DOUBLE_EQ(Fitter.RateDSP(DSP(0), third), emptyRating / 3);
    Fitter.SetAttempt(1);
    EXPECT_DOUBLE_EQ(Fitter.RateDSP(DSP(0), third), 4.0) << "similar to both, plus one";
    EXPECT_DOUBLE_EQ(Fitter.RateDSP(DSP(1), third), 2.0);
}

TEST_F(FittingPlacementTest, StageboxBlocksGoToTheModulesOfTheirSide)
{
    Device.Consts[u"RESOURCE.FIT_MACRO_PROC_STAGEBOXCTRL"] = PlacedStagebox;
    AddFunction(PlacedStagebox, {0, 0, 0, 10, 1, 0, 0, 0});
    const struct
    {
        std::uint32_t Card;
        std::vector<std::uint32_t> Modules;
        std::uint32_t DSP;  // 0: the step fails
    } cases[] = {
        {5, {1}, 0x100}, {21, {1, 30}, 0}, {22, {1}, 0}, {22, {1, 30}, 0x1E00}, {4, {21}, 0x1500},
    };
    for (const auto& c : cases) {
        Device.Modules.clear();
        Modules.clear();
        for (const std::uint32_t module : c.Modules)
            (void)Module(module, 1, PlacedSumBlock);
        ASSERT_TRUE(Fitter.InitDSPs());
        TDSPProcessBlock& block = Unassigned(PlacedStagebox, c.Card << 8);
        EXPECT_EQ(Fitter.PlaceStageboxBlocks(), c.DSP != 0) << c.Card;
        if (c.DSP != 0) {
            auto* holder = dynamic_cast<TDSP*>(
                block.GetHoldingVector() ? block.GetHoldingVector()->GetParent() : nullptr);
            ASSERT_NE(holder, nullptr) << c.Card;
            EXPECT_EQ(holder->GetID(), c.DSP) << c.Card;
        }
        Fitter.GetUnassignedProcs()->Clear();
    }
}

TEST_F(FittingPlacementTest, OnlyOtherKindsPreferTheirDSPs)
{
    // Module 9 is half full, so its DSP 0x900 rates below the empty 0x500.
    Module(9, 1, PlacedSumBlock);
    Module(5, 1, PlacedSumBlock);
    AddFunction(PlacedDetector, {0, 0, 0, 400, 1, 0, 0, 0});
    const struct
    {
        std::int32_t Kind;
        std::uint32_t DSP;
    } cases[] = {{IBaseDevice::KindFamily, 0x500}, {2, 0x900}};
    for (const auto& c : cases) {
        Device.Kind = c.Kind;
        ASSERT_TRUE(Fitter.InitDSPs());
        Fitter.HandOver(Unassigned(PlacedDetector, 1), DSP(0));
        TDSPProcessBlock& block = Unassigned(PlacedDetector, 2);
        EXPECT_TRUE(Fitter.PlaceRemainingBlocks()) << c.Kind;
        EXPECT_GT(DSP(1).GetScore(), DSP(0).GetScore());
        auto* holder = dynamic_cast<TDSP*>(block.GetHoldingVector()->GetParent());
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->GetID(), c.DSP) << c.Kind;
    }
}

}  // namespace
