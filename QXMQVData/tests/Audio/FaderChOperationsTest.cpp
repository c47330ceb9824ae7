/*
 * Drives the operations of a fader channel that reach beyond its own fields: moving to a mixer,
 * switching multichannel and clean feed, taking signals, and copying. The fixture helpers build
 * channels, mixers and signals in the Audio tree, and the tests then check the channel together
 * with the objects it affects, such as clean feed buses, snapshot channels and undo records. Clean
 * feed tests put the channel on a mixer first, because SetCleanFeed refuses a channel without one.
 * Results are mostly read back through named properties, so the property layer is tested along
 * with the setters.
 */
#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class FaderChOperationsTest : public AudioFixture
{
protected:
    IBaseDevice& Device() { return *Audio.GetDevice(); }
    Bo_ns::IUndoManager& Undo() { return *Project->GetUndoManager(); }

    TFaderCh& NewChannel()
    {
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        // A wrong element type ends the test by exception, since a function returning a reference
        // cannot use ASSERT.
        if (!channel)
            throw std::runtime_error("no fader channel");
        return *channel;
    }

    TVirtualMixer& NewMixer()
    {
        auto* mixer = dynamic_cast<TVirtualMixer*>(Device().GetVirtualMixers().Insert(Bo_ns::END));
        if (!mixer)
            throw std::runtime_error("no mixer");
        return *mixer;
    }

    /// A channel of a new mixer.
    TFaderCh& ChannelOnMixer()
    {
        TVirtualMixer& mixer = NewMixer();
        TFaderCh& channel = NewChannel();
        // The mixer number is kept in one byte, and 255 is what a channel without a mixer reports.
        // EXPECT is used because the helper must still return a reference.
        EXPECT_TRUE(channel.SetMixerID(static_cast<std::uint8_t>(mixer.GetID())));
        return channel;
    }

    /// The labels of the undo records the action leaves in one edit operation.
    std::vector<std::string> Recorded(const std::function<void()>& action)
    {
        // Everything the action records between Begin and End lands in one step, which GetLastStep
        // then returns. Calls made outside the bracket would not show up in the labels.
        Undo().BeginEditOperation();
        action();
        Undo().EndEditOperation(u"step");
        std::vector<std::string> labels;
        if (auto* step = static_cast<Bo_ns::TUndoStep*>(Undo().GetLastStep()))
            for (const auto& record : step->Records)
                labels.push_back(Platform::UStringToUtf8(record->Label));
        return labels;
    }

    /// The first signal of the range.
    TAudioID Signal(IAudioIDProvider* range)
    {
        TAudioID signal(Project.get(), range, TAudioID::DefaultFlags);
        // The audio system's ranges were made before the device took its number.
        signal.ReInit(range, range->GetDataAddr() | (DeviceNumber << TAudioID::DeviceShift));
        return signal;
    }
    TAudioID Signal(std::uint32_t provider) { return Signal(Audio.GetProvider(provider)); }

    // Takes the signal by value so that a temporary from Signal can be passed. The address handed
    // on is that of this local copy and is valid only during the call.
    static std::int32_t SetSource(TFaderCh& channel, const char16_t* name, TAudioID signal)
    {
        return channel.SetPropValue(name, static_cast<Bo_ns::IQXMClass*>(&signal));
    }

    static std::uint32_t Number(TFaderCh& channel, const char16_t* name)
    {
        return channel.GetPropValue<std::uint32_t>(name, false);
    }

    std::vector<TCleanFeedBus*> Buses()
    {
        std::vector<TCleanFeedBus*> buses;
        const Bo_ns::TBOBaseVector& feeds = *Audio.GetCleanFeeds()->AsVector();
        // Keeps the order of the collection, so position 0 is the first bus. An element of another
        // type would appear as a null pointer.
        for (std::uint32_t index = 0; index < feeds.Size(); ++index)
            buses.push_back(dynamic_cast<TCleanFeedBus*>(feeds.GetByIndex(index)));
        return buses;
    }
};

