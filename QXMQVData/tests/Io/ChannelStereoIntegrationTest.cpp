// The audio system's switch between mono and stereo together with the unit that owns the
// channel, on the fixture database: the selector source lists, fader channels and device links
// that refer to the channel's signals.

#include "../Audio/AudioOperationsFixture.h"
#include "UnitChannelsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/SelSourceList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TIDs = std::vector<std::uint32_t>;
using TLines = std::vector<std::string>;

// Bases are built in the order listed, so TAudioTraceMask is in place before UnitChannelsFixture
// is built, and is taken down after it.
class ChannelStereoIntegrationTest : public Testing::TAudioTraceMask,
                                     public Testing::UnitChannelsFixture
{
protected:
    ChannelStereoIntegrationTest()
        : Channels(Unit(ChannelPart))
        , Pair(ChannelAt(Base(Channels, true) | Out))
        , Mic1(ChannelAt(Base(Channels, false)))
        , Mic2(ChannelAt(Base(Channels, false) + 1))
    {}

    IAudio& Audio() { return *Device->GetAudio(); }

    TIOChannel& ChannelAt(std::uint32_t id) { return ChannelAt(Channels, id); }
    // Throws when the channel is missing: a reference has no null to return, and ASSERT macros
    // cannot be used in a function with a result. GoogleTest reports the exception as a failure,
    // also when it comes from the fixture's constructor.
    static TIOChannel& ChannelAt(TIOUnit& unit, std::uint32_t id)
    {
        TIOChannel* channel = Channel(unit, id);
        if (!channel)
            throw std::runtime_error("no channel");
        return *channel;
    }

    /// Makes the selector source lists up to the count; the signals go into each list.
    void Carry(std::uint32_t lists, const TIDs& signals)
    {
        Bo_ns::TBOBaseVector& vector = *Audio().GetSelSourceLists()->AsVector();
        // Only missing lists are made, so a later call in the same test reuses those already
        // there. The label takes the size after the insert: the list at position 0 becomes "RS 1",
        // the one at position 2 "RS 3". The number is one digit, which suits up to nine lists.
        while (vector.Size() < lists) {
            auto* list = dynamic_cast<ISelSourceList*>(vector.Insert(Bo_ns::END));
            if (!list)
                throw std::runtime_error("no selector source list");
            (void)list->AsQVO()->AsEditObject()->SetLabel(
                u"RS " + Platform::UString(1, static_cast<char16_t>(u'0' + vector.Size())));
        }
        for (std::uint32_t position = 0; position < lists; ++position) {
            for (const std::uint32_t signal : signals)
                Audio().AddAudioIDToSelectorSourceList(Id(signal), position);
        }
    }
    /// The positions of the selector source lists that carry the signal.
    TIDs ListsCarrying(std::uint32_t signal)
    {
        TIDs positions;
        Bo_ns::TBOBaseVector& vector = *Audio().GetSelSourceLists()->AsVector();
        for (std::uint32_t position = 0; position < vector.Size(); ++position) {
            auto* list = dynamic_cast<ISelSourceList*>(vector.GetByIndex(position));
            if (list && list->FindSource(Id(signal)))
                positions.push_back(position);
        }
        return positions;
    }
    TAudioID Id(std::uint32_t signal) const
    {
        return TAudioID(static_cast<IQVProject*>(Project.get()), signal);
    }

    // Appends a fader channel and feeds it with the signal. The result of setting the property is
    // dropped; reading the source back is what proves that it was taken.
    TFaderCh& FedBy(std::uint32_t signal)
    {
        auto* faderCh =
            dynamic_cast<TFaderCh*>(Audio().GetFaderChs()->AsVector()->Insert(Bo_ns::END));
        if (!faderCh)
            throw std::runtime_error("no fader channel");
        TAudioID source = Id(signal);
        (void)faderCh->SetPropValue(u"Source", static_cast<Bo_ns::IQXMClass*>(&source));
        if (!faderCh->GetSource() || faderCh->GetSource()->GetValue() != signal)
            throw std::runtime_error("the fader channel took no source");
        return *faderCh;
    }
    static unsigned char StereoOf(TFaderCh& faderCh)
    {
        return faderCh.GetPropValue<unsigned char>(u"Stereo", false);
    }
    bool HasFaderCh(TFaderCh& faderCh)
    {
        return Audio().GetFaderChs()->AsVector()->GetIndexOf(&faderCh) >= 0;
    }
    // The property is read back because a mode that was not taken would make the cases run under
    // the wrong conditions. A failed ASSERT here ends this helper, not the test that called it.
    void SetWizardMode(unsigned char mode)
    {
        (void)Device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", mode);
        ASSERT_EQ(
            Device->AsQVO()->AsPropertyManager()->GetPropValue<unsigned char>(u"WizMode", false),
            mode);
    }

    /// The labels of the undo records the action leaves in one edit operation.
    TLines Recorded(const std::function<void()>& action)
    {
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        // Kept for comparison: an operation that records nothing leaves the earlier step as the
        // last one, and its labels must not be taken for those of the action.
        const Bo_ns::IUndoStep* before = undo.GetLastStep();
        undo.BeginEditOperation();
        action();
        undo.EndEditOperation(u"step");
        TLines labels;
        const auto* step = static_cast<const Bo_ns::TUndoStep*>(undo.GetLastStep());
        if (step && step != before)
            for (const auto& record : step->Records)
                labels.push_back(Platform::UStringToUtf8(record->Label));
        return labels;
    }
    static std::size_t Count(const TLines& labels, const std::string& text)
    {
        // Finding the text at position 0 means that the label starts with it, so a record counts
        // even if details follow the given words.
        return static_cast<std::size_t>(
            std::count_if(labels.begin(), labels.end(),
                          [&text](const std::string& label) { return label.rfind(text, 0) == 0; }));
    }

    /// The removal lines, from the operation's name on.
    TLines RemovalLines() const { return Log.TailsFrom("TAudio::RemoveAudioID"); }
    // Builds the line expected for one removal. The signal is reduced to its address bits and
    // written in lower-case hexadecimal; 32 bits need at most eight digits, which fit the buffer
    // with the closing zero.
    static std::string Removal(const char* operation, std::uint32_t signal, const char* label)
    {
        char address[16];
        std::snprintf(address, sizeof(address), "%x", signal & TAudioID::AddressMask);
        return std::string(operation) + ": Remove AudioID(" + address
               + ") from SelectorSourceList: " + label;
    }
    // The operation's name tells who took the signal out: FromOne stands in the lines of the audio
    // system, FromAll in those of the unit. Both begin with the text that RemovalLines searches
    // for.
    static constexpr const char* FromOne = "TAudio::RemoveAudioIDFromSelectorSourceList";
    static constexpr const char* FromAll = "TAudio::RemoveAudioIDFromAllSelectorSourceLists";

    /// The label of the signal's source in the list at the position; "?" without one.
    Platform::UString SourceLabel(std::uint32_t position, std::uint32_t signal)
    {
        auto* list = dynamic_cast<ISelSourceList*>(
            Audio().GetSelSourceLists()->AsVector()->GetByIndex(position));
        // The label is reached through TQVObject, hence the cast from the source that was found. A
        // missing list and a missing source both end as null.
        auto* source = list ? dynamic_cast<TQVObject*>(list->FindSource(Id(signal))) : nullptr;
        return source ? source->GetLabelValue()->GetText() : u"?";
    }
    void SetSourceLabel(std::uint32_t position, std::uint32_t signal, Platform::UStringView text)
    {
        auto* list = dynamic_cast<ISelSourceList*>(
            Audio().GetSelSourceLists()->AsVector()->GetByIndex(position));
        auto* source = list ? dynamic_cast<TQVObject*>(list->FindSource(Id(signal))) : nullptr;
        ASSERT_NE(source, nullptr);
        (void)source->GetLabelValue()->SetText(Platform::UString(text));
    }

    // Has to stay the first of the four: members are initialised in the order of declaration, and
    // the others are looked up through it. The unit starts with inputs 0, 1 and 2 as single
    // channels, input 3 as a pair, output 0 as a pair and output 2 as a single channel. A pair
    // takes up two numbers, which is why output 1 is absent.
    TIOUnit& Channels;
    TIOChannel& Pair;
    TIOChannel& Mic1;
    TIOChannel& Mic2;
};

