#include "BusFixture.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::BusFixture;

// A clean feed as older data wrote it: its values directly in its own block.
class TOldCleanFeed : public TCleanFeedBus
{
public:
    using TCleanFeedBus::TCleanFeedBus;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        DoIOValues(*filter);
        IBlockObject* providers = &GetProviderList();
        (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    }
};

class CleanFeedBusTest : public BusFixture
{
protected:
    IBaseDevice& Device() { return *Audio.GetDevice(); }
    Bo_ns::IUndoManager& Undo() { return *Project->GetUndoManager(); }

    static TCleanFeedBus& NewFeed(TAudio& audio)
    {
        auto* bus = dynamic_cast<TCleanFeedBus*>(&Append(*audio.GetCleanFeeds()));
        if (!bus)
            throw std::runtime_error("no clean-feed bus");
        return *bus;
    }

    TFaderCh& NewChannel()
    {
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        if (!channel)
            throw std::runtime_error("no fader channel");
        return *channel;
    }

    static std::uint32_t Number(TSumBus& bus, const char16_t* name)
    {
        return bus.GetPropValue<std::uint32_t>(name, false);
    }
};

TEST_F(CleanFeedBusTest, ANewFeedHasItsTypeFourLogicsAndANamedPot)
{
    TCleanFeedBus& feed = NewFeed(Audio);
    EXPECT_EQ(Number(feed, u"BusType"), 3u);
    EXPECT_EQ(feed.GetTypeText(), u"N-1");
    EXPECT_EQ(feed.GetPotProvider(0, 0)->GetCount(), 1u);
    EXPECT_EQ(feed.GetPotProviderCount(0), 1u);
    EXPECT_EQ(feed.GetPotProvider(0, 0)->GetKind(), TCleanFeedBus::KindPot);

    EXPECT_EQ(feed.GetLogicProviderCount(true), 1);
    EXPECT_EQ(feed.GetLogicProviderCount(false), 4);
    ILogicProviderID* base = feed.GetLogicProvider(0, true);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetCount(), 4u);
    const std::uint16_t first = base->GetLogicAddr();
    for (std::int32_t index = 0; index < 4; ++index) {
        ILogicProviderID* view = feed.GetLogicProvider(index, false);
        ASSERT_NE(view, nullptr) << index;
        EXPECT_EQ(view->GetLogicAddr(), first + index) << index;
        EXPECT_EQ(view->GetKind(), TCleanFeedBus::KindPrep + index) << index;
    }
    EXPECT_EQ(feed.GetLogicProvider(4, false), nullptr);
    EXPECT_EQ(feed.GetLogicProvider(-1, false), nullptr);
    EXPECT_EQ(feed.GetProvider(0)->GetKind(), 8u);
    EXPECT_EQ(feed.AsSumBus(), static_cast<ISumBus*>(&feed));
}

TEST_F(CleanFeedBusTest, ItsLogicsAreNamedAfterTheBus)
{
    TCleanFeedBus& feed = NewFeed(Audio);
    ASSERT_TRUE(feed.SetLabel(u"Phone"));
    TFaderCh& channel = NewChannel();
    TLogicID* id = channel.GetReadySignal();
    ASSERT_TRUE(id->SetValue(feed.GetLogicProvider(0, false)->GetLogicID()));
    EXPECT_EQ(id->GetDisplayText(false, false), u"Phone CFPrep");
}

TEST_F(CleanFeedBusTest, DeletingTheFeedClearsWhatReferredToIt)
{
    TCleanFeedBus& feed = NewFeed(Audio);
    TFaderCh& channel = NewChannel();
    const char16_t* names[] = {u"LampSource", u"MuteCondition", u"ChannelOn", u"ChannelOff"};
    for (std::int32_t index = 0; index < 4; ++index) {
        auto* id = channel.GetPropValue<TLogicID>(names[index]);
        ASSERT_NE(id, nullptr);
        ASSERT_TRUE(id->SetValue(feed.GetLogicProvider(index, false)->GetLogicID()));
    }
    IAudioIDProvider* signals = feed.GetProvider(0);
    ASSERT_NE(signals, nullptr);
    ASSERT_EQ(signals->GetCount(), 8u);

    const std::uint32_t first = signals->GetFirstAddress();
    feed.Reset();
    for (const char16_t* name : names)
        EXPECT_FALSE(channel.GetPropValue<TLogicID>(name)->IsSet())
            << Platform::UStringToUtf8(name);
    EXPECT_EQ(feed.GetBusType(), TSumBus::TypeCleanFeed);
    // The range given back is the next feed's.
    EXPECT_EQ(NewFeed(Audio).GetProvider(0)->GetFirstAddress(), first);
    Audio.GetCleanFeeds()->AsVector()->DeleteElem(&feed);
    EXPECT_EQ(Audio.GetCleanFeeds()->AsVector()->Size(), 1u);
}

