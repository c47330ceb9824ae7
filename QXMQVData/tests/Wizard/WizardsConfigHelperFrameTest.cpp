#include "WizardsConfigHelperFixture.h"

#include <QXMQVData/Dsp/DSPFrame.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using WizardHelper::WizardsConfigHelperTest;

TEST_F(WizardsConfigHelperTest, TheFrameRecordsTakeTwoUnitsEachOnce)
{
    ASSERT_NE(Device, nullptr);
    IIOUnit* frame = Add(20, 6219);
    IIOUnit* other = Add(21, 6219);
    IIOUnit* a = Add(22, 2495);
    IIOUnit* b = Add(23, 2495);
    IIOUnit* c = Add(24, 2495);
    T19IFrmInfos frames;
    EXPECT_EQ(frames.At(0), nullptr);
    EXPECT_EQ(frames.Last(), nullptr);
    EXPECT_EQ(frames.AddFrame(nullptr), nullptr);
    EXPECT_FALSE(frames.AddUnit(frame, a));  // no record yet
    ASSERT_NE(frames.AddFrame(frame, a), nullptr);
    // A frame is recorded once; its first unit stays.
    EXPECT_EQ(frames.AddFrame(frame, b), frames.At(0));
    EXPECT_EQ(frames.Count(), 1u);
    EXPECT_EQ(frames.At(0)->Units, std::vector<IIOUnit*>{a});
    EXPECT_EQ(frames.FindFrame(nullptr), nullptr);
    EXPECT_EQ(frames.FindFrame(other), nullptr);
    EXPECT_FALSE(frames.AddUnit(frame, nullptr));
    EXPECT_FALSE(frames.AddUnit(nullptr, b));
    EXPECT_FALSE(frames.AddUnit(frame, a));  // already in
    EXPECT_TRUE(frames.AddUnit(frame, b));
    EXPECT_FALSE(T19IFrmInfos::HasRoom(*frames.At(0)));
    EXPECT_FALSE(frames.AddUnit(frame, c));  // full
    ASSERT_NE(frames.AddFrame(other), nullptr);
    EXPECT_EQ(frames.Last()->Frame, other);
    EXPECT_TRUE(frames.Last()->Units.empty());
    frames.ClearUnits();
    EXPECT_TRUE(frames.At(0)->Units.empty());
    EXPECT_EQ(frames.Count(), 2u);
    frames.RemoveLast();
    EXPECT_EQ(frames.Last()->Frame, frame);
}

/// The frames of the units in the order the first one's slots hold them.
std::vector<IIOUnit*> SlotsOf(IIOUnit* frame)
{
    return {frame->GetConnectedUnit(1), frame->GetConnectedUnit(2)};
}

TEST_F(WizardsConfigHelperTest, ACoreOutsideEveryFrameGetsANewOneWithItsBoxes)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning: GMCore not connected to a 19\" frame. Try to "
                            u"reconnect...")
                  .size(),
              1u);
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning: Couldn't not reconnect, create a new 19\" frame "
                            u"and connecting again.")
                  .size(),
              1u);
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 2u);
    IIOUnit* first = frames.At(0)->Frame;
    IIOUnit* second = frames.At(1)->Frame;
    EXPECT_EQ(first->GetTypeID(), 6219u);
    EXPECT_EQ(SlotsOf(first), (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(SlotsOf(second), (std::vector<IIOUnit*>{Units[9], nullptr}));
    EXPECT_EQ(frames.At(0)->Units, (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(Units[3]->GetConnectedUnit(255), first);
}

TEST_F(WizardsConfigHelperTest, ACoreOutsideEveryFrameTakesAFreeFrame)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    IIOUnit* free = Add(20, 6219);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning: Couldn't not reconnect").size(), 0u);
    ASSERT_GE(Data->Get19IFrmInfos().Count(), 1u);
    EXPECT_EQ(Data->Get19IFrmInfos().At(0)->Frame, free);
    EXPECT_EQ(SlotsOf(free), (std::vector<IIOUnit*>{Units[3], Units[8]}));
    // Another frame with a free slot is found the next time; the full one is not.
    EXPECT_NE(Helper->FindFree19InchFrame(), free);
}

TEST_F(WizardsConfigHelperTest, TheFramesFollowTheBoxesAndTheSurplusGoes)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 2u);
    IIOUnit* first = frames.At(0)->Frame;
    IIOUnit* second = frames.At(1)->Frame;
    IIOUnit* third = Add(20, 6219);
    ASSERT_NE(frames.AddFrame(third), nullptr);
    // Boxes 1 and 3, none between.
    Data->GetMultiIOUnits() = {Units[8], nullptr, Units[9]};
    EXPECT_TRUE(Helper->Reconnect19InchFrames());
    EXPECT_EQ(SlotsOf(first), (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(SlotsOf(second), (std::vector<IIOUnit*>{Units[9], nullptr}));
    EXPECT_EQ(frames.Count(), 2u);
    EXPECT_EQ(Device->GetIOUnit(20), nullptr);

    // One box left: the second frame goes too.
    Data->GetMultiIOUnits() = {Units[8]};
    EXPECT_TRUE(Helper->Reconnect19InchFrames());
    EXPECT_EQ(frames.Count(), 1u);
    EXPECT_EQ(Units[9]->GetConnectedUnit(255), nullptr);
}

TEST_F(WizardsConfigHelperTest, AnInterlinkBoxIsNeverMounted)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ASSERT_TRUE(Helper->UpdateMultiIOBox(1, 2499, 0));
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 1u);
    EXPECT_EQ(SlotsOf(frames.At(0)->Frame), (std::vector<IIOUnit*>{Units[3], Units[9]}));
    EXPECT_EQ(Helper->CollectInterlinkPorts(), 1u);
    EXPECT_EQ(Data->GetInterlinkPorts(), std::vector<std::uint32_t>{21});
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));
}

