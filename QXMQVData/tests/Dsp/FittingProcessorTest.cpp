/*
 * Checks the fitter as a whole: when a run succeeds, which load it reports, where its constants
 * come from and what it writes to a stream. The tests fill the fixture's device, audio and logic
 * data, call UpdateFitting or InitDSPs, and then question the fitter. Some questions, such as the
 * plug-in mask or the use of a function, read the device data directly, while others return what
 * the last set-up or run stored. The second fixture works with a real card from the compiled-in
 * hardware database instead of the stand-alone test modules.
 */
#include "FittingFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::FittingFixture;

constexpr std::int32_t OFBlockType = 0x1205;
constexpr std::int32_t OFLineType = 0x1206;
constexpr std::int32_t DetectorType = 0x1202;
constexpr std::int32_t FixedProcType = 0x1200;

class FittingProcessorTest : public FittingFixture
{
protected:
    /// One module of one DSP that takes 100 ticks, with the output-function, level-detector
    /// and fixed-processing kinds named.
    Testing::TFitModule& OneDSP()
    {
        // The fourth capacity value is the ticks. At 100 ticks, two blocks of 60 cannot share the
        // DSP, and a block's ticks can be read as a percentage.
        Testing::TFitModule& module = AddModule(1, 1, Mask, {1000, 1000, 1000, 100, 100, 0, 0, 0});
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_OFBLOCK"] = OFBlockType;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_OFLINE"] = OFLineType;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_LEVELDETECT"] = DetectorType;
        module.Consts[u"RESOURCE.FIT_MACRO_PROC_FIXED_PROC"] = FixedProcType;
        return module;
    }
    /// The types of the blocks on the DSP, in order.
    std::vector<std::int32_t> TypesOn(std::uint32_t dsp)
    {
        std::vector<std::int32_t> types;
        TDSP& target = DSP(dsp);
        for (std::uint32_t index = 0; index < target.GetSubProcessing().Size(); ++index)
            types.push_back(target.GetSubBlock(index)->GetProcessType());
        return types;
    }
};

TEST_F(FittingProcessorTest, WithoutModulesOnlyEmptyProcessingFits)
{
    // The load is 0 before the first run, so it does not tell an idle fitter from one with nothing
    // to place. HasRun does.
    EXPECT_EQ(Fitter.GetLoad(), 0.0);
    EXPECT_TRUE(Fitter.UpdateFitting());
    EXPECT_TRUE(Fitter.HasRun());
    EXPECT_EQ(Fitter.GetLoad(), 0.0);
    EXPECT_EQ(Fitter.GetModuleCount(), 0);

    (void)Logic.Add(3, 0);
    // The first run succeeded because there was nothing to place. One detector is enough to make
    // the building of the blocks fail.
    EXPECT_FALSE(Fitter.BuildMacroBlocks()) << "a level detector needs a DSP";
    EXPECT_FALSE(Fitter.UpdateFitting());
    EXPECT_FALSE(Fitter.IsFittingValid());
    EXPECT_EQ(Fitter.GetLoad(), TFittingProcessor::FailedLoad);
}

TEST_F(FittingProcessorTest, AFailedRunMakesTheNextTryTheOtherOrder)
{
    OneDSP();
    // The output-function block and the detector need 60 ticks each and the lines cost nothing, so
    // both together need 120 of the 100 ticks.
    AddFunction(OFBlockType, {0, 0, 0, 60, 1, 0, 0, 0});
    AddFunction(OFLineType, {});
    AddFunction(DetectorType, {0, 0, 0, 60, 1, 0, 0, 0});
    Audio.AddOutputFct(4);
    (void)Logic.Add(7, 0);

    // The DSP takes one of the two blocks: whichever the order places first.
    const struct
    {
        // A failed run switches the attempt between 0 and 1, so the third run repeats the order of
        // the first.
        std::uint32_t Attempt;
        std::int32_t Placed;
    } runs[] = {{0, OFBlockType}, {1, DetectorType}, {0, OFBlockType}};
    for (const auto& run : runs) {
        ASSERT_EQ(Fitter.GetAttempt(), run.Attempt);
        EXPECT_FALSE(Fitter.UpdateFitting());
        EXPECT_EQ(TypesOn(0), std::vector<std::int32_t>{run.Placed}) << run.Attempt;
        EXPECT_EQ(Fitter.GetLoad(), TFittingProcessor::FailedLoad);
        EXPECT_EQ(Fitter.GetUnassignedProcs()->Size(), 1u) << "the other block stays";
    }
    // The hardware is asked again in each of the three runs, whether or not the one before it
    // failed.
    EXPECT_EQ(Device.HWRuns, 3);
}

