/*
 * Tests the sum buses of an audio system, which are programme, aux, PFL and clean-feed buses. A
 * bus takes its type from the container it sits in together with its BusType property, and the
 * type in turn decides the kind of its signal range, its limits, its texts and which properties it
 * accepts. The fixture methods build buses, mixers and channels; a clean feed is put on a mixer
 * and then given one of that mixer's channels as source, which links the two in both directions.
 * Further tests cover undo, assigning, and writing and reading back.
 */
#include "BusFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::BusFixture;

class SumBusTest : public BusFixture
{
protected:
    IBaseDevice& Device() { return *Audio.GetDevice(); }
    Bo_ns::IUndoManager& Undo() { return *Project->GetUndoManager(); }

    // Makes a bus in the common container for programme, aux and PFL buses. The type has to be set
    // before UpdateAudioIDs, because the kind of the signal range follows from it.
    TSumBus& ProgramBus(std::uint32_t type = 0)
    {
        auto* bus = dynamic_cast<TSumBus*>(&Append(*Audio.GetPgmBuses()));
        if (!bus)
            throw std::runtime_error("no sum bus");
        // EXPECT and not ASSERT, since ASSERT cannot leave a function that returns a value.
        EXPECT_GE(bus->SetPropValue(u"BusType", type), 0);
        // The mixer's insertion sets the signals up.
        (void)bus->UpdateAudioIDs();
        return *bus;
    }

    TCleanFeedBus& CleanFeed()
    {
        auto* bus = dynamic_cast<TCleanFeedBus*>(&Append(*Audio.GetCleanFeeds()));
        if (!bus)
            throw std::runtime_error("no clean-feed bus");
        return *bus;
    }

    TVirtualMixer& NewMixer()
    {
        auto* mixer = dynamic_cast<TVirtualMixer*>(Device().GetVirtualMixers().Insert(Bo_ns::END));
        if (!mixer)
            throw std::runtime_error("no mixer");
        return *mixer;
    }

    // Appends a channel and puts it on the mixer. The mixer's ID is narrowed to eight bits, the
    // width SetMixerID is given here.
    TFaderCh& ChannelOn(TVirtualMixer& mixer)
    {
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        if (!channel)
            throw std::runtime_error("no fader channel");
        EXPECT_TRUE(channel->SetMixerID(static_cast<std::uint8_t>(mixer.GetID())));
        return *channel;
    }

    /// The labels of the undo records the action leaves in one edit operation.
    std::vector<std::string> Recorded(const std::function<void()>& action)
    {
        // The action runs inside an edit operation of its own, so that its records end up together
        // in one undo step.
        Undo().BeginEditOperation();
        action();
        Undo().EndEditOperation(u"step");
        std::vector<std::string> labels;
        // The cast is not checked at run time and relies on the manager's steps being TUndoStep
        // objects. Without a last step the list stays empty.
        if (auto* step = static_cast<Bo_ns::TUndoStep*>(Undo().GetLastStep()))
            for (const auto& record : step->Records)
                labels.push_back(Platform::UStringToUtf8(record->Label));
        return labels;
    }