// Assigning the mixer a channel already has still succeeds and leaves one undo record, but must
// not touch the snapshot channels. A new channel has no mixer, hence the 255 in the label.
TEST_F(FaderChOperationsTest, SettingTheSameMixerRecordsOneStepAndChangesNothing)
{
    TFaderCh& channel = NewChannel();
    const std::uint32_t snapshotChannels = Device().GetSnapshotChannels().Size();
    const std::vector<std::string> labels =
        Recorded([&channel] { EXPECT_TRUE(channel.SetMixerID(channel.GetMixerID())); });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_THAT(labels[0], testing::StartsWith("Set "));
    EXPECT_THAT(labels[0], testing::EndsWith(".'MixerID'='255'"));
    EXPECT_EQ(channel.GetMixerID(), 255u);
    EXPECT_EQ(Device().GetSnapshotChannels().Size(), snapshotChannels);
}

TEST_F(FaderChOperationsTest, AMoveWithoutAFreeSnapshotChannelInsertsOne)
{
    TVirtualMixer& mixer = NewMixer();
    TFaderCh& channel = NewChannel();
    // Counted after the mixer and the channel exist, so the difference below comes from the move
    // alone.
    const std::uint32_t before = Device().GetSnapshotChannels().Size();
    const std::vector<std::string> labels = Recorded(
        [&] { EXPECT_TRUE(channel.SetMixerID(static_cast<std::uint8_t>(mixer.GetID()))); });
    EXPECT_EQ(channel.GetMixerID(), static_cast<std::uint8_t>(mixer.GetID()));
    ASSERT_EQ(Device().GetSnapshotChannels().Size(), before + 1);
    // The old count is the index of the added element, as it goes to the end: with n channels
    // before, the new one sits at index n.
    const std::uint32_t id = Device().GetSnapshotChannels().GetByIndex(before)->GetID();
    EXPECT_GE(id, 1u);
    EXPECT_LE(id,
              static_cast<std::uint32_t>(channel.GetConst(u"RESOURCE.MAX_FADER_CHS", nullptr, 0)));
    // The capital H in the record label is part of the text compared, so it has to match the label
    // exactly.
    EXPECT_THAT(labels, testing::Contains(testing::StartsWith("Insert SnapshotCHannel")));
}

TEST_F(FaderChOperationsTest, MultiChannelAndAlternativeSourceExcludeEachOther)
{
    TFaderCh& channel = NewChannel();
    ASSERT_GE(channel.SetPropValue(u"HasAltSource", 1u), 0);
    (void)channel.SetPropValue(u"MultiChannel", 1u);
    // The result code of the attempt is ignored on purpose; what counts is that the flag stays 0
    // while the alternative source is on.
    EXPECT_EQ(Number(channel, u"MultiChannel"), 0u);
    ASSERT_GE(channel.SetPropValue(u"HasAltSource", 0u), 0);

    // The alternative source gets a signal while its flag is off, so that switching to
    // multichannel has something to clear.
    ASSERT_GE(SetSource(channel, u"AltSource", Signal(IAudio::ProviderMIDI)), 0);
    ASSERT_GE(channel.SetPropValue(u"MultiChannel", 1u), 0);
    EXPECT_EQ(Number(channel, u"MultiChannel"), 1u);
    // A fresh channel supplies the text of an unassigned source, which avoids writing that text
    // into the test.
    EXPECT_EQ(channel.GetPropertyText(u"AltSource", nullptr, u"-"),
              NewChannel().GetPropertyText(u"AltSource", nullptr, u"-"));
    // This reference is used again after multichannel is switched off, so the channel has to empty
    // this same vector rather than replace it.
    TAudioIDVector& sources = *channel.GetMCSources();
    ASSERT_EQ(sources.Size(), 6u);
    const char16_t* names[] = {u"Left", u"Right",         u"Center",
                               u"LFE",  u"Left Surround", u"Right Surround"};
    for (std::uint32_t index = 0; index < 6; ++index) {
        EXPECT_EQ(sources[index].GetDataName(), names[index]) << index;
        // Source and sub-channel go in step: index 0 is Left on sub-channel 0, index 5 is Right
        // Surround on sub-channel 5.
        EXPECT_EQ(sources[index].GetPreferredSubChannel(), index) << index;
    }
    EXPECT_TRUE(channel.HasProperty(u"MCSOURCE_5", false));
    (void)channel.SetPropValue(u"HasAltSource", 1u);
    // The exclusion works in both directions: with multichannel on, the alternative source cannot
    // be enabled.
    EXPECT_EQ(Number(channel, u"HasAltSource"), 0u);

    ASSERT_GE(channel.SetPropValue(u"MultiChannel", 0u), 0);
    // Switching off removes the sources and their MCSOURCE properties together; a property left
    // behind would refer to a source that is gone.
    EXPECT_EQ(sources.Size(), 0u);
    EXPECT_FALSE(channel.HasProperty(u"MCSOURCE_0", false));
}