TEST_F(FittingProcessorTest, TheConstantsComeFromTheFirstModuleWithAMask)
{
    // A module with mask 0 is passed over for the constants, so its 0x111 must not show up, but
    // its DSP is still used as 0x300.
    AddModule(3, 1, 0).Consts[u"RESOURCE.FIT_MACRO_PROC_SUMBLOCK"] = 0x111;
    Testing::TFitModule& second = AddModule(5, 2, Mask);
    second.Consts[u"RESOURCE.FIT_MACRO_PROC_SUMBLOCK"] = 0x1214;
    second.Consts[u"RESOURCE.MAX_SUM_LINES"] = 12;
    // This module has a mask but comes after module 5, so its 99 is ignored.
    AddModule(6, 0, 1).Consts[u"RESOURCE.MAX_SUM_LINES"] = 99;

    EXPECT_EQ(Fitter.GetPluginMask(), Mask) << "read before any run";
    // Asking for the mask does not load the other constants. They stay 0 until InitDSPs.
    EXPECT_EQ(Fitter.GetSumBlockType(), 0);
    ASSERT_TRUE(Fitter.InitDSPs());
    EXPECT_EQ(Fitter.GetPluginMask(), Mask);
    EXPECT_EQ(Fitter.GetSumBlockType(), 0x1214);
    EXPECT_EQ(Fitter.GetMaxSumLines(), 12);
    // All three modules count here, including the one without a mask and the one without DSPs.
    EXPECT_EQ(Fitter.GetModuleCount(), 3);
    ASSERT_EQ(Fitter.GetDSPs()->Size(), 3u) << "a module without DSPs adds none";
    EXPECT_EQ(DSP(0).GetID(), 0x300u);
    EXPECT_EQ(DSP(1).GetID(), 0x500u);
    EXPECT_EQ(DSP(2).GetID(), 0x501u);
    EXPECT_EQ(DSP(2).GetCapacity().GetTicks(), 1000);
    // The argument is the module's number and not its position, so 5 finds the second module and 4
    // finds nothing.
    EXPECT_EQ(Fitter.GetDSPModule(5), &second);
    EXPECT_EQ(Fitter.GetDSPModule(4), nullptr);
}

TEST_F(FittingProcessorTest, AFunctionUsedMoreOftenThanTheDeviceAllowsFails)
{
    OneDSP();
    constexpr std::int32_t Limited = 0x1240;
    AddFunction(FixedProcType, {});
    // The last argument is the limit for the whole device. A use costs one tick, so the 100 ticks
    // of the DSP are not what makes three uses fail.
    AddFunction(Limited, {0, 0, 0, 1, 1, 0, 0, 0}, 0, 2);
    // The processings add up over the loop: the first run sees one use and the second run sees
    // two, which is exactly the limit.
    for (const std::uint32_t id : {1u, 2u}) {
        Audio.AddFixedProc(id).AddFct(Limited);
        EXPECT_TRUE(Fitter.UpdateFitting()) << id << " uses";
    }
    Audio.AddFixedProc(3).AddFct(Limited);
    EXPECT_FALSE(Fitter.UpdateFitting()) << "three uses";
    EXPECT_EQ(Fitter.CountFunctionUse(Limited), 3);
    EXPECT_EQ(Fitter.CountFunctionUse(0x1241), 0) << "no such function";
}

