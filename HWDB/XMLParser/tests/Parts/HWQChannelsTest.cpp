/*
 * Checks which channels ListQueriedChannels picks from a set of signals when a THWQChannels query
 * narrows the choice. The fixture builds one output and one input with five channels between them,
 * and Listed runs a query over both and returns the ids found. A query first decides on signals by
 * direction and type, then on channels by association and IO type, and may keep just the first
 * channel of each value. The expected ids can be worked out from the table in the fixture's
 * comment.
 */
#include "HWElementTest.h"

#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWQChannels.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Hwinfo_ns::ListQueriedChannels;
using Hwinfo_ns::THWChannel;
using Hwinfo_ns::THWQChannels;
using Hwinfo_ns::THWSignal;

/// Two signals: an output of type 1 with channels (assoc, IO type) (1, 10), (1, 11),
/// (2, 10); an input of type 2 with (2, 12), (3, 10).
class HWQChannelsTest : public HWDBTesting::THWElementTest
{
protected:
    HWQChannelsTest()
    {
        Output.SetPropValue(u"IOFlag", 1);
        Output.SetPropValue(u"Type", 1);
        Input.SetPropValue(u"Type", 2);
        Add(Output, 1, 1, 10);
        Add(Output, 2, 1, 11);
        Add(Output, 3, 2, 10);
        Add(Input, 4, 2, 12);
        Add(Input, 5, 3, 10);
    }

    // Appends a channel, so the ids stay in ascending order within a signal. The helper returns
    // void because ASSERT_NE needs that; a failure ends this call but not the constructor that
    // made it.
    static void Add(THWSignal& signal, std::uint32_t id, int assoc, int ioType)
    {
        auto* channel = dynamic_cast<THWChannel*>(signal.GetChannels().Insert(Bo_ns::END));
        ASSERT_NE(channel, nullptr);
        (void)channel->SetID(id, 0);
        (void)channel->SetPropValue(u"Assoc", assoc);
        (void)channel->SetPropValue(u"IOType", ioType);
        (void)channel->SetPropValue(u"Label", Platform::Format(u"Ch%u", id));
    }

    /// The ids of the channels listed.
    std::vector<std::int32_t> Listed(const THWQChannels* query)
    {
        // The output comes first, so its channels are listed first and also have the first claim
        // on a value under the unique flags.
        THWSignal* signals[] = {&Output, &Input};
        Bo_ns::TObjectsList list;
        const std::uint32_t count = ListQueriedChannels(signals, query, list);
        std::vector<std::int32_t> ids;
        for (const Bo_ns::TListObject& element : list)
            ids.push_back(element.GetID());
        // The list starts empty, so the returned count must equal its length. EXPECT is used since
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(count, ids.size());
        return ids;
    }

    using TIds = std::vector<std::int32_t>;

    THWSignal Output{nullptr};
    THWSignal Input{nullptr};
};

TEST_F(HWQChannelsTest, WithoutQueryEveryChannelIsListedWithItsCaption)
{
    EXPECT_EQ(Listed(nullptr), (TIds{1, 2, 3, 4, 5}));
    // A query with nothing set must act just like no query at all.
    THWQChannels empty;
    EXPECT_FALSE(empty.HasAssocFilter());
    EXPECT_FALSE(empty.HasIOTypeFilter());
    EXPECT_FALSE(empty.HasSignalFilter());
    EXPECT_EQ(empty.GetQueryKey(), 0u);
    EXPECT_EQ(Listed(&empty), (TIds{1, 2, 3, 4, 5}));

    THWSignal* signals[] = {&Input};
    Bo_ns::TObjectsList list;
    ASSERT_EQ(ListQueriedChannels(signals, nullptr, list), 2u);
    EXPECT_EQ(list[0].GetCaption(), u"Ch4");
    EXPECT_NE(list[0].GetObject<Bo_ns::IHWInfo>(), nullptr);
}

TEST_F(HWQChannelsTest, EachAssociationOnceOverAllSignals)
{
    THWQChannels query;
    query.Flags = THWQChannels::qcfUniqueAssoc;
    EXPECT_TRUE(query.HasAssocFilter());
    // Channel 1 takes association 1, 3 takes 2 and 5 takes 3. Channel 4 is dropped although it
    // belongs to the other signal, because the values already seen carry over from signal to
    // signal.
    EXPECT_EQ(Listed(&query), (TIds{1, 3, 5}));
    query.Flags = THWQChannels::qcfUniqueIOType;
    // By IO type, channels 1, 2 and 4 are the first with 10, 11 and 12; channels 3 and 5 repeat
    // 10.
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 4}));
}