// A multichannel source takes a signal by its number, as the channel's source does: the
// headless road has no other way to name one.
TEST_F(FaderChOperationsTest, AMultichannelSourceTakesASignalByItsNumber)
{
    TFaderCh& channel = NewChannel();
    ASSERT_GE(channel.SetPropValue(u"MultiChannel", 1u), 0);
    ASSERT_TRUE(channel.HasProperty(u"MCSOURCE_0", false));
    const std::uint32_t signal = Signal(IAudio::ProviderMIDI).GetValue();
    ASSERT_NE(signal, 0u);
    // The channel's own source takes the same number first and then serves as the reference for
    // the text of MCSOURCE_0.
    ASSERT_GE(channel.SetPropValue(u"Source", signal), 0);
    EXPECT_EQ(Number(channel, u"Source"), signal);
    EXPECT_GE(channel.SetPropValue(u"MCSOURCE_0", signal), 0);
    EXPECT_EQ((*channel.GetMCSources())[0].GetValue(), signal);
    EXPECT_EQ(channel.GetPropertyText(u"MCSOURCE_0", nullptr, u"-"),
              channel.GetPropertyText(u"Source", nullptr, u"-"));
    // The return code tells a real change from a repeat: the same number again gives prUnchanged,
    // clearing gives prChanged.
    EXPECT_EQ(channel.SetPropValue(u"MCSOURCE_0", signal), Bo_ns::prUnchanged);
    EXPECT_EQ(channel.SetPropValue(u"MCSOURCE_0", 0u), Bo_ns::prChanged);
    EXPECT_EQ((*channel.GetMCSources())[0].GetValue(), 0u) << "0 clears";
    // A number the source would not take as a signal is refused, not reported as taken.
    const std::uint32_t output = signal | TAudioID::OutputBit;
    EXPECT_EQ(channel.SetPropValue(u"MCSOURCE_0", output), Bo_ns::prOutsideField);
    // The source was cleared just before, so a zero here shows that the refused number left
    // nothing behind.
    EXPECT_EQ((*channel.GetMCSources())[0].GetValue(), 0u);
}

TEST_F(FaderChOperationsTest, TheFirstStereoSignalNamesTheChannel)
{
    auto* fader = dynamic_cast<TFader*>(&Append(*Audio.GetFaders()));
    ASSERT_NE(fader, nullptr);
    TFaderCh& carried = NewChannel();
    // The fader's layer 0 must carry a channel before its range is used below as the stereo
    // signal.
    ASSERT_TRUE(fader->SetLayerFaderCh(0, &carried, nullptr));
    auto* layer = dynamic_cast<TLayer*>(fader->GetLayers()->AsVector()->GetByID(0));
    ASSERT_NE(layer, nullptr);
    const TAudioID stereo = Signal(layer->GetProvider(0));
    // Format 1 is what the rest of the test depends on: it is the reason the channel's Stereo flag
    // turns on.
    ASSERT_EQ(stereo.GetFormat(), 1u);

    TFaderCh& channel = NewChannel();
    (void)channel.SetLabel(u"");
    ASSERT_GE(SetSource(channel, u"Source", stereo), 0);
    ASSERT_EQ(channel.GetSource()->GetValue(), stereo.GetValue());
    EXPECT_NE(channel.GetLabelValue()->GetText(), u"");
    EXPECT_EQ(Number(channel, u"Stereo"), 1u);
    // Kept for comparison, because the second signal must change neither the name nor the Stereo
    // flag taken from the first.
    const Platform::UString named = channel.GetLabelValue()->GetText();
    ASSERT_GE(SetSource(channel, u"Source", Signal(IAudio::ProviderVCA)), 0);
    EXPECT_EQ(channel.GetLabelValue()->GetText(), named);
    EXPECT_EQ(Number(channel, u"Stereo"), 1u);

    // A refused signal names nothing.
    auto* insert = dynamic_cast<TSwitchInsert*>(&Append(*Audio.GetSwitchInserts()));
    ASSERT_NE(insert, nullptr);
    TFaderCh& refused = NewChannel();
    (void)refused.SetLabel(u"");
    (void)SetSource(refused, u"Source", Signal(insert->GetProvider(0)));
    EXPECT_EQ(refused.GetLabelValue()->GetText(), u"");
    // The channel refuses signals of a switch insert, so the Stereo flag must stay at its default
    // as well.
    EXPECT_EQ(Number(refused, u"Stereo"), 0u);

    TFaderCh& master = NewChannel();
    // Set to 1 beforehand, so that the 0 below can only come from assigning the master signal.
    ASSERT_GE(master.SetPropValue(u"Stereo", 1u), 0);
    ASSERT_GE(SetSource(master, u"Source", Signal(IAudio::ProviderMasterPgm)), 0);
    EXPECT_EQ(Number(master, u"Stereo"), 0u);
}

