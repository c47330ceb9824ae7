#include "UnitChannelsFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Devices/UnitResourceService.h>
#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Dsp/DSPResource.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnitRouting.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestResourceService.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t DSPPart = 23;
constexpr std::uint32_t MasterUnitID = 1;
// The channel part's single microphone inputs and its stereo line output.
constexpr std::uint32_t MicChannel = 0;
constexpr std::uint32_t StereoOut = TIOUnit::OutputChannelBit;

class IOUnitLevelsTest : public Testing::UnitChannelsFixture
{
protected:
    TIOChannel& ChannelAt(TIOUnit& unit, std::uint32_t relative)
    {
        const bool output = (relative & Out) != 0;
        // Output channels carry the output bit in their ids.
        TIOChannel* channel = Channel(unit, Base(unit, output) + relative);
        if (!channel)
            throw std::runtime_error("no channel");
        return *channel;
    }

    static IAudioIDProvider& SignalOf(TIOChannel& channel)
    {
        if (channel.GetProviderCount() == 0)
            throw std::runtime_error("no signal");
        return *channel.GetProvider(0);
    }

    static std::uint32_t Value(Bo_ns::IBlockObject* entry, const char16_t* name)
    {
        return dynamic_cast<TQVObject&>(*entry).GetPropValue<std::uint32_t>(name, false);
    }

    static Bo_ns::TBOBaseVector& Vector(TIOUnit& unit, std::uint32_t id)
    {
        return dynamic_cast<Bo_ns::TBOBaseVector&>(*unit.GetChildByID(id));
    }

    // A module cascaded behind a concentrator: the channel part under the module's type,
    // with the cascade constant.
    TIOUnit& CascadeUnit(Hwinfo_ns::THWPartInfo& channels,
                         Hwinfo_ns::THWInfoRoot& dataSet,
                         std::int32_t cascade)
    {
        auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(
            dataSet.GetPart(TIOUnit::ConcentratorCascadeType));
        if (!part) {
            Platform::TMemoryStream image;
            auto writer = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, image, 0,
                                                   &Bo_ns::HWInfoDBVersion());
            if (writer->Write(u"BO", &channels) != Bo_ns::frOk)
                throw std::runtime_error("the channel part was not written");
            image.SetPosition(0);
            part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
            auto reader = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, image, 0,
                                                   &Bo_ns::HWInfoDBVersion());
            if (!part || reader->Read(u"BO", part) != Bo_ns::frOk)
                throw std::runtime_error("the channel part was not read");
            (void)part->SetID(TIOUnit::ConcentratorCascadeType, 0);
            part->SetTypeID(TIOUnit::ConcentratorCascadeType);
        }
        (void)part->GetDefaultFctBlock(0)->SetConstValue(TIOUnit::ConcentratorCascadeConst,
                                                         cascade);
        return Unit(TIOUnit::ConcentratorCascadeType);
    }
};

// ---- Levels ------------------------------------------------------------------------------

TEST_F(IOUnitLevelsTest, TheLevelTextFollowsTheIOTypeAndDirection)
{
    TIOUnit& unit = Unit(LevelsPart);
    ASSERT_GE(unit.SetPropValue(u"MaxLevelIn", static_cast<signed char>(15)), 0);
    struct TCase
    {
        std::uint32_t Channel;
        const char16_t* Expected;
    };
    const TCase cases[] = {
        {0, u"27dBu=9dBFS=0dBint"},  {Out | 0, u"0dBint=9dBFS=27dBu"},
        {1, u"9dBu=-15dBFS=0dBint"}, {2, u"9dBFS = 0dBint"},
        {3, u"9dBFS=0dBint"},        {Out | 1, u"0dBint=9dBFS"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Channel);
        TIOChannel& channel = ChannelAt(unit, c.Channel);
        ASSERT_GE(channel.SetPropValue(u"MaxLevel", static_cast<signed char>(18)), 0);
        EXPECT_EQ(unit.GetLevelText(&channel, 9), c.Expected);
    }
    // The types without a scale name themselves and where the text comes from.
    const struct
    {
        std::uint32_t Channel;
        const char* Type;
    } unscaled[] = {{4, "0"}, {5, "8"}, {6, "40"}};
    for (const auto& c : unscaled) {
        const std::string text =
            Platform::UStringToUtf8(unit.GetLevelText(&ChannelAt(unit, c.Channel), 9));
        EXPECT_EQ(text.rfind(std::string("(TODO type=") + c.Type
                                 + ", see QXMQVData/Io/IOUnitLevels.cpp, ",
                             0),
                  0u)
            << text;
        EXPECT_EQ(text.substr(text.size() - 2), " )");
    }
    EXPECT_EQ(unit.GetLevelText(nullptr, 9), u"(unknown)");
}

