/*
 * Covers a single fader channel's defaults, signal ranges, property lists and stored form,
 * including the upgrade of data from older versions. Two kinds of filter are used: Write and Read
 * pass through real bytes, while the tape filter records named entries that a test can inspect or
 * alter before playing them back. Channels are made in Audio and read into Target, so that a
 * result cannot come from the original object. Settings on the device, such as its wizard mode,
 * take effect when a channel is created and therefore have to be made first.
 */
#include "AudioFixture.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Logic/Logic.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class FaderChTest : public AudioFixture
{
protected:
    static TFaderCh& NewChannel(TAudio& audio)
    {
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*audio.GetFaderChs()));
        if (!channel)
            throw std::runtime_error("no fader channel");
        return *channel;
    }

    static TFaderCh& ChannelAt(TAudio& audio, std::uint32_t index)
    {
        // Looks up by position in the collection, not by channel ID, so it also works for channels
        // that a read has just created.
        auto* channel = dynamic_cast<TFaderCh*>(audio.GetFaderChs()->AsVector()->GetByIndex(index));
        if (!channel)
            throw std::runtime_error("no fader channel there");
        return *channel;
    }

    static std::vector<std::u16string> StoredNames(TFaderCh& channel, std::uint16_t flags)
    {
        // The tape keeps the entries in the order the channel writes them, which makes both order
        // and names comparable without decoding bytes.
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        Bo_ns::TBlockFilter* filter = &tape;
        channel.DoIOObject(filter);
        // Properties are stored under their upper-cased names.
        std::vector<std::u16string> names;
        for (const Testing::TTapeEntry& entry : tape.Tape)
            names.push_back(Platform::UpperCase(entry.Name));
        return names;
    }

    static std::uint32_t Number(TFaderCh& channel, const char16_t* name)
    {
        return channel.GetPropValue<std::uint32_t>(name, false);
    }
};

TEST_F(FaderChTest, ANewChannelHasItsDefaultsAndRanges)
{
    TFaderCh& channel = NewChannel(Audio);
    EXPECT_EQ(channel.GetOptions(), 0u);
    EXPECT_EQ(channel.GetOptions2(), TFaderCh::Opt2LF1 | TFaderCh::Opt2LF2);
    EXPECT_EQ(channel.GetAMXOptions(), 0u);
    EXPECT_EQ(channel.GetMixerID(), 255u);
    EXPECT_GE(channel.GetID(), 1u);
    EXPECT_LE(channel.GetID(), 250u);
    // The default label is built from the ID, so a channel with ID 7 is called (CH 7).
    EXPECT_EQ(channel.GetLabel(),
              u"(CH " + Platform::Utf8ToUString(std::to_string(channel.GetID())) + u")");
    EXPECT_EQ(channel.GetTypeText(), u"CH");
    EXPECT_EQ(channel.GetMCSources()->Size(), 0u);

    // With true only the base range is counted, with false the four ranges laid over it.
    EXPECT_EQ(channel.GetLogicProviderCount(true), 1);
    EXPECT_EQ(channel.GetLogicProviderCount(false), 4);
    ILogicProviderID* base = channel.GetLogicProvider(0, true);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetKind(), 3u);
    EXPECT_EQ(base->GetCount(), 4u);
    struct TRange
    {
        std::uint8_t Kind;
        std::uint16_t Offset;
    };
    // Offsets 0 to 3 use up the four addresses of the base range, one for each of the four kinds.
    const TRange ranges[] = {{3, 0}, {5, 1}, {4, 2}, {23, 3}};
    for (std::int32_t index = 0; index < 4; ++index) {
        ILogicProviderID* range = channel.GetLogicProvider(index, false);
        ASSERT_NE(range, nullptr) << index;
        EXPECT_EQ(range->GetKind(), ranges[index].Kind) << index;
        EXPECT_EQ(range->GetOffset(), ranges[index].Offset) << index;
        // Compares the identity of the address objects and not their values: the four ranges share
        // the base's address, so renumbering the base moves them along.
        EXPECT_EQ(&range->GetAddrRef(), &base->GetAddrRef()) << index;
    }
    // An index just past the last range gives null instead of failing.
    EXPECT_EQ(channel.GetLogicProvider(4, false), nullptr);
    EXPECT_EQ(channel.GetPotProviderCount(0), 1u);
    EXPECT_NE(channel.GetPotProvider(0, 0), nullptr);
    EXPECT_EQ(channel.GetPotProvider(0, 1), nullptr);
    EXPECT_EQ(channel.GetItemIDProvider(), channel.AsItemIDProviding()->GetItemIDProvider());
}