    /// Chooses another source for a clean feed that has one, and takes the choice back.
    void ExpectUndoingAChosenSourceBringsTheEarlierOneBack()
    {
        // Shared by the test on a plain device and the one on a wizard, which differ just in the
        // state of the device before this call.
        TVirtualMixer& mixer = NewMixer();
        TFaderCh& first = ChannelOn(mixer);
        TFaderCh& second = ChannelOn(mixer);
        TCleanFeedBus& feed = CleanFeed();
        ASSERT_TRUE(feed.SetMixerID(static_cast<std::uint8_t>(mixer.GetID())));
        // Chosen outside Recorded, so this first choice is not part of the step that is undone
        // later.
        ASSERT_GE(feed.SetPropValue(u"CFSource", first.GetID()), 0);
        ASSERT_TRUE(feed.SetLabel(u"Studio"));
        // 244 is the byte that -12 has as a signed value (256 - 12).
        ASSERT_GE(feed.SetPropValue(u"Threshold", 244u), 0);
        const auto marked = [](TFaderCh& channel) {
            return (channel.GetOptions() & TFaderCh::OptCleanFeed) != 0;
        };

        // The bus's record holds its other values too: they come back with the source.
        for (int round = 0; round < 2; ++round) {
            (void)Recorded([&] { ASSERT_GE(feed.SetPropValue(u"CFSource", second.GetID()), 0); });
            // An ASSERT inside the lambda leaves just the lambda, so the outcome is asserted once
            // more in this function.
            ASSERT_EQ(feed.GetCFSource(), static_cast<IFaderCh*>(&second)) << round;
            Undo().Undo();
            EXPECT_EQ(feed.GetCFSource(), static_cast<IFaderCh*>(&first)) << round;
            EXPECT_TRUE(marked(first)) << round;
            EXPECT_FALSE(marked(second)) << round;
            // The link has two ends, the feed's source and the channel's bus, and undo has to
            // restore both along with the option bit.
            EXPECT_EQ(first.GetCleanFeedBus(), &feed) << round;
            EXPECT_EQ(second.GetCleanFeedBus(), nullptr) << round;
            EXPECT_EQ(feed.GetLabel(), u"Studio") << round;
            EXPECT_EQ(Number(feed, u"Threshold"), 244u) << round;
        }
        // The choice made again after an undo holds.
        (void)Recorded([&] { ASSERT_GE(feed.SetPropValue(u"CFSource", second.GetID()), 0); });
        EXPECT_EQ(feed.GetCFSource(), static_cast<IFaderCh*>(&second));
        EXPECT_TRUE(marked(second));
        EXPECT_FALSE(marked(first));
    }

    static std::uint32_t Number(TSumBus& bus, const char16_t* name)
    {
        return bus.GetPropValue<std::uint32_t>(name, false);
    }
};

TEST_F(SumBusTest, TheTypeFollowsThePlacement)
{
    struct TCase
    {
        const char* Name;
        std::function<TSumBus&()> Make;
        std::uint8_t Type;
    };
    // Each lambda names its return type: without it the result would be deduced as a TSumBus by
    // value and not as a reference to the bus in the container. The buses are made inside the
    // loop, one at a time.
    const TCase cases[] = {
        {"programme", [this]() -> TSumBus& { return ProgramBus(0); }, 0},
        {"aux", [this]() -> TSumBus& { return ProgramBus(1); }, 1},
        {"PFL", [this]() -> TSumBus& { return ProgramBus(2); }, 2},
        {"clean feed", [this]() -> TSumBus& { return CleanFeed(); }, 3},
    };
    for (const TCase& c : cases) {
        TSumBus& bus = c.Make();
        EXPECT_EQ(bus.GetBusType(), c.Type) << c.Name;
        EXPECT_EQ(bus.GetIndexInParent(), 0) << c.Name;
        // A bus without a range counts as kind 0 here, so a missing range does not lead to a null
        // access.
        EXPECT_EQ(bus.GetProvider(0) ? bus.GetProvider(0)->GetKind() : 0u,
                  TSumBus::AudioKindOf(c.Type))
            << c.Name;
        // Empties the container so that the next bus has index 0 again. This destroys a bus made
        // by ProgramBus, so the reference must not be used after this line.
        Audio.GetPgmBuses()->AsVector()->Clear();
    }
    // This bus has the audio system as its parent but sits in neither container. It therefore has
    // no type, whatever BusType says, and its index is -1.
    TSumBus loose(&Audio, 0);
    (void)loose.SetPropValue(u"BusType", 1u);
    EXPECT_EQ(loose.GetBusType(), TSumBus::TypeNone);
    EXPECT_EQ(loose.GetIndexInParent(), -1);
    // Numbers that are not a bus type with a kind of its own give kind 0.
    EXPECT_EQ(TSumBus::AudioKindOf(99), 0u);
    EXPECT_EQ(TSumBus::AudioKindOf(7), 0u);
    TCleanFeedBus& feed = CleanFeed();
    (void)feed.SetPropValue(u"BusType", 1u);
    // The container wins over the property: a clean feed stays a clean feed.
    EXPECT_EQ(feed.GetBusType(), TSumBus::TypeCleanFeed);
}

