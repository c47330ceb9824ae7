/*
 * Checks how the audio system finds output routings and related objects by id, and how a routing
 * is matched to the output channel of its signal. The fixture builds two units with known
 * addresses, and the tests append routings whose ids are such addresses. A match thus depends on
 * the routing's id, the channel's direction and the unit asked for. Ranges of chosen kinds provide
 * the signals for the tests that need a particular source.
 */
#include "AudioOperationsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/AES67StreamConfig.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestAudioRange;
using Testing::TTestChannel;

class AudioRoutingsTest : public Testing::AudioOperationsFixture
{
protected:
    static constexpr std::uint32_t Own = IAudio::OwnEntryID;

    /// Unit 1 with a mono output at 0x20, a stereo output at 0x30 and an input at 0x20;
    /// unit 2 with a mono output at 0x40.
    AudioRoutingsTest()
        : First(AddUnit(1))
        , Second(AddUnit(2))
        , Mono(First.AddChannel(0x20, true, 1))
        , Stereo(First.AddChannel(0x30, true, 1, true))
        , Input(First.AddChannel(0x20, false, 1))
        , Other(Second.AddChannel(0x40, true, 1))
    {}
    // The device's provider list holds plain pointers to ranges that this class owns. They are
    // taken out here because the ranges die with the members, before the base destructor releases
    // the project and its device.
    ~AudioRoutingsTest() override
    {
        for (const auto& range : Ranges)
            (void)Listing.GetAudioIDProviders().Erase(range.get());
    }

    /// A routing of the vector for the output signal at the address.
    IOutputRouting& Routing(std::uint32_t address)
    {
        // The address serves as the element's id, which is how a routing is tied to its output
        // signal.
        auto* routing =
            dynamic_cast<IOutputRouting*>(&Append(*ListingAudio.GetOutputRoutings(), address));
        if (!routing)
            throw std::runtime_error("no output routing");
        return *routing;
    }
    static TOutputRouting& Object(IOutputRouting& routing)
    {
        return dynamic_cast<TOutputRouting&>(routing);
    }
    /// A signal of the listing device at the address, provided by a range of the kind.
    std::uint32_t SignalOfKind(std::uint32_t address, std::uint32_t kind)
    {
        // The range is kept in Ranges so that it outlives this call, as the device only gets its
        // pointer. The signal returned is the range's own data address, which includes the device
        // number.
        Ranges.push_back(std::make_unique<TTestAudioRange>(
            &Listing, TTestAudioRange::Addr(ListingDeviceNumber, address, false, 0),
            TTestAudioRange::Info(1, kind)));
        (void)Listing.GetAudioIDProviders().Append(Ranges.back().get());
        return Ranges.back()->Words.DataAddr;
    }
    static bool SetRoutingSource(IOutputRouting& routing, std::uint32_t signal)
    {
        TOutputRouting& object = Object(routing);
        TAudioID id(object.GetProject(), signal);
        (void)object.SetPropValue(u"Source", static_cast<Bo_ns::IQXMClass*>(&id));
        // The source is read back from the property, so true means that the routing really holds
        // the signal. An object of another type or none gives false.
        Bo_ns::TQXMPropertyData value;
        if (!object.GetPropertyValue(u"Source", value))
            return false;
        auto* held = dynamic_cast<TAudioID*>(value.AsObject());
        return held && held->GetValue() == signal;
    }
    // Turns a test channel into the interface pointer that the lookups return, so that both sides
    // of a comparison have one type.
    static IQVChannel* Channel(TTestChannel& channel) { return &channel; }

    // The units are declared before the channels because members are initialized in this order and
    // the channels are added to the units.
    Testing::TTestUnit& First;
    Testing::TTestUnit& Second;
    TTestChannel& Mono;
    TTestChannel& Stereo;
    TTestChannel& Input;
    TTestChannel& Other;
    // The pointers given to the device stay valid when this vector grows, since only the owners
    // move and not the ranges.
    std::vector<std::unique_ptr<TTestAudioRange>> Ranges;
};

