#include "UnitChannelsFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using TIDs = std::vector<std::uint32_t>;
using TLabels = std::vector<UString>;

class IOUnitChannelsTest : public Testing::UnitChannelsFixture
{
protected:
    /// Runs the edit as one undo step and answers the step's labels.
    template <class F>
    std::vector<std::string> Edit(F edit)
    {
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        undo.BeginEditOperation();
        edit();
        undo.EndEditOperation(u"Edit");
        return Testing::LastUndoLabels(undo);
    }

    static bool HasStep(const std::vector<std::string>& labels, const std::string& text)
    {
        return std::any_of(labels.begin(), labels.end(),
                           [&text](const std::string& label) { return label.rfind(text, 0) == 0; });
    }

    TAudioID Source() const
    {
        return TAudioID(static_cast<IQVProject*>(Project.get()), 0x00400001u);
    }
};

TEST_F(IOUnitChannelsTest, ChannelsFollowTheSignalsOfThePart)
{
    TIOUnit& unit = Unit(ChannelPart);
    // The pair at offset 0 of the outputs stands for the definition at offset 1; the pair at
    // the inputs' last offset has no right half in the part.
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 2}));
    EXPECT_EQ(Labels(*unit.GetChannels()),
              (TLabels{u"Mic 1", u"Mic 2", u"Stream In", u"Stream Pair", u"Out 1/2", u"Out 3"}));
    EXPECT_EQ(Formats(unit), (TIDs{0, 0, 0, 1, 1, 0}));
    ASSERT_EQ(unit.GetProviderCount(), 2u);
    EXPECT_EQ(unit.GetSignalChecksum(), Platform::Crc32Utf16Le(u"Sig1(IT1_R4)_Sig2(OT2_R3)_"));

    TIOChannel* pair = Channel(unit, Base(unit, false) + 3);
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(pair->GetChannelInfo(false), nullptr);
    EXPECT_EQ(pair->GetChannelInfo(true), nullptr);
    EXPECT_EQ(pair->GetSubChannelAddress(1), pair->GetSubChannelAddress(0) + 1);
    TIOChannel* first = Channel(unit, Base(unit, false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPropValue<char>(u"MaxLevel", false), 18);

    // Rebuilt from the same part, nothing changes.
    (void)first->GetLabelValue()->SetText(u"Host");
    unit.InitAudio(unit.GetPartInfo(), {ChannelPart, unit.GetModeBits(), 0});
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 2}));
    EXPECT_EQ(Channel(unit, Base(unit, false)), first);
    EXPECT_EQ(first->GetLabelValue()->GetText(), u"Host");
}