TEST_F(SumBusTest, TheDatabaseClassAddsItsSetting)
{
    EXPECT_NE(ProgramBus(0).FindProperty(u"Note", false), nullptr);
    EXPECT_NE(CleanFeed().FindProperty(u"Note", false), nullptr);
}

TEST_F(SumBusTest, MaxBusesByType)
{
    TSumBus& program = ProgramBus(0);
    // The limit is a named constant; the programme bus serves in all three checks just to look it
    // up.
    EXPECT_EQ(program.GetMaxBuses(), program.GetConst(u"RESOURCE.MAX_BUSES", nullptr, 0));
    EXPECT_EQ(ProgramBus(2).GetMaxBuses(), program.GetConst(u"RESOURCE.MAX_PFL_BUSES", nullptr, 0));
    EXPECT_EQ(CleanFeed().GetMaxBuses(), program.GetConst(u"RESOURCE.MAX_CLEANFEEDS", nullptr, 0));
    // Without this the comparisons above could hold with 0 on both sides.
    EXPECT_GT(program.GetMaxBuses(), 0);
}

TEST_F(SumBusTest, SettingTheType)
{
    TSumBus& bus = ProgramBus(0);
    // Bus number and signal type get values other than 0, so that their reset by the change of
    // type can be seen.
    ASSERT_GE(bus.SetPropValue(u"BusNumber", 4u), 0);
    ASSERT_GE(bus.SetPropValue(u"SignalType", 1u), 0);
    ASSERT_EQ(Number(bus, u"BusNumber"), 4u);
    EXPECT_EQ(bus.GetTypeText(), u"PGM");

    // Setting the type the bus already has returns false and leaves no undo record.
    EXPECT_TRUE(Recorded([&bus] { EXPECT_FALSE(bus.SetBusType(0)); }).empty());

    const std::vector<std::string> labels = Recorded([&bus] { EXPECT_TRUE(bus.SetBusType(2)); });
    // The change may leave further records besides the one looked for, so the list is searched and
    // not compared as a whole.
    EXPECT_THAT(labels, testing::Contains(testing::StartsWith("Set")));
    EXPECT_EQ(bus.GetBusType(), 2u);
    // A new type resets the bus number and the signal type to 0.
    EXPECT_EQ(Number(bus, u"BusNumber"), 0u);
    EXPECT_EQ(Number(bus, u"SignalType"), 0u);
    EXPECT_EQ(bus.GetProvider(0)->GetKind(), 1u);
    EXPECT_EQ(bus.GetTypeText(), u"PFL");

    EXPECT_TRUE(bus.SetBusType(1));
    EXPECT_EQ(bus.GetProvider(0)->GetKind(), 3u);
    // The range was given another kind, 1 for PFL and then 3 for aux; no second range was added.
    EXPECT_EQ(bus.GetProviderCount(), 1u);

    TCleanFeedBus& feed = CleanFeed();
    // A clean feed refuses each of these types, even 3, which is its own.
    for (std::int32_t type : {0, 1, 2, 3, 99})
        EXPECT_FALSE(feed.SetBusType(type)) << type;
}

TEST_F(SumBusTest, PropertyEventsByBusType)
{
    struct TCase
    {
        const char* Name;
        bool CleanFeedBus;
        const char16_t* Property;
        std::uint32_t Value;
        bool Taken;
    };
    // Format 3 is refused on both buses, format 2 just on the clean feed. CFOutGainOff is taken by
    // the clean feed alone, while the limiter works on a programme bus.
    const TCase cases[] = {
        {"format 3 on a programme bus", false, u"BusFormat", 3, false},
        {"format 3 on a clean feed", true, u"BusFormat", 3, false},
        {"format 2 on a clean feed", true, u"BusFormat", 2, false},
        {"format 2 on a programme bus", false, u"BusFormat", 2, true},
        {"format 1 on a clean feed", true, u"BusFormat", 1, true},
        {"gain off on a programme bus", false, u"CFOutGainOff", 1, false},
        {"gain off on a clean feed", true, u"CFOutGainOff", 1, true},
        {"limiter on a programme bus", false, u"LimiterOn", 1, true},
    };
    for (const TCase& c : cases) {
        TSumBus& bus = c.CleanFeedBus ? static_cast<TSumBus&>(CleanFeed()) : ProgramBus(0);
        // A refused value must leave the old one in place, so that is read first and not assumed
        // to be 0.
        const std::uint32_t before = Number(bus, c.Property);
        (void)bus.SetPropValue(c.Property, c.Value);
        EXPECT_EQ(Number(bus, c.Property), c.Taken ? c.Value : before) << c.Name;
        if (std::u16string_view(c.Property) == u"BusFormat") {
            // The signal range has a format of its own, which has to follow the property, or stay
            // with it when the value is refused.
            EXPECT_EQ(bus.GetProvider(0)->GetFormat(), c.Taken ? c.Value : before) << c.Name;
        }
    }
    EXPECT_EQ(ProgramBus(0).GetOptions(), 0u);
}