TEST_F(FaderChTest, TheStoredFormFollowsTheFileOrder)
{
    TFaderCh& channel = NewChannel(Audio);
    // This order is the file format. Moving, adding or renaming an entry changes what is written
    // and must be matched by a version check when reading.
    const std::vector<std::u16string> values = {u"MixerID",
                                                u"ObjectLabel",
                                                u"BaseLogicProviderID",
                                                u"SourceID",
                                                u"MonitorBusSrcL_ID",
                                                u"MonitorBusSrcR_ID",
                                                u"LampSourceID",
                                                u"ReadySignalID",
                                                u"MuteConditionID",
                                                u"MuteLogic",
                                                u"LogicFcts.Value",
                                                u"Options.Value",
                                                u"Options2.Value",
                                                u"FaderStart",
                                                u"GlobalResourceID",
                                                u"LampSource2ID",
                                                u"RemoteSrcID",
                                                u"ChannelPotProviderID",
                                                u"MicSource",
                                                u"ChannelOnID",
                                                u"ChannelOffID",
                                                u"VoiceOnID",
                                                u"VoiceOffID",
                                                u"Pool",
                                                u"DefaultView",
                                                u"PreAmpControl",
                                                u"SnapshotType",
                                                u"RoutingRule",
                                                u"DefaultAnalogGain",
                                                u"CombinedLogic",
                                                u"AltSource",
                                                u"AltLabel",
                                                u"AMXOptions.Value",
                                                u"Color",
                                                u"Icon",
                                                u"Category",
                                                u"OnStartID"};
    // StoredNames returns upper-cased names, so the expected ones need the same treatment.
    std::vector<std::u16string> upper;
    for (const std::u16string& name : values)
        upper.push_back(Platform::UpperCase(name));
    std::vector<std::u16string> all = upper;
    // The sources follow the values as a block of their own, which a values-only write leaves out.
    all.push_back(u"&MCSOURCES");
    EXPECT_EQ(StoredNames(channel, 0), all);
    EXPECT_EQ(StoredNames(channel, Bo_ns::bffValuesOnly), upper);
}

TEST_F(FaderChTest, AChannelReadBackIsEqual)
{
    TFaderCh& channel = NewChannel(Audio);
    (void)channel.SetLabel(u"Mic1");
    ASSERT_GE(channel.SetPropValue(u"Stereo", 1u), 0);
    // The weight is signed but passed as a char, so the cast keeps the type the same for writing
    // and reading.
    ASSERT_GE(channel.SetPropValue(u"AMXWeight", static_cast<char>(-30)), 0);
    ASSERT_GE(channel.SetPropValue(u"DefaultAnalogGain", 40), 0);
    TFaderCh& copy = NewChannel(Target);
    ASSERT_EQ(Read(Write(channel), copy), Bo_ns::frOk);
    // The comparison is between channels in two different trees, so it must not depend on where an
    // object lives.
    EXPECT_TRUE(copy.IsEqual(&channel, nullptr));
    EXPECT_EQ(copy.GetLabel(), u"Mic1");
    EXPECT_EQ(Number(copy, u"Stereo"), 1u);
    EXPECT_EQ(copy.GetPropValue<char>(u"AMXWeight", false), static_cast<char>(-30));
    EXPECT_EQ(copy.GetSource()->GetPreferredSubChannel(), 0u);
}

TEST_F(FaderChTest, AMXWeightLeavesTheOtherBitsAlone)
{
    TFaderCh& channel = NewChannel(Audio);
    ASSERT_GE(channel.SetPropValue(u"AMXOn", 1u), 0);
    ASSERT_GE(channel.SetPropValue(u"AMXGroup", 2u), 0);
    ASSERT_GE(channel.SetPropValue(u"AMXWeight", static_cast<char>(-30)), 0);
    // AMXOn 1 and AMXGroup 2 together give 0x10020000. If -30 were written sign-extended to 32
    // bits, these upper bits would be overwritten with ones.
    EXPECT_EQ(channel.GetAMXOptions() & 0xFFFFFF00u, 0x10020000u);
    // The weight sits in the lowest byte as two's complement: 256 - 30 = 226, which is 0xE2.
    EXPECT_EQ(channel.GetAMXOptions() & 0xFFu, 0xE2u);
    EXPECT_EQ(channel.GetPropValue<char>(u"AMXWeight", false), static_cast<char>(-30));
}

// One row of the upgrade test: the version and option byte put into the data, and the two flags
// expected after loading.
struct TUpgradeCase
{
    const char* Name;
    std::uint32_t Version;
    std::uint8_t Options;
    bool Pagebreak;
    bool OldOnStartFlag;
};

