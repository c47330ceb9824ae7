/*
 * Checks the text lines that a device exports for its ids, in a plain form and in an extended form
 * with column headings and channel sections. The tests attach fake logic ranges, audio signals,
 * potentiometer ranges or mixers to the device, export, and compare the lines as UTF-8 strings.
 * The headings are there even when a section is empty, so tests find their entries at fixed
 * positions after them. Ranges that are local to a test have to leave the lists of the device
 * before they go out of scope.
 */
#include "../Ids/FakeRanges.h"
#include "../Ids/PotFixture.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestRedirector.h>
#include <QXMQVData/TestSupport/TestSignals.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Testing::TFakeLogicRange;

// A channel with fixed, distinct ids, so that each column of an exported channel line can be told
// apart.
class TExportChannel : public TQVObject, public IFaderCh
{
public:
    TExportChannel(Bo_ns::IBlockObject* parent, std::uint32_t id, Platform::UStringView label)
        : TQVObject(parent, id, false, 0)
        , Source(0x03000012, 0)
    {
        (void)GetLabelValue()->SetText(label);
    }

    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint8_t GetMixerNumber() const override { return 0; }
    UString GetLabel() const override { return TQVObject::GetLabel(); }
    TLogicID* GetReadySignal() override { return nullptr; }
    TAudioID* GetSource() override { return &Source; }
    IQVObject* AsQVO() override { return this; }
    ILogicProviderID* GetLogicProvider(std::uint32_t index, bool base) override
    {
        // Index 0 is the fader start and 1 the PFL; any higher index, or a request for the base,
        // has no provider.
        if (base || index > 1)
            return nullptr;
        return index == 0 ? &FaderStart : &PFL;
    }

    TFakeLogicRange FaderStart{0x0040, 1};
    TFakeLogicRange PFL{0x0041, 1};
    TAudioID Source;
};

// A mixer whose channels are whatever a test puts into its redirector.
class TExportMixer : public TQVObject, public IVirtualMixer
{
public:
    TExportMixer(Bo_ns::IBlockObject* parent, std::uint32_t id, Platform::UStringView label)
        : TQVObject(parent, id, false, 0)
    {
        (void)GetLabelValue()->SetText(label);
    }

    Bo_ns::IBlockObject* AsBO() override { return this; }
    IQVRedirector* GetFaderChannels() override { return &Channels; }

    Testing::TTestRedirector Channels;
};

class BaseDeviceIDExportTest : public PotTesting::PotFixture
{
protected:
    // The name ends up in the section headings, as in "[Logic.Studio]".
    BaseDeviceIDExportTest() { (void)Device.SetPropValue(u"Name", UString(u"Studio")); }

    std::vector<std::string> Plain()
    {
        Platform::TStringList lines;
        // The qualified call runs the TBaseDevice version even if the class of Device overrides
        // the method.
        Device.TBaseDevice::ExportIDNames(lines);
        return Texts(lines);
    }
    std::vector<std::string> Extended()
    {
        Platform::TStringList lines;
        Device.TBaseDevice::ExportIDLists(lines);
        return Texts(lines);
    }
    static std::vector<std::string> Texts(const Platform::TStringList& lines)
    {
        std::vector<std::string> texts;
        for (std::size_t index = 0; index < lines.Count(); ++index)
            texts.push_back(Platform::UStringToUtf8(lines.Strings(index)));
        return texts;
    }

    /// A mixer in the device's "VMixer" vector.
    TExportMixer& AddMixer(Platform::UStringView label)
    {
        TQVObjectVec& mixers = Device.GetVirtualMixers();
        // The id is the size before the insertion, so the first mixer gets 0 and the second 1. The
        // vector takes over the mixer, and the returned reference depends on it staying there.
        auto* mixer = new TExportMixer(&mixers, mixers.Size(), label);
        (void)mixers.InsertElem(Bo_ns::END, mixer, true);
        return *mixer;
    }
};