TEST_F(SumBusTest, TheSourceMarksItsChannel)
{
    TVirtualMixer& mixer = NewMixer();
    TFaderCh& first = ChannelOn(mixer);
    TFaderCh& second = ChannelOn(mixer);
    TCleanFeedBus& feed = CleanFeed();
    ASSERT_TRUE(feed.SetMixerID(static_cast<std::uint8_t>(mixer.GetID())));
    const auto marked = [](TFaderCh& channel) {
        return (channel.GetOptions() & TFaderCh::OptCleanFeed) != 0;
    };

    ASSERT_GE(feed.SetPropValue(u"CFSource", first.GetID()), 0);
    EXPECT_EQ(feed.GetCFSource(), static_cast<IFaderCh*>(&first));
    EXPECT_TRUE(marked(first));
    ASSERT_GE(feed.SetPropValue(u"CFSource", second.GetID()), 0);
    EXPECT_EQ(feed.GetCFSource(), static_cast<IFaderCh*>(&second));
    // Choosing another source moves the mark: it is taken from the earlier channel and set on the
    // new one.
    EXPECT_FALSE(marked(first));
    EXPECT_TRUE(marked(second));
    EXPECT_EQ(second.GetCleanFeedBus(), &feed);

    (void)feed.SetPropValue(u"CFSource", GetIDScheme(TFaderCh::SchemeNumber)->NoneID);
    EXPECT_EQ(feed.GetCFSource(), nullptr);
    // Clearing the source with NoneID leaves the mark on the channel, unlike choosing another
    // channel.
    EXPECT_TRUE(marked(second));

    TSumBus& program = ProgramBus(0);
    ASSERT_TRUE(program.SetMixerID(static_cast<std::uint8_t>(mixer.GetID())));
    (void)program.SetPropValue(u"CFSource", first.GetID());
    // A programme bus takes no source, so the channel is not marked either.
    EXPECT_EQ(program.GetCFSource(), nullptr);
    EXPECT_FALSE(marked(first));
}

TEST_F(SumBusTest, UndoingAChosenSourceBringsTheEarlierOneBack)
{
    ExpectUndoingAChosenSourceBringsTheEarlierOneBack();
}

// A wizard's channel clears its bus's source where a plain device's deletes the bus.
TEST_F(SumBusTest, UndoingAChosenSourceOfAWizardBringsTheEarlierOneBack)
{
    // Set before the helper makes its mixer, channels and feed, so that they are all created on a
    // wizard.
    ASSERT_TRUE(Device().SetWizType(1));
    ExpectUndoingAChosenSourceBringsTheEarlierOneBack();
}