TEST_F(ChannelStereoIntegrationTest, APairSplitThroughTheAudioSystemLeavesEachListOnce)
{
    // Only device links take an output signal: the lists and fader channels are fed from an
    // input pair, the two microphones joined.
    IQVChannel* joined = &Mic1;
    // The join takes input 1 away, so the channels are now 0, 2, 3 and outputs 0 and 2. Mic2 is
    // not used from here on.
    ASSERT_TRUE(Channels.SetChannelStereo(joined, true));
    struct TCase
    {
        const char* What;
        TIOChannel* Channel;
        bool Fed;
        TIDs After;
    };
    // The cases build on each other. Splitting the output pair adds output 1; splitting the input
    // pair then brings input 1 back, so the second list of channels holds both additions.
    const TCase cases[] = {
        {"the output pair", &Pair, false, {0, 2, 3, Out | 0, Out | 1, Out | 2}},
        {"the input pair", &Mic1, true, {0, 1, 2, 3, Out | 0, Out | 1, Out | 2}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.What);
        // Read before the switch, because the lists and the log are checked for the signal that
        // the channel had as a pair.
        const std::uint32_t left = SignalOf(*test.Channel, 0);
        TFaderCh* faderCh = nullptr;
        if (test.Fed) {
            // The signal of input 2 goes into the same lists as a control: it has nothing to do
            // with the split and must still be in all three afterwards.
            Carry(3, {left, SignalOf(ChannelAt(Base(Channels, false) + 2), 0)});
            faderCh = &FedBy(left);
            ASSERT_EQ(StereoOf(*faderCh), 1);
        }
        (void)test.Channel->GetLabelValue()->SetText(u"PGM");
        // Drops the lines of the preparation, so that the exact comparison below sees those of the
        // switch alone.
        Log.Clear();

        ASSERT_TRUE(Audio().SetChannelStereo(test.Channel, false));
        EXPECT_EQ(ChannelIDs(Channels), test.After);
        const std::uint32_t id = test.Channel->GetID();
        // The new right channel takes the next number and inherits the label; both halves are
        // single channels afterwards.
        EXPECT_EQ(ChannelAt(id + 1).GetLabelValue()->GetText(), u"PGM");
        EXPECT_EQ(ChannelAt(id + 1).GetFormat(), 0u);
        EXPECT_EQ(test.Channel->GetFormat(), 0u);
        EXPECT_TRUE(Log.TailsFrom("Wizard:").empty());
        if (!test.Fed) {
            // The output pair was put into no list, so there is nothing to remove and the checks
            // on lists and fader channel do not apply.
            EXPECT_TRUE(RemovalLines().empty());
            continue;
        }
        // Lists 0 and 1 by the audio system, the rest by the unit: each list once.
        EXPECT_EQ(RemovalLines(),
                  (TLines{Removal(FromOne, left, "RS 1"), Removal(FromOne, left, "RS 2"),
                          Removal(FromAll, left, "RS 3")}));
        EXPECT_TRUE(ListsCarrying(left).empty());
        EXPECT_EQ(ListsCarrying(SignalOf(ChannelAt(Base(Channels, false) + 2), 0)),
                  (TIDs{0, 1, 2}));
        // The fader channel fed by the left signal follows its source from stereo to mono.
        EXPECT_EQ(StereoOf(*faderCh), 0);
    }
}

