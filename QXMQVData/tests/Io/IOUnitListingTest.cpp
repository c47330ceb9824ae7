/*
 * Checks how an I/O unit answers questions about its signals: which ones sit at a port, which
 * ports carry signals, and which channels a filter of numbered members selects. A test gets a unit
 * of a fixture part from Unit(), puts its queries and compares the answers with expected values,
 * for which the helpers reduce lists to plain strings and numbers. Whole vectors are compared
 * there, so order and repeats count as much as content. Tests that change a unit ask once before
 * the change and again after it.
 */
#include "UnitChannelsFixture.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// The channel part: inputs 0 and 1 at port 1, the stream input 2 and the stream pair 3 (IO
// type 37) at port 2, the outputs 0 (stereo) and 2 at no port; the logic inputs Talk (port
// 1), Cough (port 2) and On Air (an error input, port 3); the outputs Lamp (port 1) and
// Buzzer (port 2). The level part: a contact and a fault input at port 1, a logic port and a
// relay at port 2, and its "Audio" and "Serial" interfaces.
constexpr std::uint32_t Outputs = 0x80000000;
constexpr std::uint32_t Inputs = 0x40000000;

class IOUnitListingTest : public Testing::UnitChannelsFixture
{
protected:
    // The id is printed as eight hex digits before the caption. The unsigned cast lets ids with
    // the top direction bit print as they are, such as 80000001.
    static std::vector<std::string> Items(const Bo_ns::TObjectsList& list)
    {
        std::vector<std::string> items;
        for (const Bo_ns::TListObject& entry : list)
            items.push_back(Platform::UStringToUtf8(Platform::Format(
                u"%08X %s", static_cast<std::uint32_t>(entry.GetID()), entry.GetCaption())));
        return items;
    }

    // Reads the label of the object behind the entry, not the entry's caption. An entry whose
    // object is no TQVObject yields "?" and so keeps its place in the comparison.
    static std::vector<std::string> Labels(const Bo_ns::TObjectsList& list)
    {
        std::vector<std::string> labels;
        for (const Bo_ns::TListObject& entry : list) {
            auto* object = dynamic_cast<TQVObject*>(entry.GetObject<Bo_ns::IQXMClass>());
            labels.push_back(object ? Platform::UStringToUtf8(object->GetLabel()) : "?");
        }
        return labels;
    }

    // Port 0 asks for all ports of the unit. The list starts empty, so the returned number of
    // added entries must equal its size.
    std::vector<std::string> PortSignals(TIOUnit& unit, std::uint32_t port, std::uint32_t filter)
    {
        Bo_ns::TObjectsList list;
        const std::uint32_t added =
            unit.ListPortSignals(TUnitItemIdent(0, static_cast<std::uint16_t>(unit.GetID()),
                                                static_cast<std::int16_t>(port)),
                                 filter, list);
        EXPECT_EQ(added, list.Count());
        return Labels(list);
    }

    // Channel ids start at a base that depends on the direction. Subtracting it makes the expected
    // values independent of the unit, and the Out bit survives: an output with the id (base + 2) |
    // Out comes back as Out | 2.
    static std::vector<std::uint32_t> Relative(TIOUnit& unit, TChannelFilter filter)
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t index = 0; index < unit.GetFilteredChannelCount(filter); ++index) {
            IQVChannel* channel = unit.GetFilteredChannel(index, filter);
            const std::uint32_t id = channel->AsQVO()->AsBO()->GetID();
            ids.push_back(id - Base(unit, (id & Out) != 0));
        }
        return ids;
    }
};