TEST_F(SumBusTest, SourceLabels)
{
    TSumBus& program = ProgramBus(0);
    ASSERT_GE(program.SetPropValue(u"BusNumber", 4u), 0);
    // The text is a word for the bus type followed by the bus number; the property STR_SRC_LABEL
    // gives the same text.
    EXPECT_EQ(program.GetSourceLabel(), u"Program 4");
    EXPECT_EQ(program.GetPropertyText(u"STR_SRC_LABEL", nullptr, u""), u"Program 4");
    TSumBus& aux = ProgramBus(1);
    ASSERT_GE(aux.SetPropValue(u"BusNumber", 1u), 0);
    EXPECT_EQ(aux.GetSourceLabel(), u"Aux 1");
    // No number was set, so it reads as 0.
    EXPECT_EQ(ProgramBus(2).GetSourceLabel(), u"PFL 0");

    TSumBus loose(&Audio, 0);
    (void)loose.SetPropValue(u"BusNumber", 3u);
    // Without a type there is no word, but the blank before the number stays.
    EXPECT_EQ(loose.GetSourceLabel(), u" 3");

    TVirtualMixer& mixer = NewMixer();
    TFaderCh& channel = ChannelOn(mixer);
    TCleanFeedBus& feed = CleanFeed();
    ASSERT_TRUE(feed.SetMixerID(static_cast<std::uint8_t>(mixer.GetID())));
    EXPECT_EQ(feed.GetSourceLabel(), u"(none)");
    ASSERT_GE(feed.SetPropValue(u"CFSource", channel.GetID()), 0);
    // A clean feed is named after the source of its channel and not after a bus number.
    EXPECT_EQ(feed.GetSourceLabel(),
              channel.GetSource()->GetDisplayText(false, true, false, false));
    ASSERT_TRUE(Device().SetWizType(1));
    // On a wizard the text is empty although the feed still has its channel.
    EXPECT_EQ(feed.GetSourceLabel(), u"");
}

TEST_F(SumBusTest, InfoTexts)
{
    TVirtualMixer& studio = NewMixer();
    TSumBus& bus = ProgramBus(0);
    ASSERT_TRUE(bus.SetMixerID(studio.GetID()));
    ASSERT_GE(bus.SetPropValue(u"BusNumber", 2u), 0);
    ASSERT_GE(bus.SetPropValue(u"SignalType", 1u), 0);
    // Made up of the type text, the bus number and, in brackets, the signal type, where 1 reads as
    // Sub. The colon and the label follow once a label is set.
    EXPECT_EQ(bus.GetInfoText(), u"PGM 2 (Sub)");
    ASSERT_TRUE(bus.SetLabel(u"Air"));
    EXPECT_EQ(bus.GetInfoText(), u"PGM 2 (Sub): Air");
    // Passing one of the bus's talk conditions adds its name after a dot, so the text says which
    // part of the bus is meant.
    EXPECT_EQ(bus.GetInfoText(bus.GetPropValue<Bo_ns::IQXMClass>(u"Talk1")),
              u"PGM 2 (Sub): Air.Talk 1 Condition");
    EXPECT_EQ(bus.GetInfoText(bus.GetPropValue<Bo_ns::IQXMClass>(u"Talk2")),
              u"PGM 2 (Sub): Air.Talk 2 Condition");

    (void)NewMixer();
    ASSERT_TRUE(studio.SetLabel(u"Studio"));
    // The mixer's name leads the text now that there is a second mixer and this one has a label;
    // with one unlabelled mixer it was left out.
    EXPECT_EQ(bus.GetInfoText(), u"Studio.PGM 2 (Sub): Air");

    TFaderCh& channel = ChannelOn(studio);
    ASSERT_TRUE(channel.SetLabel(u"Mic"));
    TCleanFeedBus& feed = CleanFeed();
    ASSERT_TRUE(feed.SetMixerID(studio.GetID()));
    ASSERT_GE(feed.SetPropValue(u"CFSource", channel.GetID()), 0);
    // The clean feed shows the label of its channel here, since it has none itself.
    EXPECT_EQ(feed.GetInfoText(), u"Studio.N-1: Mic");

    ASSERT_TRUE(Device().SetWizType(1));
    // On a wizard, type, number and signal type are left out, and the mixer and the label or
    // channel name remain.
    EXPECT_EQ(bus.GetInfoText(), u"Studio.Air");
    EXPECT_EQ(feed.GetInfoText(), u"Studio.Mic");
}