TEST_F(ChannelStereoIntegrationTest, TwoMonoChannelsJoinThroughTheAudioSystem)
{
    struct TCase
    {
        unsigned char WizMode;
        bool RightFaderChKept;
        TLines WizardLines;
    };
    // In mode 0 the fader channel of the right signal survives the join; in mode 1 it is removed
    // and the wizard writes its two lines.
    const TCase cases[] = {
        {0, true, {}},
        {1, false, {"Wizard: Update Channelassignment.", "Wizard: Assigned 0 channels."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.WizMode));
        SetWizardMode(test.WizMode);
        // Each case starts from the two single channels and no fader channels.
        IQVChannel* pair = &Mic1;
        // The first case leaves Mic1 as a pair, so the second has to split it again before it can
        // test the join.
        if (Mic1.GetFormat() == 1) {
            ASSERT_TRUE(Channels.SetChannelStereo(pair, false));
        }
        Audio().GetFaderChs()->AsVector()->Clear();
        TIOUnit& unit = Channels;
        TIOChannel& first = Mic1;
        // Looked up anew in each round instead of using Mic2: the join removes the right channel
        // and the split inserts another, so the reference taken at the start may no longer fit.
        TIOChannel& second = ChannelAt(Base(unit, false) + 1);
        const std::uint32_t left = SignalOf(first, 0);
        // Both signals have to be read now, since the right channel does not exist after the join.
        const std::uint32_t right = SignalOf(second, 0);
        Carry(2, {left, right});
        TFaderCh& ofLeft = FedBy(left);
        TFaderCh& ofRight = FedBy(right);
        Log.Clear();

        ASSERT_TRUE(Audio().SetChannelStereo(&first, true));
        // Input 1 is absorbed by input 0, whose format goes from 0 to 1; the other four channels
        // keep their numbers and formats.
        EXPECT_EQ(ChannelIDs(unit), (TIDs{0, 2, 3, Out | 0, Out | 2}));
        EXPECT_EQ(Formats(unit), (TIDs{1, 0, 1, 1, 0}));
        // The former right signal lives on as the second signal of the pair. The masks limit the
        // comparison to the address bits.
        EXPECT_EQ(SignalOf(first, 1) & TAudioID::AddressMask, right & TAudioID::AddressMask);
        EXPECT_TRUE(ListsCarrying(left).empty());
        EXPECT_TRUE(ListsCarrying(right).empty());
        EXPECT_EQ(StereoOf(ofLeft), 1);
        ASSERT_EQ(HasFaderCh(ofRight), test.RightFaderChKept);
        // When the fader channel was removed, ofRight must not be read any more. When it was kept,
        // its source has moved to the second signal of the pair.
        if (test.RightFaderChKept) {
            EXPECT_EQ(ofRight.GetSource()->GetValue(), SignalOf(first, 1));
        }
        EXPECT_EQ(Log.TailsFrom("Wizard:"), test.WizardLines);
    }
}

