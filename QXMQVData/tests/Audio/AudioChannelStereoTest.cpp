/*
 * Checks what happens to fader channels, selector source lists and the wizard's assignment when an
 * input channel is switched between mono and stereo. The tests feed fader channels from the inputs
 * of a recording unit, ask the audio system for the switch and compare the state afterwards. The
 * unit's answer, a channel to hand back and a nested request are set on it before the switch.
 * Setting WizMode to 1 turns the device into a wizard device, which gives up fader channels and
 * logs a reassignment.
 */
#include "AudioOperationsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestChannel;
using TIDs = std::vector<std::uint32_t>;
using TLines = std::vector<std::string>;

/// A unit that records each switch it is asked for and answers as the test sets: it may
/// hand back another channel and may ask the audio system to switch again meanwhile.
class TSwitchingUnit : public Testing::TTestUnit
{
public:
    using TTestUnit::TTestUnit;

    bool SetChannelStereo(IQVChannel*& channel, bool stereo) override
    {
        // The call is recorded before anything else, so a nested request that got through to the
        // unit would be counted too.
        Calls.emplace_back(channel, stereo);
        // If the audio system passed this request on, it would arrive here again and recurse
        // without end; the test relies on its being refused.
        if (Reenter)
            Reentered = Reenter->SetChannelStereo(channel, stereo);
        // The channel is a reference to the caller's pointer, so this assignment changes which
        // channel the caller goes on with.
        if (HandBack)
            channel = HandBack;
        return Answer;
    }

    std::vector<std::pair<IQVChannel*, bool>> Calls;
    bool Answer = true;
    IQVChannel* HandBack = nullptr;
    IAudio* Reenter = nullptr;
    // Empty means that no nested request was made, which differs from one that was answered with
    // false.
    std::optional<bool> Reentered;
};

class AudioChannelStereoTest : public Testing::AudioOperationsFixture
{
protected:
    /// A switching unit with the mono inputs A at 0x10, B at 0x11 and C at 0x12 and the
    /// stereo input S at 0x20; the selector source lists 0, 1 and 2 each carry every signal.
    AudioChannelStereoTest()
        : Unit(NewSwitchingUnit())
        , A(Unit.AddChannel(0x10, false, 1))
        , B(Unit.AddChannel(0x11, false, 1))
        , C(Unit.AddChannel(0x12, false, 1))
        , S(Unit.AddChannel(0x20, false, 1, true))
    {
        // Each list is appended before signals are added, because the signals are addressed to it
        // by its position.
        for (std::uint32_t position = 0; position < 3; ++position) {
            (void)Append(*ListingAudio.GetSelSourceLists());
            for (TTestChannel* channel : {&A, &B, &C, &S})
                ListingAudio.AddAudioIDToSelectorSourceList(*channel->GetFirstAudioID(), position);
        }
    }

    TSwitchingUnit& NewSwitchingUnit()
    {
        Bo_ns::TBOBaseVector& units = Listing.GetIOUnits();
        auto* unit = new TSwitchingUnit(&units);
        (void)units.InsertElem(Bo_ns::END, unit, false);
        (void)unit->SetID(1, 0);
        return *unit;
    }
    void SetWizardMode(unsigned char mode)
    {
        (void)Listing.SetPropValue(u"WizMode", mode);
        // The mode is read back so that a value the device did not take is reported here.
        ASSERT_EQ(Listing.GetPropValue<unsigned char>(u"WizMode", false), mode);
    }
    /// A fader channel fed by the channel's first signal.
    TFaderCh& FedBy(TTestChannel& channel)
    {
        TFaderCh& faderCh = NewFaderCh(ListingAudio);
        if (!SetSource(faderCh, SignalOf(channel)))
            throw std::runtime_error("the fader channel took no source");
        return faderCh;
    }
    static unsigned char StereoOf(TFaderCh& faderCh)
    {
        return faderCh.GetPropValue<unsigned char>(u"Stereo", false);
    }
    /// The first signals of the sources of the selector source list at the position.
    TIDs Carried(std::uint32_t position)
    {
        auto* list = dynamic_cast<TSelSourceList*>(
            ListingAudio.GetSelSourceLists()->AsVector()->GetByIndex(position));
        if (!list)
            throw std::runtime_error("no selector source list");
        // Only the left signal of each source is collected, so the stereo input S appears once, by
        // its first signal.
        TIDs signals;
        Bo_ns::TBOBaseVector& sources = *list->GetSources()->AsVector();
        for (std::uint32_t index = 0; index < sources.Size(); ++index)
            signals.push_back(
                dynamic_cast<TSelSource&>(*sources.GetByIndex(index)).GetSignal(u"SourceLeft"));
        return signals;
    }
    static std::uint32_t SignalOf(TTestChannel& channel)
    {
        return channel.GetFirstAudioID()->GetValue();
    }
    // The order is that in which the constructor added the signals, and the comparisons depend on
    // it.
    TIDs All() { return {SignalOf(A), SignalOf(B), SignalOf(C), SignalOf(S)}; }
    TLines WizardLines() const { return Log.TailsFrom("Wizard:"); }