TEST_F(IOUnitChannelsTest, APairSplitsIntoTwoMonoChannelsAndJoinsAgain)
{
    TIOUnit& unit = Unit(ChannelPart);
    const std::uint32_t base = Base(unit, true);
    TIOChannel* pair = Channel(unit, base | Out);
    ASSERT_NE(pair, nullptr);
    (void)pair->GetLabelValue()->SetText(u"PGM");
    ASSERT_TRUE(pair->SetOutputSource(Source(), 0));
    ASSERT_TRUE(pair->SetOutputSource(Source(), 1));
    // A link from the pair's right signal: the only owner that takes an output signal.
    TAudioID& linked = LinkFrom(SignalOf(*pair, 1));
    ASSERT_EQ(linked.GetValue(), SignalOf(*pair, 1));

    IQVChannel* channel = pair;
    EXPECT_TRUE(HasStep(Edit([&] { ASSERT_TRUE(unit.SetChannelStereo(channel, false)); }),
                        "Insert right channel (mono)"));
    EXPECT_EQ(channel, static_cast<IQVChannel*>(pair));
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 1, Out | 2}));
    EXPECT_EQ(Formats(unit), (TIDs{0, 0, 0, 1, 0, 0, 0}));
    TIOChannel* right = Channel(unit, (base + 1) | Out);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetLabelValue()->GetText(), u"PGM");
    EXPECT_EQ(linked.GetValue(), SignalOf(*right, 0));
    EXPECT_EQ(RoutingIDs(), (TIDs{base, base + 1}));
    EXPECT_NE(right->GetOutputRouting(0, -1), nullptr);

    // The format it has: true, and nothing changes.
    ASSERT_TRUE(unit.SetChannelStereo(channel, false));
    EXPECT_EQ(unit.GetChannels()->AsVector()->Size(), 7u);

    // The right one stands for the pair it joins.
    IQVChannel* half = right;
    EXPECT_TRUE(
        HasStep(Edit([&] { ASSERT_TRUE(unit.SetChannelStereo(half, true)); }), "Delete channel"));
    EXPECT_EQ(half, static_cast<IQVChannel*>(pair));
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 2}));
    EXPECT_EQ(Formats(unit), (TIDs{0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(linked.GetValue(), SignalOf(*pair, 1));
    EXPECT_EQ(RoutingIDs(), (TIDs{base, base + 1}));
    EXPECT_NE(pair->GetOutputRouting(1, -1), nullptr);
}

TEST_F(IOUnitChannelsTest, AnOutputRoutingFindsTheChannelOfItsUnitThroughTheDeviceListing)
{
    TIOUnit& unit = Unit(ChannelPart);
    const std::uint32_t base = Base(unit, true);
    TIOChannel* pair = Channel(unit, base | Out);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(pair->SetOutputSource(Source(), 1));
    ASSERT_EQ(RoutingIDs(), (TIDs{base + 1}));
    IAudio* audio = Device->GetAudio();
    auto* routing =
        dynamic_cast<IOutputRouting*>(audio->GetOutputRoutings()->AsVector()->GetByIndex(0));
    ASSERT_NE(routing, nullptr);

    EXPECT_EQ(audio->FindOutputRoutingChannel(routing, {}), static_cast<IQVChannel*>(pair));
    EXPECT_EQ(audio->FindOutputRoutingChannel(
                  routing, TUnitItemIdent(0, static_cast<std::uint16_t>(unit.GetID()))),
              static_cast<IQVChannel*>(pair));
    EXPECT_EQ(dynamic_cast<IQVObject*>(routing)->GetInfoText(), pair->GetInfoText() + u" R");
}

TEST_F(IOUnitChannelsTest, ALinkedChannelSwitchesOnceThroughTheDeviceLinks)
{
    TIOUnit& unit = Unit(ChannelPart);
    TIOChannel* pair = Channel(unit, Base(unit, true) | Out);
    ASSERT_NE(pair, nullptr);
    (void)LinkFrom(SignalOf(*pair, 0));
    ASSERT_TRUE(pair->GetDeviceLinks()->IsChannelLinked(pair));
    IQVChannel* channel = pair;
    ASSERT_TRUE(unit.SetChannelStereo(channel, false));
    EXPECT_EQ(Formats(unit), (TIDs{0, 0, 0, 1, 0, 0, 0}));
    // Asked by the device links, the unit switches its channel.
    ASSERT_TRUE(pair->GetDeviceLinks()->SetChannelStereo(pair, true));
    EXPECT_EQ(Formats(unit), (TIDs{0, 0, 0, 1, 1, 0}));
}

TEST_F(IOUnitChannelsTest, OnlyAChannelOfTheUnitWithARightNeighbourJoins)
{
    TIOUnit& unit = Unit(ChannelPart);
    TIOUnit& other = Unit(ChannelPart);
    // The last mono output has no neighbour; a channel of another unit is not this one's.
    IQVChannel* last = Channel(unit, (Base(unit, true) + 2) | Out);
    IQVChannel* foreign = Channel(other, Base(other, false));
    ASSERT_NE(last, nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(unit.SetChannelStereo(last, true));
    EXPECT_FALSE(unit.SetChannelStereo(foreign, true));
    IQVChannel* none = nullptr;
    EXPECT_FALSE(unit.SetChannelStereo(none, true));
    // The stream input's neighbour is a pair, which does not join a mono channel.
    IQVChannel* stream = Channel(unit, Base(unit, false) + 2);
    EXPECT_FALSE(unit.SetChannelStereo(stream, true));
    // The pair at the inputs' last offset is its own left half; its right signal lies beyond
    // the unit's range, where no channel of the unit can be.
    IQVChannel* pair = Channel(unit, Base(unit, false) + 3);
    EXPECT_FALSE(unit.SetChannelStereo(pair, false));
    EXPECT_EQ(pair, static_cast<IQVChannel*>(Channel(unit, Base(unit, false) + 3)));
    EXPECT_TRUE(unit.SetChannelStereo(pair, true));
    EXPECT_EQ(pair, static_cast<IQVChannel*>(Channel(unit, Base(unit, false) + 3)));
    EXPECT_EQ(Formats(unit), (TIDs{0, 0, 0, 1, 1, 0}));
}

// The stream pair at the inputs' last offset covers one address past the signal's range; the
// unit's range covers it too, so the next unit of the part starts behind it and an id of the
// next unit's first input names that unit's channel, not the pair.
TEST_F(IOUnitChannelsTest, APairAtTheLastOffsetKeepsItsRightSignalInsideItsUnit)
{
    TIOUnit& unit = Unit(ChannelPart);
    TIOUnit& next = Unit(ChannelPart);
    TIOChannel* pair = Channel(unit, Base(unit, false) + 3);
    TIOChannel* nextFirst = Channel(next, Base(next, false));
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(nextFirst, nullptr);
    ASSERT_EQ(pair->GetProvider(0)->GetFormat(), 1u);
    IAudioIDProvider* unitRange = pair->GetUnitProviderOf(*pair->GetProvider(0));
    ASSERT_NE(unitRange, nullptr);
    EXPECT_GE(unitRange->GetCount(), 5u);
    EXPECT_GT(Base(next, false), pair->GetProvider(0)->GetFirstAddress() + 1);
    const TAudioID* first = nextFirst->GetProvider(0)->GetAudioID(0);
    ASSERT_NE(first, nullptr);
    TAudioID copy(static_cast<IQVProject*>(Project.get()), first->GetValue());
    EXPECT_EQ(copy.GetProvidingObject(), static_cast<Bo_ns::IBlockObject*>(nextFirst));
    // Its right signal has no definition, so the pair does not split.
    IQVChannel* asChannel = pair;
    EXPECT_FALSE(unit.SetChannelStereo(asChannel, false));
}

TEST_F(IOUnitChannelsTest, APartWithoutDefaultLabelsLeavesNewChannelsUnlabelled)
{
    Hwinfo_ns::THWPartInfo* part = PartOf(FixtureVersion, ChannelPart);
    ASSERT_NE(part, nullptr);
    (void)part->GetFctBlock(0)->SetConstValue(u"resource.NoDefaultLabels", 1);
    TIOUnit& unit = Unit(ChannelPart);
    EXPECT_EQ(Labels(*unit.GetChannels()), TLabels(6));
    // The logic ports still take theirs.
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"Talk", u"Cough", u"On Air"}));
}

