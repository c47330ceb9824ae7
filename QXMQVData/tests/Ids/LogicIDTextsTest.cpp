/*
 * Checks the texts shown for logic ids, first the name tables and then the display text built from
 * a value. A row's source returns a value, in most cases after registering a range for it in the
 * fixture; Candidate makes an id of it, and GetDisplayText resolves kind and owner and can put
 * device and mixer in front. Ranges stay for the rest of a test, so different owners are
 * registered at different addresses.
 */
#include "LogicIDFixture.h"

#include <QXMQVData/Ids/LogicIDNames.h>

#include <gtest/gtest.h>

#include <functional>

namespace LogicIDTesting {
namespace {

using Platform::UString;

TEST(LogicIDNamesTest, TablesHoldTheirEntriesInOrder)
{
    EXPECT_EQ(Qvd_ns::LogicSourceTypeName(0), u"Unassigned");
    EXPECT_EQ(Qvd_ns::LogicSourceTypeName(26), u"SL ");
    EXPECT_EQ(Qvd_ns::LogicSourceTypeName(30), u"(unknown)");
    // Index 30 is the last entry; anything beyond it gives an empty text instead of reading past
    // the table.
    EXPECT_TRUE(Qvd_ns::LogicSourceTypeName(31).empty());
    EXPECT_TRUE(Qvd_ns::LogicSourceTypeName(200).empty());
    EXPECT_EQ(Qvd_ns::FlankName(3), u"Falling");
    EXPECT_TRUE(Qvd_ns::FlankName(4).empty());

    const auto system = Qvd_ns::SystemFunctions();
    ASSERT_EQ(system.size(), 28u);
    // The table is not sorted by offset: index 19 holds offset 20 and index 20 holds 19. A name
    // must be looked up by Offset, never by index.
    EXPECT_EQ(system[19].Offset, 20u);
    EXPECT_EQ(system[20].Offset, 19u);
    EXPECT_EQ(UString(system[20].Name), u"44.1 kHz");
    const auto mixer = Qvd_ns::MixerFunctions();
    ASSERT_EQ(mixer.size(), 18u);
    // The offsets have gaps, as the second entry is already offset 4.
    EXPECT_EQ(mixer[1].Offset, 4u);
    EXPECT_EQ(UString(mixer[17].Name), u"Save Mixer Snapshot");
}

// One row: the source the fixture provides, the display options and the text.
struct TLogicTextCase
{
    const char* name;
    std::function<std::uint32_t(LogicIDTest&)> source;
    bool withDevice;
    bool withMixer;
    const char16_t* expected;
};

class LogicIDTextTest : public LogicIDTest
{
protected:
    void Run(std::initializer_list<TLogicTextCase> cases)
    {
        for (const TLogicTextCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::unique_ptr<TLogicID> id = Candidate(c.source(*this));
            // The id is made anew for each row, after its source has registered the range that the
            // text depends on.
            EXPECT_EQ(id->GetDisplayText(c.withDevice, c.withMixer), c.expected);
        }
    }
};

std::function<std::uint32_t(LogicIDTest&)> Value(std::uint32_t value)
{
    return [value](LogicIDTest&) { return value; };
}

TEST_F(LogicIDTextTest, ChannelFaderSystemAndMixerFunctions)
{
    const auto pfl = [](LogicIDTest& t) { return t.DeviceSource(0x600, 5, &t.Channel); };
    const auto fader = [](LogicIDTest& t) { return t.DeviceSource(0x610, 7, &t.Layer); };
    // Index 2 counts from zero and belongs to combined logic 3 at offset 12. Number 2 at offset 11
    // has no label and falls back to "CBL 2".
    Mixer.AddCombinedLogic(2, u"Talk");
    // A value with device and flank but no address still reads "(not assigned)". An unknown
    // function keeps its leading blank, also behind the device name.
    Run({
        {"not assigned", Value(0), true, true, u"(not assigned)"},
        {"no address", Value(0x03C00000), false, false, u"(not assigned)"},
        {"channel function", pfl, false, false, u"PFL (Ch) Ch 3"},
        {"with the mixer", pfl, false, true, u"Mix1.PFL (Ch) Ch 3"},
        {"with the device", pfl, true, false, u"Dev3.PFL (Ch) Ch 3"},
        {"fader function", fader, false, false, u"PFL (Fader) Fader 1 B"},
        {"system function 19", [](LogicIDTest& t) { return t.SysFct(19); }, false, false,
         u"44.1 kHz"},
        {"system function 20", [](LogicIDTest& t) { return t.SysFct(20); }, false, false,
         u"48 kHz"},
        {"system function 28", [](LogicIDTest& t) { return t.SysFct(28); }, false, false,
         u" (unknown)"},
        {"system function 28 with the device", [](LogicIDTest& t) { return t.SysFct(28); }, true,
         false, u"Dev3. (unknown)"},
        {"mixer function", [](LogicIDTest& t) { return t.MxFct(4); }, false, false, u"PFL2 On"},
        {"combined logic 2 without label", [](LogicIDTest& t) { return t.MxFct(11); }, false, false,
         u"CBL 2"},
        {"combined logic 3 with its label", [](LogicIDTest& t) { return t.MxFct(12); }, false, true,
         u"Mix1.Talk"},
        {"mixer function beyond the table", [](LogicIDTest& t) { return t.MxFct(40); }, false,
         false, u" (unknown)"},
    });
}

TEST_F(LogicIDTextTest, ChannelWithLabelAndTwoMixers)
{
    Channel.Label = u"Mic 1";
    TMixer second(&Device, 1, 0x240);
    // With two mixers on the device the mixer's name appears although the row does not ask for it,
    // since the channel alone would be ambiguous.
    Device.AddMixer(second);
    Run({{"label, second mixer of the device",
          [](LogicIDTest& t) { return t.DeviceSource(0x600, 3, &t.Channel); }, false, false,
          u"Mix1.FS (Ch) Ch 3: Mic 1"}});
}

TEST_F(LogicIDTextTest, GlobalLogicsAndChannelOff)
{
    const auto gl = [](std::uint16_t address, bool logic) {
        // The cast gives both branches of the conditional one common pointer type.
        return [address, logic](LogicIDTest& t) {
            (void)t.AddRange(t.Project, address, 24,
                             logic ? static_cast<Qvd_ns::IQVObject*>(&t.GlobalLogic) : &t.Place);
            return std::uint32_t{address};
        };
    };
    // With a global logic as owner the text takes number and label from it; otherwise the address
    // serves as the number, 0x11 = 17. No device name is added, as the device byte is 0.
    Run({
        {"global logic", gl(0x10, true), false, false, u"GL 20: Alarm"},
        {"no global logic", gl(0x11, false), true, false, u"GL 17"},
        {"channel off", [](LogicIDTest& t) { return t.DeviceSource(0x500, 25, &t.Channel); }, true,
         false, u"Dev3.Channel OFF"},
    });
}

TEST_F(LogicIDTextTest, KeysInputsTalkbackAndSubscribers)
{
    PanelKey.Label = u"Mic";
    // A control has no key text of its own, so the range owned by it shows the key set here.
    Control.Shown = &ControlKey;
    TInput input(&Device, 40);
    input.PortLabel = u"Door";
    TInput state(&Device, 41);
    TTalkbackMember member(&Device, 2);
    TResource resource(&Project, 43);
    TSubscriber subscriber(resource);
    TLevelDetect detector(&Device, 44);
    TKey loose(&Device, 45, nullptr);
    // The kind decides what the owner is asked for. The same input gives "GPI 1.4: Door" as kind 2
    // but " (unknown)" as kind 27. A missing carrier, a missing owner and an unnamed kind end in
    // that text as well.
    Run({
        {"key with label", [](LogicIDTest& t) { return t.DeviceSource(0x700, 1, &t.PanelKey); },
         false, false, u"Panel Key 5: Mic"},
        {"TFT control's key", [](LogicIDTest& t) { return t.DeviceSource(0x701, 1, &t.Control); },
         false, false, u"TFT Key 5"},
        {"key without carrier", [&](LogicIDTest& t) { return t.DeviceSource(0x702, 1, &loose); },
         false, false, u" (unknown)"},
        {"GPI", [&](LogicIDTest& t) { return t.DeviceSource(0x710, 2, &input); }, false, false,
         u"GPI 1.4: Door"},
        {"state", [&](LogicIDTest& t) { return t.DeviceSource(0x711, 29, &state); }, false, false,
         u"Unit 1 GPI 4"},
        {"second GPI kind", [&](LogicIDTest& t) { return t.DeviceSource(0x712, 27, &input); },
         false, false, u" (unknown)"},
        {"talkback source", [&](LogicIDTest& t) { return t.DeviceSource(0x720, 20, &member); },
         false, false, u"TB Src 2: Studio"},
        {"subscriber", [&](LogicIDTest& t) { return t.DeviceSource(0x730, 22, &subscriber); },
         false, false, u"GR Sub Studio A.Light"},
        {"own text", [&](LogicIDTest& t) { return t.DeviceSource(0x740, 12, &detector); }, false,
         false, u"Level 0"},
        {"own text missing", [&](LogicIDTest& t) { return t.DeviceSource(0x741, 12, &t.Place); },
         false, false, u" (unknown)"},
        {"a kind without name", [&](LogicIDTest& t) { return t.DeviceSource(0x750, 77, &t.Place); },
         false, false, u" (unknown)"},
        {"a range without owner", [&](LogicIDTest& t) { return t.DeviceSource(0x760, 5, nullptr); },
         false, false, u" (unknown)"},
    });
}

TEST_F(LogicIDTextTest, TheTextOfTheEditObjectIsTheShortDisplayText)
{
    Place.Source.ReInit(SysFct(19));
    // The label is the display text without device and mixer in front.
    EXPECT_EQ(Place.Source.GetLabel(), u"44.1 kHz");
    // The text is derived from the value, so it cannot be set; the call is refused and the value
    // stays.
    EXPECT_FALSE(Place.Source.SetLabel(u"other"));
    EXPECT_EQ(Place.Source.GetValue(), 0x03000113u);
}

}  // namespace
}  // namespace LogicIDTesting