TEST_F(FaderChOperationsTest, ACleanFeedGetsItsBusWhenTheMixerHasRoom)
{
    TFaderCh& channel = ChannelOnMixer();
    // The channel is made stereo before the clean feed is switched on, and the new bus is expected
    // to have format 1 accordingly.
    ASSERT_GE(channel.SetPropValue(u"Stereo", 1u), 0);
    EXPECT_TRUE(channel.SetCleanFeed(true, false));
    // The return value reports a change, so asking for a clean feed that is already on gives
    // false.
    EXPECT_FALSE(channel.SetCleanFeed(true, false));
    TCleanFeedBus* bus = channel.GetCleanFeedBus();
    ASSERT_NE(bus, nullptr);
    // The cast turns the channel into the interface pointer that GetCFSource returns, so that both
    // sides have the same type.
    EXPECT_EQ(bus->GetCFSource(), static_cast<IFaderCh*>(&channel));
    EXPECT_EQ(bus->GetPropValue<std::uint32_t>(u"BusType", false), 3u);
    EXPECT_EQ(bus->GetBusFormat(), 1);
    EXPECT_EQ(bus->GetMixerID(), channel.GetMixerID());

    ASSERT_GE(channel.SetPropertyValue(u"Label", Bo_ns::TQXMPropertyData(u"Mic 1")), 0);
    // The bus follows a label change made after it was created, not just the label the channel had
    // at that moment.
    EXPECT_EQ(bus->GetLabel(), u"Mic 1");
}

TEST_F(FaderChOperationsTest, ADeletedChannelTakesItsBusAlong)
{
    TFaderCh& channel = ChannelOnMixer();
    ASSERT_TRUE(channel.SetCleanFeed(true, false));
    ASSERT_EQ(Audio.GetCleanFeeds()->AsVector()->Size(), 1u);
    // Only the channel collection is touched here. The bus has to go through the channel's own
    // removal, taking the count from 1 to 0.
    Audio.GetFaderChs()->AsVector()->DeleteElem(&channel);
    EXPECT_EQ(Audio.GetCleanFeeds()->AsVector()->Size(), 0u);
}

TEST_F(FaderChOperationsTest, ACleanFeedWithoutRoomOrMixerIsRefused)
{
    TFaderCh& alone = NewChannel();
    // This channel still has mixer 255, so there is no mixer that could take the bus.
    EXPECT_FALSE(alone.SetCleanFeed(true, false));
    EXPECT_EQ(Number(alone, u"CleanFeed"), 0u);

    TFaderCh& channel = ChannelOnMixer();
    // The limit comes from the channel's constants, so the test holds for whatever positive number
    // is configured.
    const std::int32_t limit = channel.GetConst(u"RESOURCE.MAX_CLEANFEEDS", nullptr, 0);
    ASSERT_GT(limit, 0);
    for (std::int32_t index = 0; index < limit; ++index)
        (void)Append(*Audio.GetCleanFeeds());
    // With the collection filled to the limit the call must change nothing: the flag stays 0, no
    // bus is attached and the count stays at the limit.
    EXPECT_FALSE(channel.SetCleanFeed(true, false));
    EXPECT_EQ(Number(channel, u"CleanFeed"), 0u);
    EXPECT_EQ(channel.GetCleanFeedBus(), nullptr);
    EXPECT_EQ(Audio.GetCleanFeeds()->AsVector()->Size(), static_cast<std::uint32_t>(limit));
    // Bit 0x10 is set while the channel can get no clean feed for want of room.
    EXPECT_EQ(channel.GetSpecialInfo() & 0x10, 0x10);
}