TEST_F(IOUnitChannelsTest, AnExchangeKeepsTheChannelsOfTheSameKindAndSetsUpTheListed)
{
    TIOUnit& unit = Unit(OldChannelPart);
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 1, Out | 2}));
    const std::uint32_t in = Base(unit, false);
    const std::uint32_t out = Base(unit, true);
    for (const auto& [id, label] : {std::pair{in, u"Host"}, std::pair{in + 1, u"Guest"},
                                    std::pair{in + 2, u"Phone"}, std::pair{(out + 1) | Out, u"PA"}})
        (void)Channel(unit, id)->GetLabelValue()->SetText(label);
    ASSERT_TRUE(Channel(unit, (out + 1) | Out)->SetOutputSource(Source(), 0));

    ASSERT_TRUE(unit.SetTypeID(ChannelPart, 0, 0, 0));
    // The first input is of the same kind; the second is listed; the third and fourth are
    // of another kind now. The outputs are of the same kind and keep their shapes.
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 1, Out | 2}));
    EXPECT_EQ(Labels(*unit.GetChannels()), (TLabels{u"Host", u"Mic 2", u"Stream In", u"Stream Pair",
                                                    u"Out A", u"PA", u"Out C"}));
    EXPECT_EQ(Formats(unit), (TIDs{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(RoutingIDs(), (TIDs{out + 1}));
    EXPECT_EQ(Channel(unit, (out + 1) | Out)->GetChannelInfo(false)->AsHWInfo()->GetName(),
              u"Out 2");
}

TEST_F(IOUnitChannelsTest, AModeChangeKeepsIdsSettingsAndRoutingsAndTakesTheListedValues)
{
    TIOUnit& unit = Unit(ChannelPart);
    const std::uint32_t out = Base(unit, true);
    TIOChannel* first = Channel(unit, Base(unit, false));
    (void)first->GetLabelValue()->SetText(u"Host");
    (void)first->SetPropValue(u"MaxLevel", static_cast<char>(-3));
    (void)first->SetPropValue(u"Headroom", static_cast<char>(-2));
    ASSERT_TRUE(Channel(unit, out | Out)->SetOutputSource(Source(), 1));
    ASSERT_TRUE(Channel(unit, (out + 2) | Out)->SetOutputSource(Source(), 0));

    ASSERT_TRUE(unit.SetModeBits(ExtraBits, 0xFFFFFFFF));
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 2}));
    EXPECT_EQ(Channel(unit, Base(unit, false)), first);
    EXPECT_EQ(first->GetLabelValue()->GetText(), u"Host");
    EXPECT_EQ(first->GetPropValue<char>(u"MaxLevel", false), 18);
    EXPECT_EQ(first->GetPropValue<char>(u"Headroom", false), -2);
    // The routings went through their waiting ids and came back to their channels.
    EXPECT_EQ(RoutingIDs(), (TIDs{out + 1, out + 2}));
    EXPECT_NE(Channel(unit, out | Out)->GetOutputRouting(1, -1), nullptr);
    for (const std::uint32_t id : IDs(*unit.GetChannels()))
        EXPECT_LT(id, TIOUnit::RenumberingOffset);

    // A split pair's halves stay through a mode change back.
    IQVChannel* pair = Channel(unit, out | Out);
    ASSERT_TRUE(unit.SetChannelStereo(pair, false));
    ASSERT_TRUE(unit.SetModeBits(BasicBits, 0xFFFFFFFF));
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 1, Out | 2}));
    EXPECT_EQ(RoutingIDs(), (TIDs{out + 1, out + 2}));
    EXPECT_NE(Channel(unit, (out + 1) | Out)->GetOutputRouting(0, -1), nullptr);
}