// ---- Channel groups ----------------------------------------------------------------------

// The channel part's two microphone channels form group 1; its other channels are in none.
TEST_F(IOUnitLevelsTest, AChannelGroupSwitchesTogether)
{
    TIOUnit& unit = Unit(ChannelPart);
    const auto src = [&](std::uint32_t channel) {
        return ChannelAt(unit, channel).GetPropValue<std::uint32_t>(u"SRC", false);
    };
    EXPECT_EQ(unit.GetSRCChannelGroupState(1), 0);
    ASSERT_GE(ChannelAt(unit, 0).SetPropValue(u"SRC", static_cast<unsigned char>(1)), 0);
    EXPECT_EQ(unit.GetSRCChannelGroupState(1), 2);
    EXPECT_TRUE(unit.SetSRCChannelGroup(1, true));
    EXPECT_EQ(unit.GetSRCChannelGroupState(1), 1);
    EXPECT_EQ(src(1), 1u);
    EXPECT_EQ(src(2), 0u) << "a channel of no group stays";
    EXPECT_FALSE(unit.SetSRCChannelGroup(1, true)) << "nothing changed";
    EXPECT_EQ(unit.GetSRCChannelGroupState(7), 0) << "a group without channels";

    EXPECT_TRUE(unit.SetAudioGroup(1, 3));
    EXPECT_FALSE(unit.SetAudioGroup(1, 3));
    EXPECT_EQ(ChannelAt(unit, 1).GetPropValue<std::uint32_t>(u"AudioGroup", false), 3u);
    EXPECT_EQ(ChannelAt(unit, 2).GetPropValue<std::uint32_t>(u"AudioGroup", false), 0u);
}