TEST_F(AudioRoutingsTest, TheOwnRoutingIsMadeOnceUnderTheAudioSystem)
{
    (void)Routing(0x20);
    IOutputRouting* own = ListingAudio.GetOutputRouting(Own);
    ASSERT_NE(own, nullptr);
    // A second request returns the same object, so the first one created it and the audio system
    // kept it.
    EXPECT_EQ(ListingAudio.GetOutputRouting(Own), own);
    EXPECT_EQ(Object(*own).GetID(), Own);
    EXPECT_EQ(Object(*own).GetParent(), static_cast<Bo_ns::IBlockObject*>(&ListingAudio));
    // The one element is the routing added at the start.
    EXPECT_EQ(ListingAudio.GetOutputRoutings()->AsVector()->Size(), 1u) << "not in the vector";

    EXPECT_EQ(
        ListingAudio.GetOutputRouting(0x20),
        dynamic_cast<IOutputRouting*>(ListingAudio.GetOutputRoutings()->AsVector()->GetByID(0x20)));
    EXPECT_EQ(ListingAudio.GetOutputRouting(0x21), nullptr);
}

TEST_F(AudioRoutingsTest, TheOwnStreamConfigurationIsMadeOnceUnderTheAudioSystem)
{
    IAES67StreamConfig* own = ListingAudio.GetAES67StreamConfig(Own);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(ListingAudio.GetAES67StreamConfig(Own), own);
    auto* object = dynamic_cast<Bo_ns::IBlockObject*>(own);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetParent(), static_cast<Bo_ns::IBlockObject*>(&ListingAudio));
    // The own configuration is kept apart from the list, which is still empty after two requests.
    EXPECT_EQ(ListingAudio.GetAES67StreamConfigs()->AsVector()->Size(), 0u);

    Bo_ns::IBlockObject& listed = Append(*ListingAudio.GetAES67StreamConfigs(), 3);
    EXPECT_EQ(ListingAudio.GetAES67StreamConfig(3), dynamic_cast<IAES67StreamConfig*>(&listed));
    EXPECT_EQ(ListingAudio.GetAES67StreamConfig(4), nullptr);
}

TEST_F(AudioRoutingsTest, OutputFunctionsAndSelectorsAreFoundByTheirID)
{
    // The ids 5 and 6 each exist in only one of the two lists, so the crossed lookups below show
    // that neither search strays into the other list.
    Bo_ns::IBlockObject& function = Append(*ListingAudio.GetOutputFcts(), 5);
    Bo_ns::IBlockObject& selector = Append(*ListingAudio.GetSelectors(), 6);
    EXPECT_EQ(ListingAudio.GetOutputFct(5), dynamic_cast<IOutputFct*>(&function));
    EXPECT_EQ(ListingAudio.GetOutputFct(6), nullptr);
    EXPECT_EQ(ListingAudio.GetSelector(6), dynamic_cast<ISelector*>(&selector));
    EXPECT_EQ(ListingAudio.GetSelector(5), nullptr);
}

TEST_F(AudioRoutingsTest, TheChannelAudioIDCarriesTheIndex)
{
    const std::uint32_t first = Stereo.GetFirstAudioID()->GetValue();
    EXPECT_EQ(ListingAudio.GetChannelAudioID(&Stereo, 0), first);
    // The index goes into the lowest bit: for the stereo output at 0x30 the second signal is the
    // one at 0x31.
    EXPECT_EQ(ListingAudio.GetChannelAudioID(&Stereo, 1), first | 1);
    EXPECT_EQ(ListingAudio.GetChannelAudioID(nullptr, 1), 0u);
}

TEST_F(AudioRoutingsTest, ARoutingFindsTheListedOutputChannelOfItsSignal)
{
    IOutputRouting& mono = Routing(0x20);
    // No channel starts at 0x31; it is the second signal of the stereo output at 0x30, and must
    // still lead to that channel.
    IOutputRouting& right = Routing(0x31);
    IOutputRouting& other = Routing(0x40);
    IOutputRouting& none = Routing(0x50);
    // A default ident names no unit, so the channels of both units are considered.
    const TUnitItemIdent any;

    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(&mono, any), Channel(Mono))
        << "the input of the same address is no output channel";
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(&right, any), Channel(Stereo));
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(&other, any), Channel(Other));
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(&none, any), nullptr);
    // A unit limits the search to its channels.
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(&other, TUnitItemIdent(0, 1)), nullptr);
    // The second argument is the unit: the output at 0x40 belongs to unit 2, so unit 1 gave
    // nothing and unit 2 finds it.
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(&other, TUnitItemIdent(0, 2)), Channel(Other));
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(&mono, TUnitItemIdent(0, 9)), nullptr)
        << "a unit the device does not have";
    // Only the routings of the vector have a channel.
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(ListingAudio.GetOutputRouting(Own), any),
              nullptr);
    EXPECT_EQ(ListingAudio.FindOutputRoutingChannel(nullptr, any), nullptr);
}