TEST_F(FittingProcessorTest, LevelDetectorsCountTheirMeters)
{
    AddModule(1, 1, Mask);
    for (const std::int32_t id : {0x34, 0x29, 0x3E})
        AddFunction(id, {});
    // The detectors are added after the set-up, so the counts below come from the logic data at
    // the time of the question.
    ASSERT_TRUE(Fitter.InitDSPs());
    (void)Logic.Add(1, 2);
    EXPECT_EQ(Fitter.CountFunctionUse(0x34), 1);
    EXPECT_EQ(Fitter.CountFunctionUse(0x29), 1);
    EXPECT_EQ(Fitter.CountFunctionUse(0x3E), 0);
    (void)Logic.Add(2, 1);
    EXPECT_EQ(Fitter.CountFunctionUse(0x3E), 1) << "a true-peak detector";
    // The second detector adds to 0x3E and leaves 0x29 at 1, so the kind given to Logic.Add
    // decides which meters are counted.
    EXPECT_EQ(Fitter.CountFunctionUse(0x29), 1);
}

TEST_F(FittingProcessorTest, TheLoadOfTheFaderLayers)
{
    for (std::uint32_t id = 1; id <= 5; ++id)
        Audio.AddFader(id, 1).Layers = {0, 2};
    const struct
    {
        // Five faders on two layers use 10 places. Up to the maximum, the use is scaled to 90: 10
        // of 12 gives 75 and 10 of 10 gives 90. Beyond it the plain percentage counts, so 10 of 8
        // gives 125. A maximum of 0 gives no load.
        std::int32_t MaxFaders;
        double Load;
    } cases[] = {{12, 75.0}, {0, 0.0}, {8, 125.0}, {10, 90.0}};
    for (const auto& c : cases) {
        Device.Consts[u"RESOURCE.MAX_FADERS"] = c.MaxFaders;
        // Even a load of 125 is not a failed run; the fader layers affect the load and not the
        // result.
        EXPECT_TRUE(Fitter.UpdateFitting());
        EXPECT_DOUBLE_EQ(Fitter.GetLoad(), c.Load) << c.MaxFaders;
    }
}

TEST_F(FittingProcessorTest, TheLoadIsTheFullestResource)
{
    OneDSP().Channels = {10, 20};
    // The shares are 100 of 1000 memory, 30 of 100 ticks, 4 of 10 inputs and 2 of 20 outputs, thus
    // 10, 30, 40 and 10 percent. The largest one is the load.
    AddFunction(DetectorType, {100, 0, 0, 30, 1, 0, 4, 2});
    (void)Logic.Add(7, 0);
    ASSERT_TRUE(Fitter.UpdateFitting());
    EXPECT_DOUBLE_EQ(Fitter.GetLoad(), 40.0) << "4 of 10 input channels";
    EXPECT_EQ(Fitter.GetTotalTicks(), 30);
    EXPECT_EQ(Fitter.GetTotalMemory(), 100);
}

TEST_F(FittingProcessorTest, OnlyAFittedFamilyDeviceRuns)
{
    Device.HWAnswer = 2;
    EXPECT_FALSE(Fitter.UpdateFitting());
    EXPECT_EQ(Fitter.GetLoad(), TFittingProcessor::FailedLoad);
    // The hardware check comes before the placement, so this failure does not switch the attempt
    // as a failed placement does.
    EXPECT_EQ(Fitter.GetAttempt(), 0u) << "no strategy was tried";

    const struct
    {
        std::int32_t Kind;
        bool Valid;
        // Kinds other than the family count as valid without a run, so their unfavourable hardware
        // answer is never asked for.
        int HWRuns;
    } cases[] = {{IBaseDevice::KindFamily, false, 1}, {2, true, 0}, {5, true, 0}};
    for (const auto& c : cases) {
        // Each case needs a new device and fitter, because the first question starts a run and the
        // later ones reuse its result.
        Testing::TFitDevice device;
        device.Kind = c.Kind;
        device.HWAnswer = 2;
        TFittingProcessor fitter(&device);
        device.Fitter = &fitter;
        EXPECT_EQ(fitter.IsFittingValid(), c.Valid) << c.Kind;
        EXPECT_EQ(fitter.IsFittingValid(), c.Valid) << c.Kind;
        EXPECT_EQ(device.HWRuns, c.HWRuns) << "a run at the first question only";
    }
}