TEST_F(FaderChOperationsTest, SwitchingOffDeletesTheBusOrKeepsItForTheWizard)
{
    TFaderCh& first = ChannelOnMixer();
    TFaderCh& second = NewChannel();
    TFaderCh& third = NewChannel();
    // The three channels share one mixer, so their buses are numbered in a row.
    for (TFaderCh* channel : {&second, &third})
        ASSERT_TRUE(channel->SetMixerID(first.GetMixerID()));
    for (TFaderCh* channel : {&first, &second, &third})
        ASSERT_TRUE(channel->SetCleanFeed(true, false));
    ASSERT_EQ(IDsOf(*Audio.GetCleanFeeds()), (std::vector<std::uint32_t>{0, 1, 2}));

    ASSERT_GE(first.SetPropValue(u"CleanFeed", 0u), 0);
    EXPECT_EQ(first.GetCleanFeedBus(), nullptr);
    // The remaining buses are renumbered without a gap: IDs 0, 1, 2 become 0, 1, and the second
    // channel's bus moves from 1 to 0.
    EXPECT_EQ(IDsOf(*Audio.GetCleanFeeds()), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_NE(second.GetCleanFeedBus(), nullptr);

    ASSERT_TRUE(Device().SetWizType(1));
    // With the second argument true and a wizard type set, the bus stays in the collection, but
    // the link is cut on both sides: the channel loses its bus and the bus its source.
    EXPECT_TRUE(second.SetCleanFeed(false, true));
    EXPECT_EQ(Audio.GetCleanFeeds()->AsVector()->Size(), 2u);
    EXPECT_EQ(second.GetCleanFeedBus(), nullptr);
    // Position 0 is the second channel's former bus, because the first channel's bus was deleted
    // above.
    EXPECT_EQ(Buses()[0]->GetCFSource(), nullptr);
}

TEST_F(FaderChOperationsTest, SignalsAChannelRefuses)
{
    TFaderCh& channel = ChannelOnMixer();
    auto* insert = dynamic_cast<TSwitchInsert*>(&Append(*Audio.GetSwitchInserts()));
    ASSERT_NE(insert, nullptr);
    // One signal with the answer expected before and after the clean feed is switched on.
    struct TCase
    {
        const char* Name;
        TAudioID Value;
        bool WithoutCleanFeed;
        bool WithCleanFeed;
    };
    // The table is run twice against the same channel. The first three kinds change from accepted
    // to refused, kind 18 is refused both times, and kind 19 is accepted both times.
    const TCase cases[] = {
        {"kind 10", Signal(IAudio::ProviderMIDI), true, false},
        {"kind 11", Signal(IAudio::ProviderMasterPgm), true, false},
        {"kind 12", Signal(IAudio::ProviderMasterAux), true, false},
        {"kind 18", Signal(insert->GetProvider(0)), false, false},
        {"kind 19", Signal(IAudio::ProviderVCA), true, true},
    };
    const auto accepts = [&channel](const TAudioID& signal) {
        return channel.CheckSourceDevice(channel.GetSource(), &signal, nullptr);
    };
    for (const TCase& c : cases)
        EXPECT_EQ(accepts(c.Value), c.WithoutCleanFeed) << c.Name;
    // Must stand between the two loops, since the second column applies only while the clean feed
    // is on.
    ASSERT_TRUE(channel.SetCleanFeed(true, false));
    for (const TCase& c : cases)
        EXPECT_EQ(accepts(c.Value), c.WithCleanFeed) << c.Name;

    Bo_ns::TQXMPropertyData microphone;
    ASSERT_TRUE(channel.GetPropertyValue(u"MicSource", microphone));
    // The check depends on which of the channel's sources is passed as the target, so the
    // microphone source object itself is fetched through its property.
    auto* micSource = dynamic_cast<TAudioID*>(microphone.AsObject());
    ASSERT_NE(micSource, nullptr);
    const TAudioID vca = Signal(IAudio::ProviderVCA);
    EXPECT_FALSE(channel.CheckSourceDevice(micSource, &vca, nullptr));
    // The same signal is accepted for the main source, so the refusal above belongs to the
    // microphone source and not to the signal.
    EXPECT_TRUE(channel.CheckSourceDevice(channel.GetSource(), &vca, nullptr));
}

TEST_F(FaderChOperationsTest, OverviewTextsByColumn)
{
    TFaderCh& channel = ChannelOnMixer();
    ASSERT_GE(channel.SetPropValue(u"Stereo", 1u), 0);
    ASSERT_TRUE(channel.SetCleanFeed(true, false));
    const auto text = [&channel](const char16_t* name) {
        return channel.GetPropertyText(name, nullptr, u"");
    };
    // The position in this list is the column number passed to GetPropertyText, so the order must
    // not change. Most columns show one property; column 26 shows the source's pair text, and
    // column 30 joins AMXOn and AMXGroup.
    const std::vector<Platform::UString> expected = {
        u"Stereo",
        u"Stereo",
        text(u"Pool"),
        u"N-1",
        text(u"DefaultAnalogGain"),
        text(u"PhantomPower"),
        text(u"MultiChannel"),
        text(u"RoutingRule"),
        text(u"DefaultView"),
        text(u"FaderStart"),
        text(u"OnStart"),
        text(u"AutoOff"),
        text(u"SnapshotType"),
        text(u"MuteLogic"),
        text(u"TimerReset"),
        text(u"AutoOffAir"),
        text(u"Voice"),
        text(u"AutoPFL"),
        text(u"PGM1"),
        text(u"SoloEffectReturn"),
        text(u"LF1"),
        text(u"LF2"),
        text(u"FF1OnReset"),
        text(u"FF2OnReset"),
        text(u"CombinedLogic"),
        text(u"HasAltSource"),
        channel.GetSource()->GetPairText(false, false, false),
        text(u"AltLabel"),
        text(u"MicSource"),
        text(u"MicControl"),
        text(u"AMXOn") + u", " + text(u"AMXGroup"),
        text(u"AMXPassive"),
        text(u"AMXWeight"),
        text(u"Color"),
        text(u"FreezeAGC"),
        text(u"Category"),
        text(u"Icon"),
    };
    // Stops the test before the loop could index past the end of the list.
    ASSERT_EQ(expected.size(), 37u);
    for (std::int32_t kind = 0; kind < 37; ++kind)
        EXPECT_EQ(TFaderCh::GetPropertyText(kind, &channel), expected[kind]) << kind;
    // Columns run from 0 to 36, so 37 and -1 lie just outside. An object that is not a channel has
    // to be tolerated as well.
    EXPECT_EQ(TFaderCh::GetPropertyText(37, &channel), u"");
    EXPECT_EQ(TFaderCh::GetPropertyText(-1, &channel), u"");
    EXPECT_EQ(TFaderCh::GetPropertyText(2, Audio.AsEditObject()), u"");

    // Neither stereo nor clean feed is on here, so columns 0 and 3 must not show the words they
    // have above.
    TFaderCh& mono = NewChannel();
    EXPECT_EQ(TFaderCh::GetPropertyText(0, &mono), u"");
    EXPECT_EQ(TFaderCh::GetPropertyText(3, &mono), u"");
}

TEST_F(FaderChOperationsTest, MuteLogicMembersReadInPlaceAndWriteBothSets)
{
    TFaderCh& channel = NewChannel();
    // The returned pointer is used after the local value is gone. That works because the property
    // hands out the channel's own bit set, as the reads after AddID show.
    const auto bits = [&channel](const char16_t* name) {
        Bo_ns::TQXMPropertyData value;
        EXPECT_TRUE(channel.GetPropertyValue(name, value));
        return dynamic_cast<Bo_ns::IItemIDBits*>(value.AsObject());
    };
    Bo_ns::IItemIDBits* mute = bits(u"MuteLogic");
    Bo_ns::IItemIDBits* combined = bits(u"CombinedLogic");
    ASSERT_NE(mute, nullptr);
    ASSERT_NE(combined, nullptr);
    // IDs count from 0 but the property names from 1, so ID 1 is MuteLogic_2. They are variables
    // because AddID and HasID take a pointer.
    const std::uint32_t member0 = 0;
    const std::uint32_t member1 = 1;
    mute->AddID(&member1);
    // A set member reads as 2 here and not as 1, so a caller should test for non-zero.
    EXPECT_EQ(Number(channel, u"MuteLogic_2"), 2u);
    EXPECT_EQ(Number(channel, u"MuteLogic_1"), 0u);
    ASSERT_GE(channel.SetPropValue(u"MuteLogic_1", true), 0);
    EXPECT_TRUE(mute->HasID(&member0));
    // Writing through the property sets the ID in both bit sets, not only in the one it is named
    // after.
    EXPECT_TRUE(combined->HasID(&member0));
    ASSERT_GE(channel.SetPropValue(u"MuteLogic_2", false), 0);
    EXPECT_FALSE(mute->HasID(&member1));
}

TEST_F(FaderChOperationsTest, SpecialInfoBits)
{
    TFaderCh& plain = NewChannel();
    // A new channel's on-start logic is unassigned.
    EXPECT_EQ(plain.GetSpecialInfo(), 0x40);

    TFaderCh& master = NewChannel();
    ASSERT_GE(SetSource(master, u"Source", Signal(IAudio::ProviderMasterPgm)), 0);
    EXPECT_EQ(master.GetSpecialInfo() & 0x01, 0x01);

    TFaderCh& vca = NewChannel();
    ASSERT_GE(SetSource(vca, u"Source", Signal(IAudio::ProviderVCA)), 0);
    // The mask covers the two lowest bits, so this checks that the VCA bit is set and the master
    // bit is clear.
    EXPECT_EQ(vca.GetSpecialInfo() & 0x03, 0x02);

    TFaderCh& automix = ChannelOnMixer();
    EXPECT_EQ(automix.GetSpecialInfo() & 0x20, 0);
    auto* mixer = dynamic_cast<TVirtualMixer*>(automix.GetVirtualMixer());
    ASSERT_NE(mixer, nullptr);
    ASSERT_GE(mixer->SetPropValue(u"AutoMixOn", 1u), 0);
    // The channel itself was not written in between: bit 0x20 is taken from the state of its
    // mixer.
    EXPECT_EQ(automix.GetSpecialInfo() & 0x20, 0x20);
    EXPECT_EQ(Number(automix, u"SpecialInfo"), automix.GetSpecialInfo());
}

TEST_F(FaderChOperationsTest, AssignCopiesTheOptionBytesWithoutTheirBusOrSources)
{
    TFaderCh& from = ChannelOnMixer();
    ASSERT_TRUE(from.SetCleanFeed(true, false));
    ASSERT_GE(from.SetPropValue(u"MultiChannel", 1u), 0);
    (void)from.SetLabel(u"Host");
    TFaderCh& to = NewChannel();
    // Counted before the copy, so an equal count afterwards shows that copying the clean feed flag
    // created no bus.
    const std::uint32_t buses = Audio.GetCleanFeeds()->AsVector()->Size();
    EXPECT_TRUE(to.Assign(from));
    EXPECT_EQ(to.GetLabel(), u"Host");
    EXPECT_EQ(to.GetOptions(), from.GetOptions());
    // The flags arrive as part of the copied options, although what they stand for does not: the
    // copy has clean feed and multichannel on, yet no bus, no sources and no mixer.
    EXPECT_EQ(Number(to, u"CleanFeed"), 1u);
    EXPECT_EQ(Number(to, u"MultiChannel"), 1u);
    EXPECT_EQ(to.GetMixerID(), 255u);
    EXPECT_EQ(to.GetMCSources()->Size(), 0u);
    EXPECT_EQ(to.GetCleanFeedBus(), nullptr);
    EXPECT_EQ(Audio.GetCleanFeeds()->AsVector()->Size(), buses);
    // The audio object is no channel, so Assign returns false.
    EXPECT_FALSE(to.Assign(Audio));
}

}  // namespace