TEST_F(HWQChannelsTest, DirectionSelector)
{
    THWQChannels query;
    // -1 has bit 30 set as well, yet it selects qcdFlagSet, so this case must win over the test
    // for 0x40000000.
    query.SetDirection(-1);
    EXPECT_EQ(query.Direction, THWQChannels::qcdFlagSet);
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 3}));
    query.SetDirection(0x40000000);
    EXPECT_EQ(query.Direction, THWQChannels::qcdFlagClear);
    EXPECT_EQ(Listed(&query), (TIds{4, 5}));
    // An extra low bit changes nothing: the value is tested for the bit, not for equality.
    query.SetDirection(0x40000001);
    EXPECT_EQ(query.Direction, THWQChannels::qcdFlagClear);
    // An unknown selector clears the direction chosen before instead of keeping it.
    query.SetDirection(0x20000000);
    EXPECT_EQ(query.Direction, 0u);
    query.SetDirection(0);
    EXPECT_EQ(query.Direction, 0u);
    EXPECT_FALSE(query.HasSignalFilter());
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 3, 4, 5}));
    // The refused directions work without a selected one: refusing signals whose flag is set
    // leaves the input's channels.
    query.RefusedDirections = THWQChannels::qcdFlagSet;
    EXPECT_TRUE(query.HasSignalFilter());
    EXPECT_EQ(Listed(&query), (TIds{4, 5}));
}

TEST_F(HWQChannelsTest, EmptyIOTypeListRemovesTheFilter)
{
    THWQChannels query;
    const Hwinfo_ns::TIOType madi[] = {10};
    query.SetIOTypes(madi);
    EXPECT_TRUE(query.HasIOTypeFilter());
    EXPECT_EQ(Listed(&query), (TIds{1, 3, 5}));
    // An empty list passed to the setter resets the optional. Storing an empty accepted list in
    // the member would mean the opposite, that no value is accepted.
    query.SetIOTypes({});
    EXPECT_FALSE(query.AcceptedIOTypes.has_value());
    EXPECT_FALSE(query.HasIOTypeFilter());
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 3, 4, 5}));
}

TEST_F(HWQChannelsTest, RefusedAssociationRemovesExactlyItsChannels)
{
    THWQChannels query;
    query.RefusedAssocs = std::vector<std::uint32_t>{2};
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 5}));
    // Set but empty: a refused list refuses none, an accepted list every value.
    query.RefusedAssocs = std::vector<std::uint32_t>{};
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 3, 4, 5}));
    query.AcceptedAssocs = std::vector<std::uint32_t>{};
    EXPECT_EQ(Listed(&query), TIds{});
    // The order of the accepted values has no effect on the result, which follows the signals and
    // their channels.
    query.AcceptedAssocs = std::vector<std::uint32_t>{3, 1};
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 5}));
}

TEST_F(HWQChannelsTest, AcceptedSignalTypes)
{
    THWQChannels query;
    const Hwinfo_ns::TAudioType second[] = {2};
    query.SetAudioTypes(second);
    EXPECT_TRUE(query.HasSignalFilter());
    EXPECT_EQ(Listed(&query), (TIds{4, 5}));
    // Type 2 is now both accepted and refused, and the refusal wins. Once the accepted list is
    // removed, the refusal still holds and leaves the output's channels.
    query.RefusedSignalTypes = std::vector<Hwinfo_ns::TAudioType>{2};
    EXPECT_EQ(Listed(&query), TIds{});
    query.SetAudioTypes({});
    EXPECT_EQ(Listed(&query), (TIds{1, 2, 3}));
}

TEST_F(HWQChannelsTest, OnlyAListedChannelTakesItsAssociation)
{
    THWQChannels query;
    query.Flags = THWQChannels::qcfUniqueAssoc;
    query.RefusedIOTypes = std::vector<Hwinfo_ns::TIOType>{10};
    // Channels 1 and 3 are refused by their IO type; 2 and 4 are the first of their
    // associations that are listed.
    EXPECT_EQ(Listed(&query), (TIds{2, 4}));
    query.Flags |= THWQChannels::qcfUniqueIOType;
    query.RefusedIOTypes.reset();
    // Channel 3 falls out because channel 1 has taken IO type 10, and it must not claim
    // association 2 on the way out. Channel 4 with (2, 12) can then still be listed.
    EXPECT_EQ(Listed(&query), (TIds{1, 4}));
}

}  // namespace