TEST_F(IOUnitLevelsTest, AModuleBehindAConcentratorConvertsEveryInputOnce)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(FixtureVersion));
    Hwinfo_ns::THWPartInfo* channels = PartOf(FixtureVersion, ChannelPart);
    ASSERT_NE(dataSet, nullptr);
    ASSERT_NE(channels, nullptr);
    // Group 0 is the channels of no named group: the stream inputs and the outputs.
    const auto groupZeroSRC = [&](TIOUnit& unit) {
        return std::vector<std::uint32_t>{
            ChannelAt(unit, 2).GetPropValue<std::uint32_t>(u"SRC", false),
            ChannelAt(unit, 3).GetPropValue<std::uint32_t>(u"SRC", false),
            ChannelAt(unit, Out | 2).GetPropValue<std::uint32_t>(u"SRC", false)};
    };
    const std::vector<std::uint32_t> allOn{1, 1, 1};
    const std::vector<std::uint32_t> allOff{0, 0, 0};
    const char16_t ForcedText[] = u"forced all SRCs due to connection with concentrator";

    {
        TCapturedFormatter log{u"-debug:0x2004"};
        TIOUnit& unit = CascadeUnit(*channels, *dataSet, 1);
        ASSERT_EQ(unit.GetTypeID(), TIOUnit::ConcentratorCascadeType);
        unit.OnConnectionChanged(3);
        EXPECT_EQ(groupZeroSRC(unit), allOff) << "another event";
        unit.OnConnectionChanged(TIOUnit::ConnectionMadeEvent);
        EXPECT_EQ(groupZeroSRC(unit), allOn);
        EXPECT_EQ(ChannelAt(unit, 0).GetPropValue<std::uint32_t>(u"SRC", false), 0u)
            << "a channel of group 1 stays";
        const auto lines = log.LinesWith(ForcedText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(u"Module " + unit.GetLabel() + u" forced"), Platform::UString::npos)
            << Platform::UStringToUtf8(lines[0]);
        unit.OnConnectionChanged(TIOUnit::ConnectionMadeEvent);
        EXPECT_EQ(log.LinesWith(ForcedText).size(), 1u) << "all on already: nothing again";
    }
    {
        TCapturedFormatter log{u"-debug:0x2004"};
        TIOUnit& unit = CascadeUnit(*channels, *dataSet, 0);
        unit.OnConnectionChanged(TIOUnit::ConnectionMadeEvent);
        EXPECT_EQ(groupZeroSRC(unit), allOff) << "a part that does not cascade";
        EXPECT_TRUE(log.LinesWith(ForcedText).empty());
    }
    {
        TIOUnit& unit = Unit(ChannelPart);
        unit.OnConnectionChanged(TIOUnit::ConnectionMadeEvent);
        EXPECT_EQ(groupZeroSRC(unit), allOff) << "another module type";
    }
}

// ---- GPO sources -------------------------------------------------------------------------

TEST_F(IOUnitLevelsTest, GPOSourcesAreReadAndWrittenByPosition)
{
    TIOUnit& unit = Unit(ChannelPart);
    ASSERT_EQ(unit.GetGPOs()->AsVector()->Size(), 2u);
    EXPECT_EQ(unit.GetGPOSource(1), 0u);
    EXPECT_GE(unit.SetGPOSource(1, 0x40000005u), 0);
    EXPECT_EQ(unit.GetGPOSource(1), 0x40000005u);
    EXPECT_EQ(unit.GetGPOSource(0), 0u);
    EXPECT_EQ(unit.GetGPOSource(2), 0u) << "beyond the GPOs";
    EXPECT_EQ(unit.SetGPOSource(2, 0x40000005u), 0);
}

TEST_F(IOUnitLevelsTest, MuteLogicsAreTheGPOSourcesAndTravelWithTheUnit)
{
    TIOUnit& unit = Unit(ChannelPart);
    ASSERT_NE(unit.GetMuteLogic(1), nullptr);
    EXPECT_EQ(unit.GetMuteLogic(1)->GetValue(), 0u);
    const TLogicID logic(0x40000005u, 0);
    EXPECT_TRUE(unit.SetMuteLogic(1, logic));
    EXPECT_FALSE(unit.SetMuteLogic(1, logic)) << "the same logic again changes nothing";
    EXPECT_EQ(unit.GetGPOSource(1), 0x40000005u);
    EXPECT_EQ(unit.GetMuteLogic(1)->GetValue(), 0x40000005u);
    EXPECT_EQ(unit.GetMuteLogic(0)->GetValue(), 0u);
    EXPECT_EQ(unit.GetMuteLogic(2), nullptr) << "beyond the GPOs";
    EXPECT_FALSE(unit.SetMuteLogic(2, logic));

    TIOUnit& copy = Unit(ChannelPart);
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(unit), copy), Bo_ns::frOk);
    ASSERT_NE(copy.GetMuteLogic(1), nullptr);
    EXPECT_EQ(copy.GetMuteLogic(1)->GetValue(), 0x40000005u);
}

// ---- Routing entries ---------------------------------------------------------------------