    // Unit has to be declared ahead of the channels: members are initialized in declaration order,
    // and the channels are created by the unit.
    TSwitchingUnit& Unit;
    TTestChannel& A;
    TTestChannel& B;
    TTestChannel& C;
    TTestChannel& S;
};

TEST_F(AudioChannelStereoTest, OnAWizardDeviceTheSecondSignalsFaderChannelGoesAndTheWizardReassigns)
{
    SetWizardMode(1);
    TFaderCh& first = FedBy(A);
    TFaderCh& second = FedBy(B);
    TFaderCh& unrelated = FedBy(C);
    // The ids are taken before the switch, because it removes the fader channel behind second and
    // that reference must not be used afterwards.
    const std::uint32_t firstID = first.GetID();
    const std::uint32_t unrelatedID = unrelated.GetID();
    ASSERT_NE(second.GetID(), firstID);
    // Clearing the log after the setup leaves only the lines of the switch itself to be compared.
    Log.Clear();

    EXPECT_TRUE(ListingAudio.SetChannelStereo(&A, true));

    ASSERT_EQ(Unit.Calls.size(), 1u);
    EXPECT_EQ(Unit.Calls[0].first, static_cast<IQVChannel*>(&A));
    EXPECT_TRUE(Unit.Calls[0].second);
    // As a stereo channel A at 0x10 also takes the signal at 0x11, which is B's. The fader channel
    // fed by B therefore goes, while the one fed by C at 0x12 stays.
    EXPECT_EQ(IDsOf(*ListingAudio.GetFaderChs()), (TIDs{firstID, unrelatedID}));
    EXPECT_EQ(StereoOf(first), 1u);
    EXPECT_EQ(StereoOf(unrelated), 0u);
    EXPECT_EQ(WizardLines(),
              (TLines{"Wizard: Update Channelassignment.", "Wizard: Assigned 0 channels."}));
    // The signal that leaves the lists is A's own; B's remains, although its fader channel is
    // gone.
    const TIDs without = {SignalOf(B), SignalOf(C), SignalOf(S)};
    EXPECT_EQ(Carried(0), without);
    EXPECT_EQ(Carried(1), without);
    EXPECT_EQ(Carried(2), All()) << "only the lists at the positions 0 and 1 lose the signal";
}

TEST_F(AudioChannelStereoTest, WithoutTheWizardTheSecondSignalsFaderChannelStays)
{
    TFaderCh& first = FedBy(A);
    (void)FedBy(B);
    Log.Clear();
    EXPECT_TRUE(ListingAudio.SetChannelStereo(&A, true));
    EXPECT_EQ(ListingAudio.GetFaderChs()->AsVector()->Size(), 2u);
    // The fader channel takes on the new format with or without the wizard; only the removal and
    // the reassignment depend on it.
    EXPECT_EQ(StereoOf(first), 1u);
    EXPECT_TRUE(WizardLines().empty());
}

TEST_F(AudioChannelStereoTest, TheFormatTheChannelHasChangesNothing)
{
    SetWizardMode(1);
    TFaderCh& ofStereo = FedBy(S);
    (void)FedBy(A);
    (void)FedBy(B);
    const TIDs faderChs = IDsOf(*ListingAudio.GetFaderChs());
    const unsigned char stereo = StereoOf(ofStereo);
    Log.Clear();

    // It starts as true, so the false expected below must come from the call.
    bool switched = true;
    EXPECT_TRUE(Recorded([&] { switched = ListingAudio.SetChannelStereo(&S, true); }).empty());
    EXPECT_FALSE(switched);
    // S is already stereo and A already mono, and a null channel is refused likewise. All three
    // requests answer false without reaching the unit.
    EXPECT_FALSE(ListingAudio.SetChannelStereo(&A, false));
    EXPECT_FALSE(ListingAudio.SetChannelStereo(nullptr, true));

    EXPECT_TRUE(Unit.Calls.empty());
    EXPECT_EQ(IDsOf(*ListingAudio.GetFaderChs()), faderChs);
    EXPECT_EQ(StereoOf(ofStereo), stereo);
    for (std::uint32_t position = 0; position < 3; ++position)
        EXPECT_EQ(Carried(position), All()) << position;
    EXPECT_TRUE(WizardLines().empty());
    // The log would show a removal even if the signal had been put back afterwards, which the
    // comparison of the lists would miss.
    EXPECT_TRUE(Log.TailsFrom("TAudio::RemoveAudioID").empty());
}

