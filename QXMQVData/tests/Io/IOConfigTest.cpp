#include "UnitChannelsFixture.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// A device with the channel part (unit 5: inputs, outputs, logic inputs and outputs), the
// level part (unit 6: the same, a stream output, and always shown) and the DSP card (unit 7:
// neither signals nor logic).
class IOConfigTest : public Testing::UnitChannelsFixture
{
protected:
    static constexpr std::uint32_t DSPPart = 23;

    IOConfigTest()
        : Channels(Unit(ChannelPart, 5))
        , Levels(Unit(LevelsPart, 6))
        , Card(Unit(DSPPart, 7))
        , Config(dynamic_cast<TIOConfig*>(Device->GetIOConfig()))
    {
        if (!Config)
            throw std::runtime_error("no I/O overview");
    }

    std::vector<std::int32_t> Units(std::uint32_t flags)
    {
        Bo_ns::TObjectsList list;
        const std::uint32_t count = Config->ListUnits(flags, list, false);
        EXPECT_EQ(count, list.Count());
        Bo_ns::TObjectsList counted;
        EXPECT_EQ(Config->ListUnits(flags, counted, true), count);
        EXPECT_EQ(counted.Count(), 0u);
        std::vector<std::int32_t> ids;
        for (const Bo_ns::TListObject& entry : list)
            ids.push_back(entry.GetID());
        return ids;
    }

    TIOUnit& Channels;
    TIOUnit& Levels;
    TIOUnit& Card;
    TIOConfig* Config;
};

TEST_F(IOConfigTest, UnitsByTheirSignalsLogicAndVisibility)
{
    using TIDs = std::vector<std::int32_t>;
    struct TCase
    {
        std::uint32_t Flags;
        TIDs Expected;
    };
    const TCase cases[] = {
        // Both direction bits: a unit with inputs and outputs counts once.
        {0xC0000001, {5, 6}},
        {0x40000001, {5, 6}},
        // No direction: the signals match nothing.
        {0x1, {}},
        {0x40000002, {5, 6}},
        {0x80000002, {5, 6}},
        {0x4000, {6}},
        {0x4001, {6}},
        {0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        EXPECT_EQ(Units(c.Flags), c.Expected);
    }
}

TEST_F(IOConfigTest, SignalPortsOfOneUnitOrOfAll)
{
    constexpr std::uint32_t Flags = 0xC0000003;
    Bo_ns::TObjectsList own;
    const std::uint32_t channels = Channels.ListSignalPorts(Flags, own, true);
    const std::uint32_t levels = Levels.ListSignalPorts(Flags, own, true);
    ASSERT_GT(channels, 0u);
    Bo_ns::TObjectsList list;
    EXPECT_EQ(Config->ListSignalPorts(TUnitItemIdent(0, 5, 0), Flags, list, true), channels);
    EXPECT_EQ(Config->ListSignalPorts(TUnitItemIdent(0, 0, 0), Flags, list, true),
              channels + levels);
    EXPECT_EQ(Config->ListSignalPorts(TUnitItemIdent(0, 99, 0), Flags, list, false), 0u);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(IOConfigTest, PortSignalsOfOneUnitOrOfAllAreTraced)
{
    constexpr std::uint32_t Inputs = 0x40000001;
    Bo_ns::TObjectsList list;
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_EQ(Config->ListPortSignals(TUnitItemIdent(0, 5, 1), Inputs, list), 2u);
    EXPECT_EQ(
        log.TailsFrom("IOCOnfig::ListPortSignals"),
        (std::vector<std::string>{"IOCOnfig::ListPortSignals of Ident=5.1, Filter=40000001"}));
    list.Clear();
    EXPECT_EQ(Config->ListPortSignals(TUnitItemIdent(0, 0, 0), Inputs, list), 4u + 7u);
    EXPECT_EQ(Config->ListPortSignals(TUnitItemIdent(0, 99, 0), Inputs, list), 0u);
}

// The AES67 streams the device provides are the stream outputs of its units.
TEST_F(IOConfigTest, TheDevicesStreamsAreItsStreamOutputs)
{
    Bo_ns::TObjectsList streams;
    EXPECT_EQ(Config->ListObjectsOfKind(IIOConfig::KindAES67Stream, streams, true), 1);
    ASSERT_EQ(streams.Count(), 1u);
    auto* channel = dynamic_cast<TQVObject*>(streams[0].GetObject<Bo_ns::IQXMClass>());
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetLabel(), u"Stream Out");

    // The device answers the project's stream question through its overview, with or
    // without a list to fill.
    Bo_ns::TObjectsList listed;
    EXPECT_EQ(Device->ListPortSignals(TUnitItemIdent(), IIOConfig::KindAES67Stream, &listed, false),
              1);
    EXPECT_EQ(listed.Count(), 1u);
    EXPECT_EQ(Device->ListPortSignals(TUnitItemIdent(), IIOConfig::KindAES67Stream, nullptr, false),
              1);
}

TEST_F(IOConfigTest, TheOverviewIsNamedAndStoresNothing)
{
    EXPECT_EQ(Config->GetCaption(0), u"I/O Overview");
    EXPECT_EQ(Config->GetCaption(3), u"I/O Overview");
    EXPECT_EQ(Config->AsQVO(), static_cast<IQVObject*>(Config));
    // Only the object's own id is stored.
    TIOConfig empty(nullptr);
    empty.SetID(Config->GetID(), Bo_ns::sidQuiet);
    EXPECT_EQ(Testing::WriteBytes(*Config), Testing::WriteBytes(empty));
    Bo_ns::TObjectsList list;
    EXPECT_EQ(empty.ListUnits(0xC0000001, list, false), 0u);
}

}  // namespace