TEST_F(ChannelStereoIntegrationTest, TheFormatAChannelHasChangesNothing)
{
    struct TCase
    {
        const char* What;
        TIOChannel* Channel;
        bool Stereo;
    };
    // Wizard mode is switched on because it adds work and log lines to a real switch; here even
    // that must not show.
    SetWizardMode(1);
    const TCase cases[] = {{"pair to stereo", &ChannelAt(Base(Channels, false) + 3), true},
                           {"single to mono", &Mic1, false}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.What);
        Carry(2, {SignalOf(*test.Channel, 0)});
        Log.Clear();
        const TIDs formats = Formats(Channels);
        // Starts as true, so the false expected below can only come from the call.
        bool switched = true;
        EXPECT_TRUE(Recorded([&] {
                        switched = Audio().SetChannelStereo(test.Channel, test.Stereo);
                    }).empty());
        EXPECT_FALSE(switched);
        EXPECT_TRUE(Log.Lines().empty());
        EXPECT_EQ(Formats(Channels), formats);
        // The lists are where a needless switch would show, because a real one takes the signal
        // out of them.
        EXPECT_EQ(ListsCarrying(SignalOf(*test.Channel, 0)), (TIDs{0, 1}));
    }
}

TEST_F(ChannelStereoIntegrationTest, ADeletedChannelLeavesEveryListThatCarriesIt)
{
    const std::uint32_t signal = SignalOf(Mic2, 0);
    const std::uint32_t other = SignalOf(Mic1, 0);
    // One signal goes into all three lists and the one to be deleted into the first and third, so
    // the second list shows that lists without the signal are left alone.
    Carry(3, {other});
    Audio().AddAudioIDToSelectorSourceList(Id(signal), 0);
    Audio().AddAudioIDToSelectorSourceList(Id(signal), 2);
    Log.Clear();
    const std::int32_t position = Channels.GetChannels()->AsVector()->GetIndexOf(&Mic2);
    // DeleteChannel takes a position in the unit's vector, not a channel number. A negative index
    // means not found and must be stopped before the cast turns it into a huge unsigned value.
    ASSERT_GE(position, 0);

    EXPECT_EQ(Count(Recorded([&] { Channels.DeleteChannel(static_cast<std::uint32_t>(position)); }),
                    "Delete channel"),
              1u);
    // One line for each list that carried the signal: RS 1 and RS 3, none for RS 2. All come from
    // FromAll, as the unit is asked directly.
    EXPECT_EQ(RemovalLines(),
              (TLines{Removal(FromAll, signal, "RS 1"), Removal(FromAll, signal, "RS 3")}));
    EXPECT_TRUE(ListsCarrying(signal).empty());
    EXPECT_EQ(ListsCarrying(other), (TIDs{0, 1, 2}));
    EXPECT_EQ(ChannelIDs(Channels), (TIDs{0, 2, 3, Out | 0, Out | 2}));
}