TEST_F(BaseDeviceIDExportTest, ADeviceWithoutIDs)
{
    // The blank line between sections is a "\n" at the start of the heading itself, not an entry
    // of its own.
    EXPECT_THAT(Plain(),
                ElementsAre("[Logic.Studio]", "\n[Audio.Studio]", "\n[Potentiometer.Studio]"));
    EXPECT_THAT(Extended(), ElementsAre("\n\n[Logic.Studio]", "; ID = Name;Type",
                                        "\n\n[Audio.Studio]", "; ID = Name;Type;Format",
                                        "\n\n[Potentiometer.Studio]", "; ID = Name"));
    (void)AddMixer(u"Main");
    (void)AddMixer(u"Sub");
    const std::vector<std::string> extended = Extended();
    // Three sections with a heading and a column line make 6 entries, and two mixers add 2 each,
    // which gives 10. The channel sections therefore start at index 6.
    ASSERT_EQ(extended.size(), 10u);
    EXPECT_EQ(extended[6], "\n\n[Channels.Studio.Main]");
    EXPECT_EQ(extended[7], "; ID = Name; FaderStartLogic; PFL Logic; Input AudioID");
    EXPECT_EQ(extended[8], "\n\n[Channels.Studio.Sub]");
    EXPECT_EQ(extended[9], "; ID = Name; FaderStartLogic; PFL Logic; Input AudioID");
    // The plain form has no channel sections.
    EXPECT_EQ(Plain().size(), 3u);
}

TEST_F(BaseDeviceIDExportTest, LogicLinesInAddressOrder)
{
    // The higher address is registered first, so the expected order can only come from sorting.
    TFakeLogicRange high(0x0100, 1);
    TFakeLogicRange low(0x0020, 1);
    TLogicProviderIDs& registered = Device.GetRegisteredLogicProviders();
    registered.push_back(&high);
    registered.push_back(&low);
    // The ranges belong to no object, so their ids find no range: type 31, "(unknown)".
    const TLogicID lowID(0x0020, TLogicID::FlagInternal);
    const TLogicID highID(0x0100, TLogicID::FlagInternal);
    // The expected name comes from the same display call on an id of equal value; the test thus
    // pins order and layout, not the wording of the name.
    const std::string lowName =
        Platform::UStringToUtf8(const_cast<TLogicID&>(lowID).GetDisplayText(false, true));
    const std::string highName =
        Platform::UStringToUtf8(const_cast<TLogicID&>(highID).GetDisplayText(false, true));
    EXPECT_THAT(Plain(),
                ElementsAre("[Logic.Studio]", "0x00000020=" + lowName, "0x00000100=" + highName,
                            "\n[Audio.Studio]", "\n[Potentiometer.Studio]"));
    // The export sorts the device's own list and not a copy, so the lower range is now at the
    // front.
    EXPECT_EQ(registered.front(), &low);
    const std::vector<std::string> extended = Extended();
    ASSERT_GE(extended.size(), 4u);
    EXPECT_EQ(extended[2], "0x00000020=" + lowName + ";(unknown)");
    EXPECT_EQ(extended[3], "0x00000100=" + highName + ";(unknown)");
    // The device outlives both ranges, which are local to this test, so its list must not keep
    // their addresses.
    registered.clear();
}

TEST_F(BaseDeviceIDExportTest, AudioLinesOnePerRange)
{
    Testing::TTestSignals signals(&Device, 10);
    const TAudioIDCreationInfo infos[] = {
        {AudioKindPgmBus, 0, 8, true},
        {AudioKindVCAFader, 0, 1, false},
    };
    signals.Providers.Update(infos, nullptr);
    TAudioID* pgm = signals.Providers.GetProvider(0)->GetAudioID(0);
    TAudioID* vca = signals.Providers.GetProvider(1)->GetAudioID(0);
    ASSERT_NE(pgm, nullptr);
    ASSERT_NE(vca, nullptr);
    // One line stands for a whole range and carries the value and name of its first id, however
    // many ids the range has.
    const auto line = [](TAudioID& id) {
        return Platform::UStringToUtf8(
            Platform::Format(u"0x%08x=%s", id.GetValue(), id.GetPairText(true, false, true)));
    };
    // Inputs sort before outputs: the direction is bit 15 of the value.
    EXPECT_THAT(Plain(), ElementsAre("[Logic.Studio]", "\n[Audio.Studio]", line(*vca), line(*pgm),
                                     "\n[Potentiometer.Studio]"));
    // The extended form leaves the VCA fader out and types the bus.
    const std::vector<std::string> extended = Extended();
    // The 6 heading lines and one entry make 7. Index 4 is the first entry under Audio, after two
    // lines for Logic and two for Audio itself.
    ASSERT_EQ(extended.size(), 7u);
    EXPECT_EQ(extended[4], line(*pgm) + ";PGM OUT;Mono");
    signals.Providers.Clear();
}