TEST_F(IOUnitChannelsTest, ADatabaseUpdateRebuildsTheChannelsOnlyWhenTheSignalsChanged)
{
    TIOUnit& unit = Unit(ChannelPart);
    (void)Channel(unit, Base(unit, false))->GetLabelValue()->SetText(u"Host");
    AddNewerDataSet();
    ASSERT_TRUE(Database->SelectDataSet(CopyVersion));
    ASSERT_TRUE(unit.UpgradeHWVersion(FixtureVersion, CopyVersion));
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 2}));
    EXPECT_EQ(Channel(unit, Base(unit, false))->GetLabelValue()->GetText(), u"Host");

    // A fourth line output in a data set after it: the channels follow, the others kept.
    ASSERT_TRUE(Database->SelectDataSet(FixtureVersion));
    Hwinfo_ns::THWFctBlock* block = PartOf(CopyVersion, ChannelPart)->GetFctBlock(0);
    auto* line = dynamic_cast<Hwinfo_ns::THWSignal*>(block->GetSignals().GetByID(2));
    ASSERT_NE(line, nullptr);
    (void)line->SetPropValue(u"Range", 4u);
    auto* added = dynamic_cast<Hwinfo_ns::THWChannel*>(line->GetChannels().Insert(Bo_ns::END));
    ASSERT_NE(added, nullptr);
    (void)added->SetID(line->GetChannels().Size(), 0);
    (void)added->SetPropValue(u"Offset", 3u);
    (void)added->SetPropValue(u"Range", 1u);
    (void)added->SetPropValue(u"IOType", 2u);
    (void)added->SetPropValue(u"Label", u"Out 4");
    ASSERT_TRUE(Database->SelectDataSet(CopyVersion));
    ASSERT_TRUE(unit.UpgradeHWVersion(CopyVersion, CopyVersion));
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 2, Out | 3}));
    EXPECT_EQ(Labels(*unit.GetChannels()).back(), u"Out 4");
    EXPECT_EQ(Channel(unit, Base(unit, false))->GetLabelValue()->GetText(), u"Host");
}

TEST_F(IOUnitChannelsTest, APartModeWithoutAudioTakesTheChannelsRangesAndRoutings)
{
    TIOUnit& unit = Unit(ChannelPart);
    ASSERT_TRUE(Channel(unit, Base(unit, true) | Out)->SetOutputSource(Source(), 0));
    ASSERT_TRUE(unit.SetTypeID(CardPart, 1, 0, 0));
    EXPECT_EQ(unit.GetChannels()->AsVector()->Size(), 0u);
    EXPECT_EQ(unit.GetProviderCount(), 0u);
    EXPECT_TRUE(RoutingIDs().empty());
}

TEST_F(IOUnitChannelsTest, ADeletedUnitTakesItsChannelsAndRoutings)
{
    TIOUnit& unit = Unit(ChannelPart, 5);
    ASSERT_TRUE(Channel(unit, Base(unit, true) | Out)->SetOutputSource(Source(), 0));
    ASSERT_TRUE(Device->DeleteIOUnit(5));
    EXPECT_TRUE(RoutingIDs().empty());
}

TEST_F(IOUnitChannelsTest, DeinitAudioEmptiesChannelsAndRanges)
{
    TIOUnit& unit = Unit(ChannelPart);
    EXPECT_TRUE(unit.DeinitAudio({}));
    EXPECT_EQ(unit.GetChannels()->AsVector()->Size(), 0u);
    EXPECT_EQ(unit.GetProviderCount(), 0u);
    // Built again, the ranges are new and the channels as the part gives them.
    unit.InitAudio(unit.GetPartInfo(), {});
    EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 1, 2, 3, Out | 0, Out | 2}));
}

}  // namespace