TEST_F(IOUnitLevelsTest, RoutingEntriesAreNewlyZeroKeepTheirValuesAndAreNotSearched)
{
    TIOUnitRouting routing(nullptr);
    TIOUnitRoutingAddr address(nullptr);
    for (const char16_t* name : {u"Count", u"AddrIn", u"AddrOut", u"PortIn", u"PortOut"})
        EXPECT_EQ(Value(&routing, name), 0u) << Platform::UStringToUtf8(name);
    for (const char16_t* name : {u"Count", u"Addr", u"AudioID", u"Port"})
        EXPECT_EQ(Value(&address, name), 0u) << Platform::UStringToUtf8(name);

    ASSERT_GE(address.SetPropValue(u"AudioID", 0x80012345u), 0);
    ASSERT_GE(address.SetPropValue(u"Addr", static_cast<unsigned short>(0xFFFF)), 0);
    ASSERT_GE(address.SetPropValue(u"Port", static_cast<unsigned char>(200)), 0);
    TIOUnitRoutingAddr copy(nullptr);
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(address), copy), Bo_ns::frOk);
    EXPECT_EQ(Value(&copy, u"AudioID"), 0x80012345u);
    EXPECT_EQ(Value(&copy, u"Addr"), 0xFFFFu);
    EXPECT_EQ(Value(&copy, u"Port"), 200u);

    ASSERT_GE(routing.SetPropValue(u"AddrOut", static_cast<unsigned short>(513)), 0);
    ASSERT_GE(routing.SetPropValue(u"PortIn", static_cast<unsigned char>(7)), 0);
    TIOUnitRouting routingCopy(nullptr);
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(routing), routingCopy), Bo_ns::frOk);
    EXPECT_EQ(Value(&routingCopy, u"AddrOut"), 513u);
    EXPECT_EQ(Value(&routingCopy, u"PortIn"), 7u);

    Bo_ns::TObjectsList list;
    EXPECT_FALSE(routing.GetSearchProperties(list));
    EXPECT_FALSE(address.GetSearchProperties(list));
}

// A unit that passes signals on starts each block behind the channels already routed on the
// port, unless its part fixes the block; the master unit places blocks at given addresses.
TEST_F(IOUnitLevelsTest, RoutedBlocksStartBehindTheBlocksBefore)
{
    TIOUnit& unit = Unit(ChannelPart, 5);
    ASSERT_FALSE(unit.IsMasterUnit());
    IAudioIDProvider& output = SignalOf(ChannelAt(unit, StereoOut));
    IAudioIDProvider& input = SignalOf(ChannelAt(unit, MicChannel));
    ASSERT_TRUE(output.IsOutput());
    const std::uint32_t width = output.GetCount();

    EXPECT_EQ(unit.AddRouting(output, 7, 3, 4), 0u);
    EXPECT_EQ(unit.AddRouting(output, 8, 3, 4), width);
    // The part routes the analog to the network port: three addresses from 4 on.
    EXPECT_EQ(unit.AddRouting(output, 5, 1, 2), 4u);
    // An input counts what left on its out port.
    EXPECT_EQ(unit.AddRouting(input, 9, 3, 4), 2 * width);

    Bo_ns::TBOBaseVector& entries = Vector(unit, TIOUnit::RoutingsID);
    ASSERT_EQ(entries.Size(), 4u);
    struct TEntry
    {
        std::uint32_t Count, AddrIn, AddrOut, PortIn, PortOut;
    };
    const TEntry expected[] = {{width, 0, 7, 3, 4},
                               {width, width, 8, 3, 4},
                               {3, 4, 5, 1, 2},
                               {input.GetCount(), 9, 2 * width, 3, 4}};
    for (std::uint32_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        Bo_ns::IBlockObject* entry = entries.GetByIndex(index);
        EXPECT_EQ(entry->GetID(), index);
        EXPECT_EQ(Value(entry, u"Count"), expected[index].Count);
        EXPECT_EQ(Value(entry, u"AddrIn"), expected[index].AddrIn);
        EXPECT_EQ(Value(entry, u"AddrOut"), expected[index].AddrOut);
        EXPECT_EQ(Value(entry, u"PortIn"), expected[index].PortIn);
        EXPECT_EQ(Value(entry, u"PortOut"), expected[index].PortOut);
    }
    EXPECT_EQ(unit.GetRoutingOffset(3, false), 2 * width + input.GetCount());
    EXPECT_EQ(unit.GetRoutingOffset(4, true), 2 * width + input.GetCount());
    unit.ClearRouting();
    EXPECT_EQ(entries.Size(), 0u);
    EXPECT_EQ(unit.GetRoutingOffset(3, false), 0u);
}