TEST_F(BaseDeviceIDExportTest, AudioTypesOfTheExtendedForm)
{
    Testing::TTestSignals signals(&Device, 11);
    const TAudioIDCreationInfo infos[] = {
        {AudioKindUnitIO, 1, 2, false},
        {AudioKindOutputFct, 3, 8, false},
    };
    signals.Providers.Update(infos, nullptr);
    TAudioID* unitIO = signals.Providers.GetProvider(0)->GetAudioID(0);
    TAudioID* baseRange = signals.Providers.GetProvider(1)->GetAudioID(0);
    ASSERT_NE(unitIO, nullptr);
    ASSERT_NE(baseRange, nullptr);
    const auto name = [](TAudioID& id) {
        return Platform::UStringToUtf8(
            Platform::Format(u"0x%08x=%s", id.GetValue(), id.GetPairText(true, false, true)));
    };
    // Three headings and both ranges: the plain form also lists the range that the extended form
    // omits.
    EXPECT_EQ(Plain().size(), 5u);
    // Kind 63 is typed by its direction alone; a base-address range is left out.
    const std::vector<std::string> extended = Extended();
    ASSERT_EQ(extended.size(), 7u);
    EXPECT_EQ(extended[4], name(*unitIO) + ";IN;Stereo");
    signals.Providers.Clear();
}

TEST_F(BaseDeviceIDExportTest, PotLinesInListOrder)
{
    // The range named second is built before the one named first and holds the lower id,
    // 0x03000001.
    TPotProviderID second(&Holder, 6, 1, true, nullptr);
    TPotProviderID first(&Holder, 6, 1, true, nullptr);
    (void)first.GetOrCreateEncoder(u"Gain", false);
    // The list is not sorted: the later range comes first once it registers again.
    (void)second.SetOffset(IPotProviderID::NoOffset);
    (void)second.SetOffset(0);
    EXPECT_THAT(Plain(),
                ElementsAre("[Logic.Studio]", "\n[Audio.Studio]", "\n[Potentiometer.Studio]",
                            "0x03000002=Gain", "0x03000001=(unknown)"));
    const std::vector<std::string> extended = Extended();
    // The 6 heading lines and two ranges; the potentiometer section is the last one, so its
    // entries start at index 6.
    ASSERT_EQ(extended.size(), 8u);
    EXPECT_EQ(extended[6], "0x03000002=Gain");
}

TEST_F(BaseDeviceIDExportTest, ChannelLines)
{
    TExportMixer& mixer = AddMixer(u"Main");
    // The id 0x21 is written with four digits, as "0x0021", while the logic and audio ids have
    // eight.
    TExportChannel channel(&Holder, 0x21, u"Vox");
    mixer.Channels.Shown.push_back(&channel);
    const std::vector<std::string> extended = Extended();
    ASSERT_EQ(extended.size(), 9u);
    EXPECT_EQ(extended[6], "\n\n[Channels.Studio.Main]");
    // The fields are id and label, then fader start 0x0040, PFL 0x0041 and the source 0x03000012,
    // in the order of the column line.
    EXPECT_EQ(extended[8], "0x0021=Vox;0x00000040;0x00000041;0x03000012");
}

}  // namespace