TEST_F(AudioRoutingsTest, TheRoutedChannelIsLookedForFromTheLastRouting)
{
    (void)Routing(0x20);
    (void)Routing(0x40);
    (void)Routing(0x50);
    // Going backwards, 0x50 has no channel and is passed over, so 0x40 is the first that matches.
    EXPECT_EQ(ListingAudio.FindRoutedChannel({}), Channel(Other));
    // Limited to unit 1, the search also passes 0x40 and ends at 0x20, the first routing.
    EXPECT_EQ(ListingAudio.FindRoutedChannel(TUnitItemIdent(0, 1)), Channel(Mono));
    (void)Routing(0x30);
    // The routing just added is now the last, so it wins over those that matched before.
    EXPECT_EQ(ListingAudio.FindRoutedChannel({}), Channel(Stereo));
    EXPECT_EQ(ListingAudio.FindRoutedChannel(TUnitItemIdent(0, 9)), nullptr);
}

TEST_F(AudioRoutingsTest, RoutingsFedBySelectorsAndSwitchInsertsAreCounted)
{
    const std::uint32_t selector = SignalOfKind(0x100, AudioKindSelector);
    const std::uint32_t insert = SignalOfKind(0x110, AudioKindSwitchInsert);
    const std::uint32_t talkback = SignalOfKind(0x120, AudioKindTalkbackOutput);
    // The signals exist already, but no routing uses them yet: the count is about routings, not
    // sources.
    EXPECT_EQ(ListingAudio.GetSelectorFedRoutingCount(), 0u);
    ASSERT_TRUE(SetRoutingSource(Routing(0x20), selector));
    ASSERT_TRUE(SetRoutingSource(Routing(0x21), talkback));
    ASSERT_TRUE(SetRoutingSource(Routing(0x22), insert));
    ASSERT_TRUE(SetRoutingSource(Routing(0x23), selector));
    (void)Routing(0x24);
    // The routings at 0x20, 0x22 and 0x23 count, and the shared selector counts for each routing
    // it feeds. The talkback source at 0x21 and the routing without a source at 0x24 do not.
    EXPECT_EQ(ListingAudio.GetSelectorFedRoutingCount(), 3u);
}

TEST_F(AudioRoutingsTest, ARoutingIsNamedAfterItsChannelWithTheSideOfAPair)
{
    IOutputRouting& mono = Routing(0x20);
    IOutputRouting& left = Routing(0x30);
    IOutputRouting& right = Routing(0x31);
    IOutputRouting& none = Routing(0x50);
    EXPECT_EQ(Object(mono).GetInfoText(), Mono.GetInfoText());
    // The side is added only for a stereo channel: 0x30 is its first signal and 0x31 its second,
    // while the mono name above stays bare.
    EXPECT_EQ(Object(left).GetInfoText(), Stereo.GetInfoText() + u" L");
    EXPECT_EQ(Object(right).GetInfoText(), Stereo.GetInfoText() + u" R");
    // Without a channel the text falls back to this form, which does not show the routing's id
    // 0x50.
    EXPECT_EQ(Object(none).GetInfoText(), u"Unknown: 00000000");

    // Asked through the audio system, the same routing gives the channel's name without the side.
    // If there is no channel, or no object is passed, the system's own name is returned.
    EXPECT_EQ(ListingAudio.GetInfoText(&Object(right)), Stereo.GetInfoText());
    EXPECT_EQ(ListingAudio.GetInfoText(&Object(none)), u"Audio System");
    EXPECT_EQ(ListingAudio.GetInfoText(), u"Audio System");
}

}  // namespace