TEST_F(IOUnitLevelsTest, TheMasterUnitCountsItsAddressesByDirectionAndPort)
{
    TIOUnit& master = Unit(ChannelPart, MasterUnitID);
    ASSERT_TRUE(master.IsMasterUnit());
    IAudioIDProvider& output = SignalOf(ChannelAt(master, StereoOut));
    IAudioIDProvider& input = SignalOf(ChannelAt(master, MicChannel));

    EXPECT_EQ(master.AddRoutingAddr(input, 6, 2), 6u);
    EXPECT_EQ(master.AddRoutingAddr(output, 0, 2), 0u);
    EXPECT_EQ(master.AddRoutingAddr(output, 2, 3), 2u);
    EXPECT_EQ(master.GetRoutingOffset(2, false), input.GetCount());
    EXPECT_EQ(master.GetRoutingOffset(2, true), output.GetCount());
    EXPECT_EQ(master.GetRoutingOffset(3, true), output.GetCount());
    EXPECT_EQ(master.GetRoutingOffset(4, true), 0u);

    // Numbered after the routing entries, and never twice.
    Bo_ns::TBOBaseVector& addresses = Vector(master, TIOUnit::RoutingAddrsID);
    ASSERT_EQ(addresses.Size(), 3u);
    EXPECT_EQ(addresses.GetByIndex(0)->GetID(), 0u);
    EXPECT_EQ(addresses.GetByIndex(1)->GetID(), 1u);
    EXPECT_EQ(addresses.GetByIndex(2)->GetID(), 2u);
    Bo_ns::IBlockObject* first = addresses.GetByIndex(0);
    EXPECT_EQ(Value(first, u"Count"), input.GetCount());
    EXPECT_EQ(Value(first, u"AudioID"), input.GetAudioID(0)->GetValue());
    EXPECT_EQ(Value(first, u"Port"), 2u);
    EXPECT_EQ(Value(first, u"Addr"), 6u);

    // An output block on the master unit starts behind the inputs its in port carries.
    EXPECT_EQ(master.AddRouting(output, 9, 2, 5), input.GetCount());
    Bo_ns::IBlockObject* entry = Vector(master, TIOUnit::RoutingsID).GetByIndex(0);
    EXPECT_EQ(Value(entry, u"AddrOut"), input.GetCount());
    EXPECT_EQ(Value(entry, u"AddrIn"), 0u);
}

// ---- Phantom power -----------------------------------------------------------------------