TEST_F(AudioChannelStereoTest, ToMonoTheFaderChannelsOfTheFirstSignalTurnMono)
{
    SetWizardMode(1);
    TFaderCh& ofStereo = FedBy(S);
    TFaderCh& ofMono = FedBy(A);
    ASSERT_EQ(StereoOf(ofStereo), 1u) << "a stereo source makes a stereo fader channel";
    Log.Clear();

    EXPECT_TRUE(ListingAudio.SetChannelStereo(&S, false));
    EXPECT_EQ(ListingAudio.GetFaderChs()->AsVector()->Size(), 2u)
        << "only a switch to stereo gives a fader channel up";
    // Only this fader channel carries the signal of S, so it goes from 1 to 0; the one fed by A
    // was mono throughout.
    EXPECT_EQ(StereoOf(ofStereo), 0u);
    EXPECT_EQ(StereoOf(ofMono), 0u);
    EXPECT_EQ(WizardLines().size(), 2u);
    EXPECT_EQ(Carried(0), (TIDs{SignalOf(A), SignalOf(B), SignalOf(C)}));
}

TEST_F(AudioChannelStereoTest, ARefusedSwitchLeavesTheFaderChannels)
{
    SetWizardMode(1);
    Unit.Answer = false;
    TFaderCh& first = FedBy(A);
    (void)FedBy(B);
    Log.Clear();

    EXPECT_FALSE(ListingAudio.SetChannelStereo(&A, true));
    // One recorded call shows that the refusal came from the unit and not from a check ahead of
    // it.
    EXPECT_EQ(Unit.Calls.size(), 1u);
    EXPECT_EQ(ListingAudio.GetFaderChs()->AsVector()->Size(), 2u);
    EXPECT_EQ(StereoOf(first), 0u);
    EXPECT_TRUE(WizardLines().empty());
    EXPECT_EQ(Carried(0), (TIDs{SignalOf(B), SignalOf(C), SignalOf(S)}))
        << "the lists lose the signal before the unit is asked";
}

TEST_F(AudioChannelStereoTest, TheChannelTheUnitHandsBackIsTheOneThatCounts)
{
    SetWizardMode(1);
    // D at 0x13 directly follows C at 0x12, so it supplies the second signal once C is the channel
    // that turns stereo.
    TTestChannel& D = Unit.AddChannel(0x13, false, 1);
    Unit.HandBack = &C;
    TFaderCh& ofA = FedBy(A);
    TFaderCh& ofB = FedBy(B);
    TFaderCh& ofC = FedBy(C);
    (void)FedBy(D);
    // The fader channel fed by D is left out, since it is the one expected to go. B's would go if
    // A still counted.
    const TIDs kept = {ofA.GetID(), ofB.GetID(), ofC.GetID()};

    EXPECT_TRUE(ListingAudio.SetChannelStereo(&A, true));
    // The handed-back channel's second signal is D's.
    EXPECT_EQ(IDsOf(*ListingAudio.GetFaderChs()), kept);
    // The request named A, yet only the fader channel of the handed-back C turns stereo.
    EXPECT_EQ(StereoOf(ofC), 1u);
    EXPECT_EQ(StereoOf(ofA), 0u);
    EXPECT_EQ(StereoOf(ofB), 0u);
}

TEST_F(AudioChannelStereoTest, AUnitThatAsksAgainMeanwhileIsRefused)
{
    Unit.Reenter = &ListingAudio;
    EXPECT_TRUE(ListingAudio.SetChannelStereo(&A, true));
    ASSERT_TRUE(Unit.Reentered.has_value());
    EXPECT_FALSE(*Unit.Reentered);
    EXPECT_EQ(Unit.Calls.size(), 1u) << "the unit is asked once";
    // One line each for the lists at positions 0 and 1; a nested request that was carried out
    // would add more.
    EXPECT_EQ(Log.TailsFrom("TAudio::RemoveAudioID").size(), 2u)
        << "the signal leaves each of the two lists once";

    Unit.Reenter = nullptr;
    // The test unit never changes the channel's own format, so A still counts as mono and the same
    // request is valid again. It would fail if the refusal of nested requests outlasted the first
    // switch.
    EXPECT_TRUE(ListingAudio.SetChannelStereo(&A, true)) << "the switch is over";
}

}  // namespace