TEST_F(SumBusTest, UpdateAudioIDsMakesOrReKindsTheRange)
{
    TSumBus loose(&Audio, 0);
    ASSERT_GE(loose.SetPropValue(u"BusFormat", 1u), 0);
    // Takes away any range the bus already has, so that UpdateAudioIDs has to make a new one.
    loose.GetProviderList().Clear();
    ASSERT_EQ(loose.GetProviderCount(), 0u);
    EXPECT_TRUE(loose.UpdateAudioIDs());
    ASSERT_EQ(loose.GetProviderCount(), 1u);
    // The new range has eight signals. Its kind is 0 because the loose bus has no type, and its
    // format is the BusFormat set above.
    EXPECT_EQ(loose.GetProvider(0)->GetCount(), 8u);
    EXPECT_EQ(loose.GetProvider(0)->GetKind(), 0u);
    EXPECT_EQ(loose.GetProvider(0)->GetFormat(), 1u);

    TSumBus& bus = ProgramBus(0);
    ASSERT_EQ(bus.GetProviderCount(), 1u);
    ASSERT_GE(bus.SetPropValue(u"BusType", 1u), 0);
    EXPECT_EQ(bus.GetProviderCount(), 1u);
    // Setting BusType is enough to change the kind of the range, with no call of UpdateAudioIDs
    // after it, and the range is not replaced by a second one.
    EXPECT_EQ(bus.GetProvider(0)->GetKind(), 3u);
}

TEST_F(SumBusTest, AssignCopiesAllButMixerSourceSignalTypeAndSignals)
{
    TVirtualMixer& first = NewMixer();
    TVirtualMixer& second = NewMixer();
    // The two buses differ in type, mixer, number and label, so that each value seen after Assign
    // can be traced to one of them.
    TSumBus& from = ProgramBus(1);
    ASSERT_TRUE(from.SetMixerID(second.GetID()));
    ASSERT_GE(from.SetPropValue(u"BusNumber", 5u), 0);
    ASSERT_GE(from.SetPropValue(u"SignalType", 2u), 0);
    ASSERT_GE(from.SetPropValue(u"LimiterOn", 1u), 0);
    ASSERT_GE(from.SetPropValue(u"Threshold", -12), 0);
    ASSERT_TRUE(from.SetLabel(u"Foldback"));
    // Makes sure that the signal type was really taken; otherwise the 0 expected in the target
    // would prove nothing.
    ASSERT_EQ(Number(from, u"SignalType"), 2u);

    TSumBus& to = ProgramBus(0);
    ASSERT_TRUE(to.SetMixerID(first.GetID()));
    const std::uint32_t signals = to.GetProvider(0)->GetFirstAddress();
    EXPECT_TRUE(to.Assign(from));
    EXPECT_EQ(to.GetMixerID(), first.GetID());
    EXPECT_EQ(to.GetLabelValue()->GetText(), u"Foldback");
    EXPECT_EQ(Number(to, u"BusNumber"), 5u);
    EXPECT_EQ(Number(to, u"BusType"), 1u);
    EXPECT_EQ(Number(to, u"SignalType"), 0u);
    // Read as char to keep the sign; as an unsigned byte the same bits would read 244.
    EXPECT_EQ(to.GetPropValue<char>(u"Threshold", false), -12);
    EXPECT_EQ(to.GetOptions(), TSumBus::OptLimiterOn);
    // The address of the signals stays the target's own, so that two buses do not share signals.
    EXPECT_EQ(to.GetProvider(0)->GetFirstAddress(), signals);
    // A mixer is not a bus and is refused.
    EXPECT_FALSE(to.Assign(first));

    // Clean feeds: format, talk conditions; the source stays.
    TFaderCh& mine = ChannelOn(first);
    TFaderCh& theirs = ChannelOn(second);
    TCleanFeedBus& feedFrom = CleanFeed();
    TCleanFeedBus& feedTo = CleanFeed();
    ASSERT_TRUE(feedFrom.SetMixerID(second.GetID()));
    ASSERT_TRUE(feedTo.SetMixerID(first.GetID()));
    // A channel's source makes the feed take the channel's stereo setting: the format
    // comes after.
    ASSERT_TRUE(feedFrom.SetCFSource(theirs.GetID()));
    ASSERT_TRUE(feedTo.SetCFSource(mine.GetID()));
    ASSERT_TRUE(feedFrom.SetBusFormat(1));
    auto* talk1 = feedFrom.GetPropValue<TLogicID>(u"Talk1");
    auto* talk2 = feedFrom.GetPropValue<TLogicID>(u"Talk2");
    ASSERT_NE(talk1, nullptr);
    ASSERT_NE(talk2, nullptr);
    // The two conditions get logics from different providers, so that a copy that mixed them up
    // would be noticed.
    ASSERT_TRUE(talk1->SetValue(feedFrom.GetLogicProvider(1, false)->GetLogicID()));
    ASSERT_TRUE(talk2->SetValue(feedFrom.GetLogicProvider(2, false)->GetLogicID()));
    EXPECT_TRUE(feedTo.Assign(feedFrom));
    EXPECT_EQ(Number(feedTo, u"BusFormat"), 1u);
    EXPECT_EQ(feedTo.GetPropValue<TLogicID>(u"Talk1")->GetValue(), talk1->GetValue());
    EXPECT_EQ(feedTo.GetPropValue<TLogicID>(u"Talk2")->GetValue(), talk2->GetValue());
    // The target keeps its own channel, which belongs to its own mixer, and does not take over the
    // one from the other mixer.
    EXPECT_EQ(feedTo.GetCFSource(), static_cast<IFaderCh*>(&mine));
    EXPECT_EQ(feedTo.GetMixerID(), first.GetID());
}