TEST_F(FittingProcessorTest, TheDSPTreeIsWrittenOnlyWithEverything)
{
    OneDSP();
    AddFunction(DetectorType, {0, 0, 0, 30, 1, 0, 4, 2});
    (void)Logic.Add(7, 0);
    ASSERT_TRUE(Fitter.UpdateFitting());
    const struct
    {
        // One of these flags is enough to leave out the DSP tree; it is written when none of them
        // is set.
        std::uint16_t Flags;
        std::vector<std::uint32_t> Blocks;
    } cases[] = {
        {0, {TFittingProcessor::DSPsID}}, {0x0400, {}}, {Bo_ns::bffValuesOnly, {}}, {0x1000, {}}};
    for (const auto& c : cases) {
        (void)Fitter.SetID(5, 0);
        const Testing::TBytes bytes = Write(Fitter, Bo_ns::bffNoHeader | c.Flags);
        EXPECT_EQ(Testing::TopLevelBlockIDs(bytes), c.Blocks) << c.Flags;
        // The fitter has its fixed child id after writing, whatever SetID was given before.
        EXPECT_EQ(Fitter.GetID(), IFittingProcessor::ChildID);
    }

    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    Bo_ns::TBlockFilter* filter = &tape;
    DSP(0).DoIOObject(filter);
    ASSERT_GE(tape.Tape.size(), 2u);
    // The 4 and 2 are the last two counters of the placed detector, so the DSP writes what is in
    // use and not its capacity.
    EXPECT_EQ(tape.Tape[0], Testing::TapeNumber(u"ChannelsIn", 'S', 4));
    EXPECT_EQ(tape.Tape[1], Testing::TapeNumber(u"ChannelsOut", 'S', 2));

    const Testing::TBytes bytes = Write(Fitter);
    TFittingProcessor other(&Device);
    (void)other.SetID(9, 0);
    (void)Read(bytes, other);
    // Read data are upgraded, which sets the DSPs up again, empty.
    ASSERT_EQ(other.GetDSPs()->Size(), 1u);
    EXPECT_EQ(dynamic_cast<TDSP&>(*other.GetDSPs()->GetByIndex(0)).GetSubProcessing().Size(), 0u)
        << "a fitting is never read back";
    EXPECT_EQ(other.GetID(), IFittingProcessor::ChildID);
}

// The fixture database's DSP card, in a device of the compiled-in test database.
class FittingMaskTest : public Testing::TQXMDataTest
{
protected:
    static constexpr std::uint32_t DSPCardType = 23;

    FittingMaskTest()
    {
        // The types are registered before the database is created, and the destructor undoes the
        // two steps in reverse order.
        Qvd_ns::RegisterQVTypes();
        EXPECT_NE(Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u""), nullptr);
    }
    ~FittingMaskTest() override
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
    }
};

TEST_F(FittingMaskTest, BeforeARunTheMaskIsTheDSPCardsOwn)
{
    Testing::TFitDevice device;
    TFittingProcessor fitter(&device);
    device.Fitter = &fitter;
    EXPECT_EQ(fitter.GetPluginMask(), 0) << "no DSP module";
    // The unit comes from the database by its card type, so the mask of 4 further down is the
    // card's own value and not one set by the test.
    IIOUnit* unit = device.InsertIOUnit(DSPCardType, 2, 0, 0);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->AsDSPModule(), nullptr);
    // Inserting the unit does not add it to the test device's module list, which the fitter reads,
    // so it is entered by hand.
    device.Modules.push_back(unit->AsDSPModule());
    EXPECT_EQ(fitter.GetPluginMask(), 4);
    EXPECT_EQ(fitter.GetSumBlockType(), 0) << "nothing is read into the fitter";

    // The card's constants, and a plug-in group of the built-in table counted as one function.
    Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
    Testing::TFitAudio audio;
    device.Audio = &audio;
    for (const std::int32_t type : {22, 23, 20})
        audio.AddFixedProc(static_cast<std::uint32_t>(type)).AddFct(type);
    EXPECT_TRUE(fitter.InitDSPs()) << "the card offers its two DSPs";
    EXPECT_EQ(fitter.GetSumBlockType(), 0x1214);
    EXPECT_EQ(fitter.GetMaxSumLines(), 24);
    // Asking for one member of a group counts the uses of all its members, so 22 also includes the
    // use of 23, while 20 stays on its own.
    EXPECT_EQ(fitter.CountFunctionUse(22), 2) << "\"DelayPlugins\": 22 and 23";
    EXPECT_EQ(fitter.CountFunctionUse(20), 1);
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
}

}  // namespace
