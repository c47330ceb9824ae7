/*
 * Checks how the fitter moves waiting blocks from its unassigned list onto DSPs, from the rating
 * of a single block up to a complete run. A test first gives the device its modules and functions,
 * then InitDSPs sets up the DSPs, and then blocks are made and a placement step runs on them. The
 * outcome is read from the DSPs, from a block's holding vector and from what is left in the
 * unassigned list. DSPs stand in the order in which their modules were added, so DSP(0) belongs to
 * the first module with DSPs. The last test leaves all steps to UpdateFitting and compares the
 * placement as text.
 */
#include "FittingFixture.h"

#include <QXMQVData/Mixers/VirtualMixer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::FittingFixture;

// A type number has to turn up twice: a module constant tells the fitter which role the type
// plays, and AddFunction gives the same number its counters.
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
        // A sum block of one line stays within this limit, while the four-line block of the
        // cutting test exceeds it.
        module.Consts[u"RESOURCE.MAX_SUM_LINES"] = 2;
        return module;
    }
    TDSPProcessBlock& SumBlock(std::uint32_t id, std::uint32_t lines)
    {
        // The block's id is the number of its mixer, and the block starts in the unassigned list,
        // where FindLargestBlock and PlaceSumBlocks look for it.
        TDSPProcessBlock& block = Unassigned(PlacedSumBlock, id);
        // The lines are numbered from 0, so four lines get the ids 0 to 3.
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

/// A mixer that has only its number.
class TNumberMixer : public TQVObject, public IVirtualMixer
{
public:
    // The mixer has no parent, so whoever creates it must keep it alive for as long as the
    // device's list refers to it.
    explicit TNumberMixer(std::uint32_t number)
        : TQVObject(nullptr, number, false, 0)
    {}
    Bo_ns::IBlockObject* AsBO() override { return this; }
};

// Each DSP as "id: type/id[sub-blocks] ... = counters", in the DSPs' order.
std::string Placement(TQVObjectVec& dsps)
{
    std::ostringstream text;
    for (std::uint32_t index = 0; index < dsps.Size(); ++index) {
        auto* dsp = dynamic_cast<TDSP*>(dsps.GetByIndex(index));
        if (!dsp)
            continue;
        // std::hex stays in force on the stream until std::dec, so the switch back is needed
        // before the counts. A block of type 0x1205 with id 0 and four sub-blocks reads
        // "1205/0[4]".
        text << std::hex << dsp->GetID() << std::dec << ":";
        for (std::uint32_t position = 0; position < dsp->GetSubProcessing().Size(); ++position)
            if (TDSPProcessBlock* block = dsp->GetSubBlock(position))
                text << " " << std::hex << block->GetProcessType() << "/" << block->GetID()
                     << std::dec << "[" << block->GetSubProcessing().Size() << "]";
        text << " =";
        const Dspfunctions_ns::TDSPResource used = dsp->GetResources();
        for (std::int32_t counter = 0; counter < 8; ++counter)
            text << " " << used.Get(counter);
        text << "\n";
    }
    return text.str();
}

TEST_F(FittingPlacementTest, OfEqualDSPsTheEarlierTakesTheBlock)
{
    Module(1, 2, PlacedSumBlock);
    AddFunction(PlacedDetector, {0, 0, 0, 10, 1, 0, 0, 0}, 1);
    ASSERT_TRUE(Fitter.InitDSPs());
    // The attempt number selects the way of rating, and a tie has to end at DSP 0 under both.
    for (const std::uint32_t attempt : {0u, 1u}) {
        Fitter.SetAttempt(attempt);
        TDSPProcessBlock& block = Unassigned(PlacedDetector, 1);
        EXPECT_EQ(Fitter.FindDSP(block, nullptr, 0), &DSP(0)) << attempt;
        // Equal scores show that the order of the DSPs decided, not a better rating of the first
        // one.
        EXPECT_EQ(DSP(0).GetScore(), DSP(1).GetScore());
        // FindDSP names a DSP without placing the block, so the block has to be dropped here or it
        // would be counted among the waiting blocks below.
        Fitter.GetUnassignedProcs()->Clear();
    }

    TDSPProcessBlock& first = Unassigned(PlacedDetector, 1);
    TDSPProcessBlock& second = Unassigned(PlacedDetector, 2);
    Fitter.HandOver(first, DSP(0));
    EXPECT_EQ(Fitter.GetUnassignedProcs()->Size(), 1u);
    EXPECT_EQ(Held(0, 0), &first) << "the same block, not a copy";
    // The 1 behind the detector's counters is its limit per DSP. A rating of 0.0 means that the
    // block cannot go there, however much room is left.
    EXPECT_EQ(Fitter.RateDSP(DSP(0), second), 0.0) << "one detector per DSP";
    EXPECT_GT(Fitter.RateDSP(DSP(1), second), 0.0);
    EXPECT_TRUE(Fitter.PlaceRemainingBlocks());
    EXPECT_EQ(Held(1, 0), &second);
    // The second block is at index 0 on its DSP but has fit order 1, so the fit order is not the
    // position on the DSP.
    EXPECT_EQ(second.GetFitOrder(), 1);
}

TEST_F(FittingPlacementTest, ASumBlockWithTooManyLinesIsCut)
{
    Module(1, 2, PlacedSumBlock);
    AddFunction(PlacedSumBlock, {0, 0, 0, 10, 1, 0, 0, 0});
    AddFunction(PlacedSumLine, {0, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(Fitter.InitDSPs());
    (void)SumBlock(3, 4);
    // Even an empty DSP rates 0.0 here, because four lines exceed the two that MAX_SUM_LINES
    // allows.
    EXPECT_EQ(Fitter.RateDSP(DSP(0), *Fitter.FindLargestBlock(PlacedSumBlock, 3)), 0.0);

    // The step cuts the block instead of failing: four lines become two blocks of two lines, and
    // each DSP takes one of them.
    EXPECT_TRUE(Fitter.PlaceSumBlocks());
    EXPECT_EQ(Log.LinesWith(u"VM 3 mixing block splitting from 4 lines").size(), 1u);
    EXPECT_EQ(Fitter.GetUnassignedProcs()->Size(), 0u);
    for (const std::uint32_t dsp : {0u, 1u}) {
        ASSERT_NE(Held(dsp, 0), nullptr) << dsp;
        // Both parts keep the mixer's number as their id, which is why they cannot end up on the
        // same DSP.
        EXPECT_EQ(Held(dsp, 0)->GetID(), 3u);
        EXPECT_EQ(Held(dsp, 0)->CountSubProcs(TDSPSubProcClass::Standard), 2) << dsp;
    }
}

TEST_F(FittingPlacementTest, TwoSumBlocksOfOneMixerNeverShareADSP)
{
    // With a single DSP there is no other place for the second block, and one line per block rules
    // out the line limit as the reason.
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
    // The two held blocks cost nothing, so DSP 0 differs from the empty DSP 1 just by the number
    // of sum blocks on it.
    AddFunction(PlainSumBlock, {});
    AddFunction(PlacedSumLine, {});
    ASSERT_TRUE(Fitter.InitDSPs());
    for (const std::uint32_t id : {1u, 2u})
        Fitter.HandOver(Unassigned(PlainSumBlock, id), DSP(0));
    // The held blocks keep the record they were made with.
    AddFunction(PlainSumBlock, {0, 0, 0, 30, 1, 0, 0, 0});
    TDSPProcessBlock& third = Unassigned(PlainSumBlock, 3);

    const double emptyRating = Fitter.RateDSP(DSP(1), third);
    // Without this check a rating of zero would satisfy the division by three as well.
    ASSERT_GT(emptyRating, 0.0);
    // The divisor is the number of held sum blocks plus one, here 2 + 1.
    EXPECT_DOUBLE_EQ(Fitter.RateDSP(DSP(0), third), emptyRating / 3);
    Fitter.SetAttempt(1);
    // Attempt 1 turns the preference round: the two held blocks lift the rating from the 2.0 of
    // the empty DSP to 4.0, so like blocks gather instead of spreading.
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
        // Card 22 is refused by module 1 but accepted by module 30, and card 21 is accepted by
        // neither. A DSP id is the module number times 256 plus the DSP's index, so module 30
        // gives 0x1E00.
        std::vector<std::uint32_t> Modules;
        std::uint32_t DSP;  // 0: the step fails
    } cases[] = {
        {5, {1}, 0x100}, {21, {1, 30}, 0}, {22, {1}, 0}, {22, {1, 30}, 0x1E00}, {4, {21}, 0x1500},
    };
    for (const auto& c : cases) {
        // Both lists are emptied, so that InitDSPs sees the modules of the current case and none
        // of an earlier one.
        Device.Modules.clear();
        Modules.clear();
        for (const std::uint32_t module : c.Modules)
            (void)Module(module, 1, PlacedSumBlock);
        ASSERT_TRUE(Fitter.InitDSPs());
        // The card number sits above the low byte of the block id: card 22 makes 0x1600.
        TDSPProcessBlock& block = Unassigned(PlacedStagebox, c.Card << 8);
        EXPECT_EQ(Fitter.PlaceStageboxBlocks(), c.DSP != 0) << c.Card;
        if (c.DSP != 0) {
            // A block that was not placed may have no holding vector. The null then reaches the
            // assertion below instead of being followed.
            auto* holder = dynamic_cast<TDSP*>(
                block.GetHoldingVector() ? block.GetHoldingVector()->GetParent() : nullptr);
            ASSERT_NE(holder, nullptr) << c.Card;
            EXPECT_EQ(holder->GetID(), c.DSP) << c.Card;
        }
        // A block that found no DSP would otherwise still be waiting in the next case.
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
        // The DSPs are set up anew for each kind, so the detectors of the first case do not count
        // in the second.
        ASSERT_TRUE(Fitter.InitDSPs());
        // The detector has no limit per DSP here, and two of them need 800 of the 1000 ticks, so
        // the second one could go to either DSP.
        Fitter.HandOver(Unassigned(PlacedDetector, 1), DSP(0));
        TDSPProcessBlock& block = Unassigned(PlacedDetector, 2);
        EXPECT_TRUE(Fitter.PlaceRemainingBlocks()) << c.Kind;
        // By score alone DSP(1), which is 0x500, would win in both cases. Kind 2 still gets 0x900,
        // the DSP that already holds a detector.
        EXPECT_GT(DSP(1).GetScore(), DSP(0).GetScore());
        auto* holder = dynamic_cast<TDSP*>(block.GetHoldingVector()->GetParent());
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->GetID(), c.DSP) << c.Kind;
    }
}

TEST_F(FittingPlacementTest, AWholeRunHoldsOnEachDSPWhatAFreshCountGives)
{
    // DSP type 1 counts a function's plug-in memory once per DSP, so the order in which the
    // blocks reach a DSP shows in its counters.
    constexpr std::int32_t CountsOnce = 1;
    constexpr std::int32_t FixedProc = 0x1200;
    constexpr std::int32_t OFBlock = 0x1205;
    constexpr std::int32_t OFLine = 0x1206;
    for (const std::uint32_t id : {1u, 2u}) {
        Testing::TFitModule& module = AddModule(id, 2, CountsOnce);
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_LEVELDETECT"] = PlacedDetector;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_SUMBLOCK"] = PlacedSumBlock;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_SUMLINE"] = PlacedSumLine;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_OFBLOCK"] = OFBlock;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_OFLINE"] = OFLine;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_FIXED_PROC"] = FixedProc;
        module.Consts[u"RESOURCE.MAX_SUM_LINES"] = 8;
        module.Consts[u"RESOURCE.SUM_INPUTS_DIVIDER"] = 2;
        module.Consts[u"RESOURCE.MIN_OF_COUNT"] = 2;
    }
    // The ten output functions are therefore split into blocks of 4, 4 and 2, as the expected text
    // shows.
    Device.Consts[u"RESOURCE.MAX_OUTPUT_FCT_BLOCKSIZE"] = 4;
    Device.Consts[u"RESOURCE.MAX_FADERS"] = 16;
    const struct
    {
        std::int32_t ID;
        TCounters Counters;
    } functions[] = {
        {PlacedDetector, {4, 4, 0, 40, 1, 0, 2, 2}}, {PlacedSumBlock, {10, 10, 0, 60, 1, 0, 2, 2}},
        {PlacedSumLine, {2, 2, 0, 15, 1, 0, 2, 2}},  {OFBlock, {6, 6, 0, 30, 1, 0, 0, 0}},
        {OFLine, {1, 1, 0, 12, 1, 0, 2, 2}},         {FixedProc, {2, 2, 0, 10, 1, 0, 2, 2}},
        {10, {3, 3, 120, 35, 1, 20, 0, 0}},          {14, {5, 5, 200, 45, 1, 30, 0, 0}},
        {20, {4, 4, 160, 25, 1, 10, 0, 0}},
    };
    // The third counter shows the single counting. DSP 100 holds the fixed processings 3, 2 and 8,
    // which use function 10 three times, 14 once and 20 twice, and it gets 120 + 200 + 160 = 480
    // rather than 880.
    for (const auto& function : functions)
        AddFunction(function.ID, function.Counters, 0, 0, CountsOnce);
    for (std::uint32_t id = 0; id < 10; ++id) {
        Testing::TFitFixedProc& proc = Audio.AddFixedProc(id);
        proc.AddFct(10);
        // The ids 0, 3, 6 and 9 get function 14 and the other six get 20.
        proc.AddFct(id % 3 == 0 ? 14 : 20);
    }
    for (std::uint32_t id = 1; id <= 3; ++id)
        (void)Logic.Add(id, 0);
    // The vector owns the mixers and the device's list is given their addresses. These stay valid
    // when the vector grows, since just the pointers move.
    std::vector<std::unique_ptr<TNumberMixer>> mixers;
    for (std::uint32_t number = 1; number <= 2; ++number) {
        mixers.push_back(std::make_unique<TNumberMixer>(number));
        (void)Device.GetVirtualMixers().InsertElem(Bo_ns::END, mixers.back().get(), false);
        for (std::uint32_t fader = 0; fader < 4; ++fader)
            Audio.AddFader(number * 10 + fader, static_cast<std::uint8_t>(number)).Layers = {0, 1};
    }
    for (std::uint32_t bus = 0; bus < 14; ++bus) {
        // Even buses go to mixer 1 and odd ones to mixer 2, so each mixer has seven buses and one
        // of the two multi-channel ones, 6 and 3.
        Testing::TFitBus& added = Audio.AddBus(bus, static_cast<std::uint8_t>(bus % 2 + 1));
        // A multi-channel bus triples its line's outputs.
        if (bus == 3 || bus == 6)
            added.SetInt(u"Format", 2);
    }
    for (std::uint32_t output = 0; output < 10; ++output)
        Audio.AddOutputFct(output);

    ASSERT_TRUE(Fitter.UpdateFitting());
    for (std::uint32_t index = 0; index < Fitter.GetDSPs()->Size(); ++index) {
        TDSP& dsp = DSP(index);
        TMessageIDSet none;
        // This counts the blocks from an empty set, independent of the counters that the DSP kept
        // up to date while blocks arrived. A difference means that the running count depends on
        // the order of arrival.
        const Dspfunctions_ns::TDSPResource fresh = dsp.GetResources(none);
        for (std::int32_t counter = 0; counter < 8; ++counter)
            EXPECT_EQ(dsp.GetResources().Get(counter), fresh.Get(counter)) << index << counter;
    }
    // What the fitting gave when each trial counted every block on the DSP anew.
    EXPECT_EQ(
        Placement(*Fitter.GetDSPs()),
        "100: 1205/0[4] 1200/3[2] 1200/2[2] 1200/8[2] 1202/2[0] = 42 42 480 408 15 60 16 16\n"
        "101: 1205/0[2] 1214/2[8] 1200/9[2] 1200/5[2] = 147 81 480 684 18 60 36 28\n"
        "200: 1205/0[4] 1200/0[2] 1200/1[2] 1200/7[2] 1202/1[0] 1202/3[0] = 46 46 480 448 16 60 "
        "18 18\n"
        "201: 1214/1[8] 1200/6[2] 1200/4[2] = 139 73 480 630 15 60 32 24\n");
    // This is the share of the fader layers: eight faders on two layers each use all 16 of
    // MAX_FADERS, and a full use counts as 90.
    EXPECT_DOUBLE_EQ(Fitter.GetLoad(), 90.0);
}

}  // namespace