TEST_F(CleanFeedBusTest, AFeedReadBackKeepsItsValuesAndAddresses)
{
    TCleanFeedBus& feed = NewFeed(Audio);
    ASSERT_GE(feed.SetPropValue(u"BusFormat", 1u), 0);
    ASSERT_GE(feed.SetPropValue(u"CFOutGainOff", 1u), 0);
    ASSERT_GE(feed.SetPropValue(u"Threshold", -3), 0);
    ASSERT_TRUE(feed.SetLabel(u"Phone"));

    TCleanFeedBus& copy = NewFeed(Target);
    NewFeed(Target);
    (void)copy.SetPropValue(u"BusType", 1u);
    ASSERT_EQ(Read(Write(feed), copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetLabelValue()->GetText(), u"Phone");
    EXPECT_EQ(Number(copy, u"BusFormat"), 1u);
    EXPECT_EQ(Number(copy, u"BusType"), 3u);
    EXPECT_EQ(copy.GetPropValue<char>(u"Threshold", false), -3);
    EXPECT_EQ(copy.GetOptions(), TSumBus::OptCFOutGainOff);
    const std::uint16_t base = feed.GetLogicProvider(0, true)->GetBaseAddr();
    EXPECT_EQ(copy.GetLogicProvider(0, true)->GetBaseAddr(), base);
    for (std::int32_t index = 0; index < 4; ++index)
        EXPECT_EQ(copy.GetLogicProvider(index, false)->GetLogicAddr(),
                  copy.GetLogicProvider(0, true)->GetLogicAddr() + index)
            << index;
    EXPECT_EQ(copy.GetPotProvider(0, 0)->GetEncoderAddr(),
              feed.GetPotProvider(0, 0)->GetEncoderAddr());
    ASSERT_EQ(copy.GetProviderCount(), 1u);
    EXPECT_EQ(copy.GetProvider(0)->GetFirstAddress(), feed.GetProvider(0)->GetFirstAddress());
}

TEST_F(CleanFeedBusTest, OlderDataHasNoValuesBlockAndValuesOnlyNoSignals)
{
    TOldCleanFeed old(&Audio, 0);
    ASSERT_TRUE(old.SetLabel(u"Old"));
    ASSERT_GE(old.SetPropValue(u"BusType", 3u), 0);
    ASSERT_GE(old.SetPropValue(u"CFOutGainOff", 1u), 0);
    TCleanFeedBus& older = NewFeed(Target);
    (void)older.SetPropValue(u"BusType", 1u);
    ASSERT_EQ(Read(Write(old, 0, 0x06020000), older), Bo_ns::frOk);
    EXPECT_EQ(older.GetLabelValue()->GetText(), u"Old");
    EXPECT_EQ(older.GetOptions(), TSumBus::OptCFOutGainOff);
    EXPECT_EQ(Number(older, u"BusType"), 3u);

    // Data written now hold the values in their block, which older data lack.
    TCleanFeedBus& feed = NewFeed(Audio);
    ASSERT_TRUE(feed.SetLabel(u"New"));
    TCleanFeedBus& current = NewFeed(Target);
    ASSERT_EQ(Read(Write(feed), current), Bo_ns::frOk);
    EXPECT_EQ(current.GetLabelValue()->GetText(), u"New");
    TCleanFeedBus& misread = NewFeed(Target);
    (void)Read(Write(feed, 0, 0x06020000), misread);
    EXPECT_EQ(misread.GetLabelValue()->GetText(), u"");

    TCleanFeedBus& valuesOnly = NewFeed(Target);
    valuesOnly.GetProviderList().Clear();
    ASSERT_EQ(Read(Write(feed, TSumBus::FlagValuesOnly), valuesOnly, TSumBus::FlagValuesOnly),
              Bo_ns::frOk);
    EXPECT_EQ(valuesOnly.GetProviderCount(), 0u);
    EXPECT_EQ(valuesOnly.GetLabelValue()->GetText(), u"New");
}

}  // namespace