TEST_F(ChannelStereoIntegrationTest, ALinkedChannelSwitchesOnce)
{
    struct TCase
    {
        const char* What;
        std::function<bool(IQVChannel*, bool)> Switch;
    };
    // Both entry points have to give the same result. Each case splits the pair and joins it
    // again, so the second starts from the same channels as the first.
    const TCase cases[] = {
        {"through the device links",
         [this](IQVChannel* channel, bool stereo) {
             return Pair.GetDeviceLinks()->SetChannelStereo(channel, stereo);
         }},
        {"through the audio system",
         [this](IQVChannel* channel, bool stereo) {
             return Audio().SetChannelStereo(channel, stereo);
         }},
    };
    (void)LinkFrom(SignalOf(Pair, 0));
    ASSERT_TRUE(Pair.GetDeviceLinks()->IsChannelLinked(&Pair));
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.What);
        bool switched = false;
        const TLines split = Recorded([&] { switched = test.Switch(&Pair, false); });
        ASSERT_TRUE(switched);
        // Exactly one insert is the point here: if the links and the audio system each carried out
        // the switch, there would be two records.
        EXPECT_EQ(Count(split, "Insert right channel (mono)"), 1u);
        // The fifth entry, output 0, goes from one 1 to two 0s, so six channels become seven.
        EXPECT_EQ(Formats(Channels), (TIDs{0, 0, 0, 1, 0, 0, 0}));
        const TLines joined = Recorded([&] { switched = test.Switch(&Pair, true); });
        ASSERT_TRUE(switched);
        // Joining works by deleting the right channel, again once, and the unit is back at its six
        // formats with the link still in place.
        EXPECT_EQ(Count(joined, "Delete channel"), 1u);
        EXPECT_EQ(Formats(Channels), (TIDs{0, 0, 0, 1, 1, 0}));
        EXPECT_TRUE(Pair.GetDeviceLinks()->IsChannelLinked(&Pair));
    }
}

}  // namespace

namespace {

// A renamed channel renames the selector sources of its signal: on a wizard-made device every
// one, otherwise those that carried its old name or none; sources of other signals stay.
TEST_F(ChannelStereoIntegrationTest, SelectorSourcesFollowARenamedChannelByWizardMode)
{
    const std::uint32_t signal = SignalOf(Mic1, 0);
    const std::uint32_t other = SignalOf(Mic2, 0);
    Carry(3, {signal, other});
    struct TCase
    {
        unsigned char WizMode;
        std::vector<Platform::UString> After;
    };
    // The lists start with "Mic 1", "Host" and an empty label. In mode 0 the first matches the old
    // name and the third has none, so both become "Guest" while "Host" stays; in mode 1 "Host" is
    // replaced as well.
    const TCase cases[] = {
        {0, {u"Guest", u"Host", u"Guest"}},
        {1, {u"Guest", u"Guest", u"Guest"}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.WizMode));
        SetWizardMode(test.WizMode);
        (void)Mic1.GetLabelValue()->SetText(u"Mic 1");
        // All labels are set again in each round, because the rename of the round before has
        // changed them. The old name must stand in the channel and in list 0 for the match to be
        // tested.
        SetSourceLabel(0, signal, u"Mic 1");
        SetSourceLabel(1, signal, u"Host");
        SetSourceLabel(2, signal, u"");
        // The other signal's sources get the same old name on purpose: a rename that went by label
        // alone would change them too.
        for (std::uint32_t position = 0; position < 3; ++position)
            SetSourceLabel(position, other, u"Mic 1");

        ASSERT_TRUE(Mic1.ChangeLabel(u"Guest", false));
        const std::vector<Platform::UString> after = {
            SourceLabel(0, signal), SourceLabel(1, signal), SourceLabel(2, signal)};
        EXPECT_EQ(after, test.After);
        for (std::uint32_t position = 0; position < 3; ++position)
            EXPECT_EQ(SourceLabel(position, other), u"Mic 1");
    }
}

}  // namespace