TEST_F(FaderChTest, OlderDataIsUpgraded)
{
    // The top byte is the major version and the next one the minor: 0x0762 is 7.98, as 0x62 is 98.
    // The rows come in pairs on either side of a version limit.
    const TUpgradeCase cases[] = {
        {"7.98 clears the page break", 0x07620000, TFaderCh::OptPagebreak, false, false},
        {"7.99 keeps it", 0x07630000, TFaderCh::OptPagebreak, true, false},
        {"8.1 takes the on-start flag", 0x08010000, TFaderCh::OptOldOnStart, false, false},
        {"8.2 keeps the flag as read", 0x08020000, TFaderCh::OptOldOnStart, false, true},
    };
    TFaderCh& channel = NewChannel(Audio);
    // A fresh channel is recorded once, and each row then plays back an altered copy of that tape.
    Testing::TTapeFilter written(Bo_ns::ioWrite);
    written.SetFlags(Bo_ns::bffValuesOnly);
    Bo_ns::TBlockFilter* filter = &written;
    channel.DoIOObject(filter);
    for (const TUpgradeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new reader and a new target channel for each row keep one row's result from reaching
        // the next.
        Testing::TTapeFilter reader(Bo_ns::ioRead);
        reader.SetFlags(Bo_ns::bffValuesOnly);
        reader.Tape = written.Tape;
        for (Testing::TTapeEntry& entry : reader.Tape) {
            // Only the option byte is replaced; the other entries keep what the fresh channel
            // wrote.
            if (entry.Name == u"Options.Value")
                entry.Number = c.Options;
            // The tape gives object values back only as values.
            if (entry.Kind == 'o')
                entry.Kind = 'v';
        }
        // Has to be set before the channel reads, because the upgrade is chosen by this version.
        reader.GetVersion().Values[Bo_ns::bfvFileVersionRead] = c.Version;
        TFaderCh& copy = NewChannel(Target);
        filter = &reader;
        copy.DoIOObject(filter);
        // Must come before the checks, so that steps put off until after the load are included.
        Copy->RunAfterLoadProcs();
        EXPECT_EQ(Number(copy, u"Pagebreak") != 0, c.Pagebreak);
        EXPECT_EQ((copy.GetOptions() & TFaderCh::OptOldOnStart) != 0, c.OldOnStartFlag);
        // In 8.1 data the old flag is turned into an assigned on-start signal and then cleared.
        // From 8.2 on it stays as read.
        if (c.Version == 0x08010000) {
            EXPECT_EQ(copy.GetOnStart().GetValue(), copy.GetOnStartSystemLogic().GetValue());
        }
    }
}

TEST_F(FaderChTest, PropertiesOverOneLogicAndTheMuteMembers)
{
    TFaderCh& channel = NewChannel(Audio);
    for (const char16_t* name : {u"MicControl", u"PreAmpControl", u"MuteLogic_1", u"MuteLogic_2",
                                 u"OnStartChecked", u"SpecialInfo", u"Icon", u"Category"})
        EXPECT_TRUE(channel.HasProperty(name, false)) << Platform::UStringToUtf8(name);
    // The exact count makes this test notice a property that is added to or dropped from the fixed
    // group.
    EXPECT_EQ(channel.CountProperties(TFaderCh::FixedGroupName), 62);
    // The two fallback texts differ on purpose: if neither property could be read, the comparison
    // would fail instead of matching.
    EXPECT_EQ(channel.GetPropertyText(u"MicControl", nullptr, u"-"),
              channel.GetPropertyText(u"PreAmpControl", nullptr, u"+"));
    ASSERT_GE(channel.SetPropValue(u"OnStartChecked", true), 0);
    EXPECT_EQ(channel.GetOnStart().GetValue(), channel.GetOnStartSystemLogic().GetValue());
}

TEST_F(FaderChTest, MultichannelSourcesGetTheirPropertiesAfterARead)
{
    TFaderCh& channel = NewChannel(Audio);
    TFaderCh& plain = NewChannel(Audio);
    // The sources go straight into the vector of the first channel, so the properties checked
    // below can only come from reading.
    for (std::uint32_t index = 0; index < 6; ++index)
        (void)channel.GetMCSources()->InsertNew(index);
    ASSERT_EQ(Read(Write(Audio), Target), Bo_ns::frOk);
    TFaderCh& read = ChannelAt(Target, 0);
    ASSERT_EQ(read.GetMCSources()->Size(), 6u);
    for (std::uint32_t index = 0; index < 6; ++index)
        EXPECT_TRUE(
            read.HasProperty(u"MCSOURCE_" + Platform::Utf8ToUString(std::to_string(index)), false))
            << index;
    EXPECT_FALSE(read.HasProperty(u"MCSOURCE_6", false));
    // The second channel was stored without sources and must not pick up properties from the first
    // one read before it.
    EXPECT_FALSE(ChannelAt(Target, 1).HasProperty(u"MCSOURCE_0", false));
    EXPECT_EQ(ChannelAt(Target, 1).GetID(), plain.GetID());
}