/// Box 2 turns interlink, then takes the new type (0 removes it).
void ExpectSyncHandedBack(TWizardsConfigHelper& helper, TNetDevice& device, std::uint32_t newType)
{
    ASSERT_TRUE(helper.UpdateMultiIOBox(2, 2499, 0));
    TDSPFrame& settings = device.GetDSPFrame();
    (void)settings.SetPropValue(u"SyncSlot1", std::uint8_t{3});
    (void)settings.SetPropValue(u"SyncSource1", std::uint8_t{2});
    ASSERT_TRUE(helper.UpdateMultiIOBox(2, newType, 0));
    EXPECT_EQ(settings.GetPropValue<std::uint8_t>(u"SyncSlot1", false), 1u);
    EXPECT_EQ(settings.GetPropValue<std::uint8_t>(u"SyncSource1", false), 0u);
}

TEST_F(WizardsConfigHelperTest, AnInterlinkBoxTypedAwayHandsTheSyncBack)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ExpectSyncHandedBack(*Helper, *Device, 2495);
    // A box again, back in a frame of its own.
    EXPECT_EQ(Data->Get19IFrmInfos().Count(), 2u);
}

TEST_F(WizardsConfigHelperTest, AnInterlinkBoxRemovedHandsTheSyncBack)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    ExpectSyncHandedBack(*Helper, *Device, 0);
    EXPECT_EQ(Data->Get19IFrmInfos().Count(), 1u);
}

TEST_F(WizardsConfigHelperTest, TheFramesOfAnOpenedDeviceAreRecorded)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    Add(20, 6219);
    Add(21, 6219);
    Link(3, 255, 20);
    Link(20, 1, 3);
    Link(8, 255, 20);
    Link(20, 2, 8);
    Link(9, 255, 21);
    Link(21, 1, 9);
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12898));
    EXPECT_EQ(Log.LinesWith(u"Wizard Warning:").size(), 0u);
    T19IFrmInfos& frames = Data->Get19IFrmInfos();
    ASSERT_EQ(frames.Count(), 2u);
    EXPECT_EQ(frames.At(0)->Frame, Units[20]);
    EXPECT_EQ(frames.At(0)->Units, (std::vector<IIOUnit*>{Units[3], Units[8]}));
    EXPECT_EQ(frames.At(1)->Frame, Units[21]);
    EXPECT_EQ(frames.At(1)->Units, std::vector<IIOUnit*>{Units[9]});
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12898));
    // A box outside every frame fails the validation.
    ASSERT_TRUE(dynamic_cast<TIOUnit*>(Units[9])->DisconnectPort(255));
    EXPECT_FALSE(Helper->ValidateWizardConfig(*Data, 12898));
    EXPECT_TRUE(Helper->ValidateWizardConfig(*Data, 12897));
}

TEST_F(WizardsConfigHelperTest, AFrameHoldingTooManyUnitsFailsTheCheck)
{
    ASSERT_NE(Helper, nullptr);
    BuildPV();
    Add(20, 6219);
    Link(3, 255, 20);
    Link(20, 1, 3);
    Link(8, 255, 20);
    Link(20, 2, 8);
    // Older projects are not checked when opened.
    ASSERT_TRUE(Helper->InitWizardGlobalConfig(12897));
    EXPECT_EQ(Data->Get19IFrmInfos().Count(), 0u);
    EXPECT_TRUE(Helper->Check19InchFrames());
    EXPECT_EQ(Data->Get19IFrmInfos().At(0)->Units, (std::vector<IIOUnit*>{Units[3], Units[8]}));
    // The second box stands in the same frame: three units.
    Data->Get19IFrmInfos().Clear();
    Link(9, 255, 20);
    EXPECT_FALSE(Helper->Check19InchFrames());
}

}  // namespace