TEST_F(SumBusTest, SearchPropertiesAreTheFixedList)
{
    Bo_ns::TObjectsList list(u"search", nullptr);
    EXPECT_TRUE(ProgramBus(0).GetSearchProperties(list));
    std::vector<std::string> names;
    for (std::uint32_t index = 0; index < list.Count(); ++index)
        names.push_back(Platform::UStringToUtf8(list[index].GetCaption()));
    // ElementsAre compares the number and the order of the names too, so a new property or a
    // changed order fails here.
    EXPECT_THAT(names, testing::ElementsAre("MixerID", "Label", "LimiterOn", "CFOutGainOff",
                                            "Threshold", "Release", "CFSource", "SelectorList",
                                            "Talk1", "Talk2", "BusNumber", "BusFormat",
                                            "SignalType", "BusType", "Master_Pot"));
}

TEST_F(SumBusTest, ABusReadBackIsEqual)
{
    TSumBus& bus = ProgramBus(1);
    ASSERT_GE(bus.SetPropValue(u"BusNumber", 3u), 0);
    ASSERT_GE(bus.SetPropValue(u"BusFormat", 2u), 0);
    // A negative value shows that the sign survives writing and reading.
    ASSERT_GE(bus.SetPropValue(u"Release", -7), 0);
    ASSERT_GE(bus.SetPropValue(u"LimiterOn", 1u), 0);
    ASSERT_TRUE(bus.SetLabel(u"Aux A"));

    auto* copy = dynamic_cast<TSumBus*>(&Append(*Target.GetPgmBuses()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(Write(bus), *copy), Bo_ns::frOk);
    EXPECT_EQ(copy->GetLabelValue()->GetText(), u"Aux A");
    EXPECT_EQ(Number(*copy, u"BusNumber"), 3u);
    EXPECT_EQ(Number(*copy, u"BusType"), 1u);
    EXPECT_EQ(copy->GetPropValue<char>(u"Release", false), -7);
    EXPECT_EQ(copy->GetOptions(), TSumBus::OptLimiterOn);
    EXPECT_EQ(copy->GetTypeText(), u"AUX");
    ASSERT_EQ(copy->GetProviderCount(), 1u);
    EXPECT_EQ(copy->GetProvider(0)->GetFormat(), 2u);
    EXPECT_EQ(copy->GetProvider(0)->GetKind(), 3u);
    // Reading back takes over the stored address, whereas Assign keeps the target's own.
    EXPECT_EQ(copy->GetProvider(0)->GetFirstAddress(), bus.GetProvider(0)->GetFirstAddress());

    auto* valuesOnly = dynamic_cast<TSumBus*>(&Append(*Target.GetPgmBuses()));
    ASSERT_NE(valuesOnly, nullptr);
    // Emptied first, so that a count of 0 after reading shows that a values-only image brings no
    // signal range with it.
    valuesOnly->GetProviderList().Clear();
    // The flag is given to both Write and Read, so that the reader expects the shorter form that
    // was written.
    ASSERT_EQ(Read(Write(bus, TSumBus::FlagValuesOnly), *valuesOnly, TSumBus::FlagValuesOnly),
              Bo_ns::frOk);
    EXPECT_EQ(valuesOnly->GetProviderCount(), 0u);
    EXPECT_EQ(Number(*valuesOnly, u"BusNumber"), 3u);
}

}  // namespace
