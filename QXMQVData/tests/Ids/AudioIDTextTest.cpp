/*
 * Checks the texts that an audio ID gives for display, for a pair of channels, for its unit and
 * for its owner, using the ranges and names of the shared fixture. The display tests fill a table
 * of TTextCase rows and hand it to Check, which builds an ID from each raw value and compares the
 * whole text. The other tests call further methods of the ID directly. Where a test needs more
 * than the fixture offers, such as another range, device or mixer, it adds this before building
 * the IDs that depend on it.
 */
#include "AudioIDFixture.h"

#include <Platform/Text/Encoding.h>

#include <gtest/gtest.h>

namespace {

using namespace AudioIDTesting;
using Platform::UString;

// The four flags stand in the order in which Check passes them to GetDisplayText, so a row reads
// like the call it tests.
struct TTextCase
{
    const char* What;
    std::uint32_t Value;
    bool Short;
    bool SubChannel;
    bool WithDevice;
    bool WithMixer;
    const char16_t* Expected;
};

class AudioIDTextTest : public AudioIDTest
{
protected:
    void Check(const TTextCase* begin, const TTextCase* end)
    {
        for (const TTextCase* c = begin; c != end; ++c) {
            // The comparison does not stop the loop, so one run can report several wrong rows.
            // They would all fail at the same source line; the trace tells them apart.
            SCOPED_TRACE(c->What);
            const auto id = MakeID(c->Value);
            EXPECT_EQ(id->GetDisplayText(c->Short, c->SubChannel, c->WithDevice, c->WithMixer),
                      c->Expected);
        }
    }
};

TEST_F(AudioIDTextTest, DisplayTextsByKindOfProvidingObject)
{
    // Puts a device behind top byte 6, so that 0x06000010 and 0x05000010 reach (unknown) in
    // different ways: the first names a device that exists, the second names none.
    Testing::TTestDevice other{6, 6};
    Project.Devices[6] = &other;
    // The row for 0x36C needs stereo bits at an address inside a range of 16 channels. It lies at
    // offset 12 and must read Multi, with no side added.
    AddRange(&Base, 0x360, false, 3, 16, 63);
    // An address can lie in a range and still read (unknown): 0x600 finds this range but its kind
    // has no text, while 0x7000 finds no range.
    AddRange(&Selector, 0x600, false, 0, 1, 40);

    // Numbers in the MIDI, VCA and Master texts count from one, so the low byte 2 of 0x7C02 gives
    // VCA 3. The last argument of ID is the channel format: with 1 the second channel ends in R,
    // with 2 the channel at offset 3 ends in LFE. An input without a label shows its provider and
    // hardware name even in the short form.
    const TTextCase cases[] = {
        {"empty", 0, true, true, true, true, u"- not assigned -"},
        {"another maker's device", 0x06000010, false, false, false, false, u"(unknown)"},
        {"device byte without device", 0x05000010, false, false, false, false, u"(unknown)"},
        {"first MIDI", ID(0x7F00), false, false, false, false, u"MIDI 1"},
        {"third VCA", ID(0x7C02), false, false, false, false, u"VCA 3"},
        {"master PGM", ID(0x7E04), false, false, false, false, u"Master PGM 5"},
        {"master AUX", ID(0x7D00), false, false, false, false, u"Master AUX 1"},
        {"bus, one mixer, mixer flag", ID(BusRange, true), false, false, false, true,
         u"Main.BUS 0 Pgm"},
        {"bus, one mixer", ID(BusRange, true), false, false, false, false, u"BUS 0 Pgm"},
        {"pre-fader, one mixer, mixer flag", ID(PreFaderRange), false, false, false, true,
         u"Main.PreFader 2 B"},
        {"pre-fader, one mixer", ID(PreFaderRange), false, false, false, false, u"PreFader 2 B"},
        {"unit with sub-channel", ID(UnitRange + 2), false, true, false, false,
         u"IO-Card long IN 2"},
        {"unit", ID(UnitRange + 2), true, false, false, false, u"IO-Card long IN"},
        {"labelled input, short", ID(MicRange), true, false, false, false, u"Mic"},
        {"labelled input, long", ID(MicRange), false, false, false, false, u"IN MADI : Mic"},
        {"unlabelled input, short", ID(LineRange), true, false, false, false, u"IN MADI : HW2"},
        {"labelled output, long", ID(SpeakerRange, true), false, false, false, false,
         u"OUT MADI : Spk"},
        {"IOType 13 shows its hardware label", ID(MadiRange), false, false, false, false,
         u"IN MADI.M7 : M7"},
        {"IOType 37 without label", ID(DanteRange), false, true, true, false,
         u"Desk.D1@Rack.Stage.QRST"},
        {"5.1 at sub-channel 3", ID(SurroundRange + 3, false, 2), true, true, false, false,
         u"Surr LFE"},
        {"5.1 at sub-channel 3, long", ID(SurroundRange + 3, false, 2), false, true, false, false,
         u"IN MADI L : Surr LFE"},
        {"stereo right", ID(StereoRange + 1, false, 1), true, true, false, false, u"St R"},
        {"mono", ID(MicRange), true, true, false, false, u"Mic"},
        {"format-3 value", ID(BaseRange + 1, false, 3), true, true, false, false, u"Multi"},
        {"stereo bits in a range of 16", ID(0x36C, false, 1), true, true, false, false, u"Multi"},
        {"stereo bits in a range of 8", ID(BaseRange + 7, false, 1), true, true, false, false,
         u"Multi Rc"},
        {"device prefix", ID(MicRange), true, false, true, false, u"Desk.Mic"},
        {"output function", ID(OutputFctRange, true), false, false, false, false, u"OF 1 Out1"},
        {"kind outside the tables", ID(0x600), false, false, false, false, u"(unknown)"},
        {"address in no range", ID(0x7000), false, false, false, false, u"(unknown)"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AudioIDTextTest, MixerLabelOnADeviceWithTwoMixers)
{
    // The bus and pre-fader IDs are those of the test above. The second mixer takes "Main." away
    // from the flagged bus and adds it to the unflagged pre-fader signal.
    TMixer second{&Device, 2, u"Aux"};
    Device.AddMixer(Mixer);
    Device.AddMixer(second);
    // Without the flag only the pre-fader signal names its mixer; with it, still not the bus.
    const TTextCase cases[] = {
        {"bus, mixer flag", ID(BusRange, true), false, false, false, true, u"BUS 0 Pgm"},
        {"bus", ID(BusRange, true), false, false, false, false, u"BUS 0 Pgm"},
        {"pre-fader, mixer flag", ID(PreFaderRange), false, false, false, true,
         u"Main.PreFader 2 B"},
        {"pre-fader", ID(PreFaderRange), false, false, false, false, u"Main.PreFader 2 B"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AudioIDTextTest, PairTexts)
{
    struct TCase
    {
        const char* What;
        std::uint32_t Value;
        bool WithDevice;
        const char16_t* Expected;
        // Last and with a default, so that rows may leave it out; the two long 5.1 rows set it to
        // false.
        bool Short = true;
    };
    // Two halves are joined with " + ", and a half that cannot be named reads (unknown) without
    // spoiling the other. A stereo range and fixed processing give one text instead. "Desk."
    // stands once, before the whole text, and is not repeated for the second half.
    const TCase cases[] = {
        {"stereo range", ID(StereoRange, false, 1), false, u"St (Stereo)"},
        {"stereo range, device once", ID(StereoRange, false, 1), true, u"Desk.St (Stereo)"},
        {"output function with sibling", ID(OutputFctRange, true), false, u"OF 1 Out1 + OF 2 Out2"},
        {"output function pair, device once", ID(OutputFctRange, true), true,
         u"Desk.OF 1 Out1 + OF 2 Out2"},
        {"output function without sibling", ID(OutputFctRange + 2, true), false,
         u"OF 3 Out3 + (unknown)"},
        {"channel outside a vector", ID(MicRange), false, u"Mic + (unknown)"},
        {"fixed processing", ID(FixedProcRange, true), false, u"EQ short"},
        {"fixed processing names its element with the device flag", ID(FixedProcRange, true), true,
         u"Desk.EQ short with device"},
        // The device flag goes to both halves as their sub-channel flag.
        {"5.1 channel, long", ID(SurroundRange, false, 2), false, u"IN MADI : Surr + (unknown)",
         false},
        {"5.1 channel, long, device once", ID(SurroundRange, false, 2), true,
         u"Desk.IN MADI L : Surr L + (unknown)", false},
        {"mono bus: its two sub-channels", ID(BusRange, true), false, u"BUS 0 Pgm + BUS 0 Pgm"},
        {"empty", 0, true, u"- not assigned -"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(MakeID(c.Value)->GetPairText(c.Short, c.WithDevice, false), c.Expected);
    }
}

TEST_F(AudioIDTextTest, PairOnAnotherDeviceTakesTheNextAddress)
{
    Testing::TTestDevice other{6, 6};
    Project.Devices[6] = &other;
    TTestAudioRange range{&Speaker, TTestAudioRange::Addr(6, 0x10, true, 0),
                          TTestAudioRange::Info(1, Qvd_ns::AudioKindOutputFct)};
    (void)other.Ranges.Append(&range);
    // Device 6 in the top byte, the output bit 0x8000 and address 0x10, which is where the range
    // above was entered.
    const auto id = MakeID(0x06008010);
    // Starts at 0, so the value checked below can only come from GetPairPartner. The method fills
    // in the next address, 0x10 + 1, although it returns false; a false result does not mean that
    // the partner was left alone.
    TAudioID partner(&Project, 0u);
    EXPECT_FALSE(id->GetPairPartner(&partner));
    EXPECT_EQ(partner.GetValue(), 0x06008011u);
}

TEST_F(AudioIDTextTest, UnitNameOwnerTextAndEditText)
{
    // An empty ID gives (none), while an ID that is set but has no unit to name, such as a bus,
    // gives (unknown). The two answers must stay apart.
    EXPECT_EQ(MakeID(MicRange | 0x03000000)->GetUnitName(), u"IO-Card");
    EXPECT_EQ(MakeID(0)->GetUnitName(), u"(none)");
    EXPECT_EQ(MakeID(ID(BusRange, true))->GetUnitName(), u"(unknown)");
    Unit.SetLabelText(u"Stage Rack");
    EXPECT_EQ(MakeID(MicRange | 0x03000000)->GetProviderUnitText(), u"Stage Rack");
    EXPECT_EQ(MakeID(0)->GetProviderUnitText(), u"(none)");
    EXPECT_EQ(MakeID(ID(BusRange, true))->GetProviderUnitText(), u"(unknown)");

    // The owner text is put together from the holder's text "HOLDER 0", its label "Src" and, after
    // a dot, the name "Source" passed to the ID.
    TItem holder{&Device, 4, u"HOLDER"};
    holder.SetLabelText(u"Src");
    TAudioID named(&holder, Project.GetRegisteredValues(2), u"Source");
    EXPECT_EQ(named.GetOwnerText(), u"HOLDER 0 Src.Source");
    TAudioID free(0u, 1);
    EXPECT_EQ(free.GetOwnerText(), u"(unknown)");

    // The label of the second channel is "St" with its side added, and SetLabel must report false
    // for it.
    const auto stereo = MakeID(ID(StereoRange + 1, false, 1));
    EXPECT_EQ(stereo->GetLabel(), u"St R");
    EXPECT_FALSE(stereo->SetLabel(u"Other"));
}

}  // namespace