TEST_F(IOUnitLevelsTest, PhantomPowerComesFromTheFirstRelatedSupplierAndConsumer)
{
    using TRelated = Testing::TTestIOUnit<>;
    Testing::TTestDevice device(1, IBaseDevice::KindPhantomPower);
    TIOUnit unit(&device);
    TRelated neither(&device, 11, false, 0);
    TRelated supplier(&device, 12, false, 0);
    TRelated consumer(&device, 13, false, 0);
    TRelated later(&device, 14, false, 0);
    Testing::TTestResourceService service;
    service.Shares = {{&unit, -500}, {&supplier, 4000}, {&consumer, -700}, {&later, -900}};
    service.Suppliers = {&supplier, &later};
    service.Consumers = {&consumer, &later};
    device.ResourceService = &service;
    device.ResourceUnits = {&neither, &supplier, &consumer, &later};

    Bo_ns::TResourceValue suppliers;
    Bo_ns::TResourceValue own;
    Bo_ns::TResourceValue consumers;
    EXPECT_TRUE(unit.GetPhantomPowerInfo(suppliers, own, consumers));
    EXPECT_EQ(own.Value, -500);
    EXPECT_EQ(suppliers.Value, 4000);
    EXPECT_EQ(consumers.Value, -700);
    const Platform::UString power = u"RESOURCE.POWER48V";
    EXPECT_EQ(device.AskedResources, std::vector<Platform::UString>{power});
    // Once both are found the units behind them are not asked.
    using TAsked = std::tuple<const IIOUnit*, Platform::UString, std::uint32_t>;
    const std::vector<TAsked> asked = {
        {&unit, power, IUnitResourceService::RequestOwn},
        {&supplier, power, IUnitResourceService::RequestSupplier},
        {&consumer, power, IUnitResourceService::RequestConsumer},
    };
    EXPECT_EQ(service.Asked, asked);

    // Without a consumer among the related units the answer is no.
    device.ResourceUnits = {&neither, &supplier};
    EXPECT_FALSE(unit.GetPhantomPowerInfo(suppliers, own, consumers));

    // A device of another kind has no phantom power to ask about.
    Testing::TTestDevice family(2, IBaseDevice::KindFamily);
    family.ResourceService = &service;
    TIOUnit familyUnit(&family);
    service.Asked.clear();
    EXPECT_FALSE(familyUnit.GetPhantomPowerInfo(suppliers, own, consumers));
    EXPECT_TRUE(service.Asked.empty());
}

// ---- DSP figures -------------------------------------------------------------------------

// A DSP that keeps the capacity it is given.
class TRecordingDSP : public TQVObject, public IDSP
{
public:
    explicit TRecordingDSP(std::uint32_t id)
        : TQVObject(nullptr, id, false, 0)
    {}

    IQVObject* GetQVObject() override { return this; }
    IDSPProcessBlock* GetProcessBlock() override { return nullptr; }
    void SetCapacity(const Dspfunctions_ns::TDSPResource& capacity) override
    {
        Capacity = capacity;
    }
    void AddBlock(IDSPProcessBlock* /*block*/) override {}
    TDSPModuleChannels GetModuleChannels() override { return {}; }
    TDSPModuleChannels GetModuleUsedChannels() override { return {}; }
    TDSPModuleChannels GetFreeChannels() override { return {}; }
    double GetFreeScore() override { return 0; }

    Dspfunctions_ns::TDSPResource Capacity;
};

TEST_F(IOUnitLevelsTest, TheDSPFiguresComeFromThePartsConstants)
{
    TIOUnit& card = Unit(DSPPart, 6);
    EXPECT_EQ(card.GetBlockID(), 6u);
    EXPECT_EQ(card.GetDSPCount(), 2);
    // DSP n's limit of place p (1 to 8) is 10 n + p.
    const TDSPModuleChannels limits = card.GetDSPChannelLimits();
    EXPECT_EQ(limits.GetIn(), 17 + 27);
    EXPECT_EQ(limits.GetOut(), 18 + 28);
    TRecordingDSP second(1);
    card.FillDSPResources(second);
    for (std::int32_t index = 0; index < Dspfunctions_ns::TDSPResource::CounterCount; ++index)
        EXPECT_EQ(second.Capacity.Get(index), 21 + index) << index;

    // A part without DSPs carries none.
    TIOUnit& plain = Unit(ChannelPart);
    EXPECT_EQ(plain.GetDSPCount(), 0);
    EXPECT_EQ(plain.GetDSPChannelLimits().GetIn(), 0);
    TRecordingDSP first(0);
    plain.FillDSPResources(first);
    EXPECT_EQ(first.Capacity.Get(0), 0);
}

}  // namespace