TEST_F(FaderChTest, SearchPropertiesAreSpelledAsTheyAre)
{
    TFaderCh& channel = NewChannel(Audio);
    Bo_ns::TObjectsList list;
    (void)channel.GetSearchProperties(list);
    // The positions below are indexes into this list, so its size is settled before anything is
    // looked up.
    ASSERT_EQ(list.Count(), 48u);
    // Captions are compared letter by letter, unusual capitals included: index 3 is DefaultVIew,
    // although the stored value is called DefaultView.
    const std::vector<std::pair<std::size_t, std::u16string>> spelled = {
        {0, u"MixerID"},     {3, u"DefaultVIew"},    {6, u"MultiCHannel"}, {16, u"AutoOffAir"},
        {17, u"AutoPFL"},    {24, u"FF1Onreset"},    {31, u"MicControl"},  {32, u"Source"},
        {38, u"LamPSource"}, {40, u"MuteCOndition"}, {42, u"CHannelOn"},   {45, u"VOiceOff"},
        {47, u"Color"}};
    for (const auto& [index, name] : spelled)
        EXPECT_EQ(list[index].GetCaption(), name) << index;
}

TEST_F(FaderChTest, WizardModeLeavesTheLampsUnassigned)
{
    auto* device = dynamic_cast<TQVObject*>(Audio.GetDevice());
    ASSERT_NE(device, nullptr);
    const auto lamps = [](TFaderCh& channel) {
        return std::vector<Platform::UString>{
            channel.GetPropertyText(u"LampSource", nullptr, u"-"),
            channel.GetPropertyText(u"LampSource2", nullptr, u"-")};
    };
    TFaderCh& usual = NewChannel(Audio);
    // ChannelOn has no signal on a new channel, so its text serves as the sample for an unassigned
    // one.
    const Platform::UString unassigned = usual.GetPropertyText(u"ChannelOn", nullptr, u"-");
    for (const Platform::UString& lamp : lamps(usual))
        EXPECT_NE(lamp, unassigned);
    // The lamps are assigned while a channel is created, so the mode has to be set between the two
    // channels.
    ASSERT_GE(device->SetPropValue(u"WizMode", 1u), 0);
    TFaderCh& wizard = NewChannel(Audio);
    for (const Platform::UString& lamp : lamps(wizard))
        EXPECT_EQ(lamp, unassigned);
}

TEST_F(FaderChTest, TheOnStartAndReadySignalsAreTheDeviceLogics)
{
    auto* logic = dynamic_cast<ILogicIDProviding*>(Audio.GetDevice()->GetLogic());
    ASSERT_NE(logic, nullptr);
    const std::uint32_t running = logic->GetLogicProvider(3, false)->GetLogicID();
    const std::uint32_t channelOff = logic->GetLogicProvider(28, false)->GetLogicID();
    // Without these two checks, the comparisons below could succeed merely because both sides are
    // unassigned.
    ASSERT_NE(running, 0u);
    ASSERT_NE(channelOff, 0u);
    TFaderCh& channel = NewChannel(Audio);
    // The new channel takes its signals from the device's logic: index 3 for on-start and index 28
    // for ready.
    EXPECT_EQ(channel.GetOnStartSystemLogic().GetValue(), running);
    EXPECT_EQ(channel.GetReadySignal()->GetValue(), channelOff);
    EXPECT_TRUE(channel.GetPropValue<bool>(u"OnStartCheckable", false));
    ASSERT_GE(channel.SetPropValue(u"OnStartChecked", true), 0);
    // Ticking the property assigns the running signal itself, so it can be compared with the ID
    // fetched from the device.
    EXPECT_EQ(channel.GetOnStart().GetValue(), running);
}

TEST_F(FaderChTest, AReadStopsAtATruncatedBlock)
{
    TFaderCh& channel = NewChannel(Audio);
    (void)channel.SetLabel(u"Mic1");
    Testing::TBytes bytes = Write(channel);
    // Makes sure that half of the data, at least 20 bytes, is still enough to get past the header.
    ASSERT_GT(bytes.size(), 40u);
    // Cut inside the "Values" block, after its header.
    bytes.resize(bytes.size() / 2);
    TFaderCh& copy = NewChannel(Target);
    // The test asks only that the read does not report frOk, and leaves open which code it gives.
    EXPECT_NE(Read(bytes, copy), Bo_ns::frOk);
}

}  // namespace