TEST_F(IOUnitListingTest, PortSignalsByPortDirectionAndKind)
{
    TIOUnit& channels = Unit(ChannelPart);
    TIOUnit& levels = Unit(LevelsPart);
    using TLabels = std::vector<std::string>;
    struct TCase
    {
        TIOUnit* Unit;
        std::uint32_t Port;
        std::uint32_t Filter;
        TLabels Expected;
    };
    // The top two bits give the direction, the low bits the kind: 0x1 lists channels, 0x2 logic
    // signals, 0x8 error inputs and 0x20 logic ports. Error inputs and logic ports are found
    // without a direction bit. Adding 0x10 to 0x1 narrows the inputs of port 2 to the stream pair.
    // Kinds add up: 0x2B is 0x20 + 0x8 + 0x2 + 0x1, which at port 1 of the level part gives the
    // channels, the contact and the fault input, but no logic port, as that sits at port 2.
    const TCase cases[] = {
        {&channels, 0, Inputs | 0x1, {"Mic 1", "Mic 2", "Stream In", "Stream Pair"}},
        {&channels, 1, Inputs | 0x1, {"Mic 1", "Mic 2"}},
        {&channels, 2, Inputs | 0x11, {"Stream Pair"}},
        {&channels, 0, Outputs | 0x1, {"Out 1/2", "Out 3"}},
        {&channels, 1, Outputs | 0x1, {}},
        {&channels, 0, Outputs | Inputs | 0x8001, {}},
        {&channels, 0, Outputs | 0x2, {"Lamp", "Buzzer"}},
        {&channels, 2, Outputs | 0x2, {"Buzzer"}},
        {&channels, 0, Inputs | 0x2, {}},
        {&channels, 0, 0x8, {"On Air"}},
        {&levels, 0, Inputs | 0x2, {"Contact"}},
        {&levels, 0, 0x8, {"Fault"}},
        {&levels, 2, 0x20, {"Port"}},
        {&levels, 1, 0x20, {}},
        {&levels,
         1,
         Outputs | Inputs | 0x2B,
         {"Analog", "Digital", "Analog Out", "Contact", "Fault"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(
            Platform::Format(u"unit %u port %u filter %08X", c.Unit->GetID(), c.Port, c.Filter)));
        EXPECT_EQ(PortSignals(*c.Unit, c.Port, c.Filter), c.Expected);
    }
}

TEST_F(IOUnitListingTest, PortSignalsNameTheirKindAndAreTraced)
{
    // The unit id is fixed at 9 because the trace names it: unit 9, port 1 reads Ident=9.1.
    TIOUnit& levels = Unit(LevelsPart, 9);
    Bo_ns::TObjectsList list;
    // An entry put in beforehand shows that the call appends. It also separates two counts: the
    // call returns the 5 entries it added, while the trace gives the whole list, 6.
    list.Add(Bo_ns::TListObject(7, u"kept", 0));
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_EQ(levels.ListPortSignals(TUnitItemIdent(0, 9, 1), Outputs | Inputs | 0x2B, list), 5u);
    // An entry's id is its direction bit plus 1 for a channel or 2 for a logic signal. The contact
    // and the fault input share 40000002, so only the caption tells them apart.
    EXPECT_EQ(Items(list), (std::vector<std::string>{
                               "00000007 kept", "40000001 psfAudio/IQVChannel",
                               "40000001 psfAudio/IQVChannel", "80000001 psfAudio/IQVChannel",
                               "40000002 psfGPIO/IIOLogic", "40000002 psfError/IIOLogic"}));
    EXPECT_EQ(log.TailsFrom("IOUnit::ListPortSignals"),
              (std::vector<std::string>{
                  "IOUnit::ListPortSignals of Ident=9.1, Filter=C000002B Res-Count: 6"}));
    // Every port: the logic port and the relay of the control port as well.
    Bo_ns::TObjectsList all;
    EXPECT_EQ(levels.ListPortSignals(TUnitItemIdent(0, 9, 0), Outputs | Inputs | 0x2B, all), 13u);
    EXPECT_EQ(all[all.Count() - 1].GetCaption(), u"psfLogicPort/IIOLogic");
}

// In-use listings: a GPO counts once its source is set.
TEST_F(IOUnitListingTest, InUseOutputsAreThoseWithASource)
{
    TIOUnit& channels = Unit(ChannelPart);
    // 0x8000 beside the kind 0x2 keeps only the signals in use. Without it the same query lists
    // Lamp and Buzzer.
    EXPECT_EQ(PortSignals(channels, 0, Outputs | 0x8002), (std::vector<std::string>{}));
    // Index 1 is the second output, Buzzer. Lamp has no source and stays out of the next listing.
    ASSERT_GE(channels.SetGPOSource(1, 0x40000005u), 0);
    EXPECT_EQ(PortSignals(channels, 0, Outputs | 0x8002), (std::vector<std::string>{"Buzzer"}));
}

// Entries stand for ports here, not for signals: the id is the association, and the caption names
// the kind of item it was found through.
TEST_F(IOUnitListingTest, SignalPortsListEachAssociationOnce)
{
    TIOUnit& channels = Unit(ChannelPart);
    struct TCase
    {
        std::uint32_t Flags;
        std::vector<std::string> Expected;
    };
    // In the last case the channels come first and claim ports 1 and 2. Talk, Cough, Lamp and
    // Buzzer sit at these ports too and add nothing, so On Air at port 3 brings the only logic
    // entry.
    const TCase cases[] = {
        // The second microphone shares its port with the first; the outputs have none.
        {Outputs | Inputs | 0x1, {"00000001 HWChannel", "00000002 HWChannel"}},
        {Inputs | 0x2, {"00000001 HWLogic", "00000002 HWLogic", "00000003 HWLogic"}},
        {Outputs | 0x2, {"00000001 HWLogic", "00000002 HWLogic"}},
        {Outputs | Inputs | 0x3, {"00000001 HWChannel", "00000002 HWChannel", "00000003 HWLogic"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        Bo_ns::TObjectsList list;
        EXPECT_EQ(channels.ListSignalPorts(c.Flags, list, false), c.Expected.size());
        EXPECT_EQ(Items(list), c.Expected);
        Bo_ns::TObjectsList counted;
        // With the last argument true the call counts without touching the list.
        EXPECT_EQ(channels.ListSignalPorts(c.Flags, counted, true), c.Expected.size());
        EXPECT_EQ(counted.Count(), 0u);
    }
    // The analog, network and link ports.
    Bo_ns::TObjectsList interfaces;
    EXPECT_EQ(channels.ListSignalPorts(0x400, interfaces, false), 3u);
    EXPECT_EQ(interfaces.Count(), 3u);
}

// Only the configurable interface types stay; the count is what was found.
TEST_F(IOUnitListingTest, OnlyConfigurableInterfacesStay)
{
    TIOUnit& levels = Unit(LevelsPart);
    Bo_ns::TObjectsList list;
    list.Add(Bo_ns::TListObject(5, u"not an interface", 0));
    // Two interfaces are found and one is dropped again, yet the result stays 2. The list holds 2
    // for another reason: the earlier entry, which must survive, and the one interface kept.
    EXPECT_EQ(levels.ListSignalPorts(0x1400, list, false), 2u);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].GetCaption(), u"not an interface");
    EXPECT_EQ(list[1].GetID(), 1);
}

TEST_F(IOUnitListingTest, TheFilteredListFollowsTheFilterAndTheChannels)
{
    TIOUnit& unit = Unit(ChannelPart);
    using TIDs = std::vector<std::uint32_t>;
    struct TCase
    {
        TChannelFilter Filter;
        TIDs Expected;
    };
    // Members act together: 10 alone takes the outputs, beside 2 also the stream pair, and 9
    // beside 2 leaves nothing. Inputs come before outputs.
    const TCase cases[] = {
        {{2}, {0, 1, 2}},
        // Member 10 takes the stream pair and the outputs; a stereo output stands twice
        // with member 1, the stream pair never.
        {{2, 10}, {0, 1, 2, 3, Out | 0, Out | 2}},
        {{1, 2, 10}, {0, 1, 2, 3, Out | 0, Out | 0, Out | 2}},
        {{1, 3}, {Out | 0, Out | 0, Out | 2}},
        {{10}, {Out | 0, Out | 2}},
        {{2, 9}, {}},
        {{}, {}},
        {{2, 54}, {0, 1, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Expected));
        EXPECT_EQ(Relative(unit, c.Filter), c.Expected);
    }
    // Member 54 leaves no trace in the filter, so the two are equal.
    EXPECT_EQ(TChannelFilter({2, 54}), TChannelFilter({2}));

    const TChannelFilter outputs{1, 3};
    TIOChannel* stereo = Channel(unit, Base(unit, true) | Out);
    TIOChannel* single = Channel(unit, (Base(unit, true) + 2) | Out);
    // The stereo output fills positions 0 and 1 and is found at the first, which puts the single
    // output at 2. An input is not among them, hence -1, and position 3 is past the end, hence
    // null.
    EXPECT_EQ(unit.GetFilteredChannelIndex(stereo, outputs), 0);
    EXPECT_EQ(unit.GetFilteredChannelIndex(single, outputs), 2);
    EXPECT_EQ(unit.GetFilteredChannelIndex(Channel(unit, Base(unit, false)), outputs), -1);
    EXPECT_EQ(unit.GetFilteredChannel(3, outputs), nullptr);
    // The plain index knows no filter and counts a stereo channel once: four inputs at 0 to 3, the
    // stereo output at 4, this one at 5.
    EXPECT_EQ(unit.GetChannelIndex(single), 5);

    // A channel that goes is missed at the next question with the same filter.
    unit.DeleteChannel(static_cast<std::uint32_t>(unit.GetChannelIndex(single)));
    // Both remaining positions belong to the stereo output.
    EXPECT_EQ(unit.GetFilteredChannelCount(outputs), 2u);
}

TEST_F(IOUnitListingTest, PortChannelsAndChannelsByAudioID)
{
    TIOUnit& unit = Unit(ChannelPart);
    const TUnitItemIdent port2(0, static_cast<std::uint16_t>(unit.GetID()), 2);
    const TUnitItemIdent every(0, static_cast<std::uint16_t>(unit.GetID()), 0);
    // The braces hold IO types here, not filter members, and the index counts the matching
    // channels of the port. Type 2 at index 1 is therefore the second output, with the stereo one
    // counted once.
    EXPECT_EQ(unit.GetPortChannel(port2, 0, {37}), Channel(unit, Base(unit, false) + 3));
    EXPECT_EQ(unit.GetPortChannel(port2, 1, {37}), nullptr);
    EXPECT_EQ(unit.GetPortChannel(every, 1, {2}), Channel(unit, (Base(unit, true) + 2) | Out));

    TIOChannel* second = Channel(unit, Base(unit, false) + 1);
    TAudioID* id = second->GetFirstAudioID();
    ASSERT_NE(id, nullptr);
    IAudioIDProvider* provider = id->FindProvider();
    ASSERT_NE(provider, nullptr);
    const std::uint32_t providerID = provider->AsBlockObject()->GetID();
    // Provider id and address must both match: the same address under another provider id finds
    // nothing.
    EXPECT_EQ(unit.FindChannelByAudioID(providerID, id->GetAddress()), second);
    EXPECT_EQ(unit.FindChannelByAudioID(providerID + 100, id->GetAddress()), nullptr);
}

TEST_F(IOUnitListingTest, MixedHeadroomAmongTheIOTypes)
{
    TIOUnit& unit = Unit(ChannelPart);
    EXPECT_FALSE(unit.HasMixedHeadroom({1, 2}));
    ASSERT_GE(Channel(unit, (Base(unit, true) + 2) | Out)
                  ->SetPropValue(u"Headroom", static_cast<signed char>(6)),
              0);
    // Output 2 alone now has a headroom of 6. It is of IO type 2, so type 1 by itself is still
    // uniform, and an empty set of types has nothing that could differ.
    EXPECT_TRUE(unit.HasMixedHeadroom({1, 2}));
    EXPECT_FALSE(unit.HasMixedHeadroom({1}));
    EXPECT_FALSE(unit.HasMixedHeadroom({}));
}

}  // namespace
