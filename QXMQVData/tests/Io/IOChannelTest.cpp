/*
 * Tests the channels and logic ports of an IO unit against a small hardware part that the fixture
 * itself writes into the database. The fixture defines the part, inserts a unit of it and gives
 * the unit an address range; the tests append channels with ranges of their own. Hardware
 * definitions, sub-channel addresses and the ids of routings and stream configurations all follow
 * from these addresses, so many expectations are address sums. Edits run inside undo steps whose
 * labels show which objects were added or deleted. A derived fixture adds a second range for
 * outputs.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Audio/AES67StreamConfig.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Io/ChannelSettings.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t ChannelTestPartType = 31;
constexpr std::uint32_t ChannelTestSignalKind = 36;
// Address at which the unit's range begins. A channel made at offset n gets n added to this, so
// offset 4 lies at 0x104, and its routing in the device's audio has that sum as its id.
constexpr std::uint32_t ChannelTestUnitFirst = 0x100;
constexpr std::uint32_t OutputKind = 38;

class IOChannelTest : public Testing::ProjectFixture
{
protected:
    // The definitions have to be in the database before the unit is inserted, because the unit
    // makes its logic ports from the part's logic items. A missing data set, device or unit
    // throws, so no test body starts with a null Unit.
    IOChannelTest()
    {
        // Both data sets receive the same part, so the tests do not depend on which of them the
        // project reads.
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            auto* part =
                dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().Insert(Bo_ns::END));
            (void)part->SetID(ChannelTestPartType, 0);
            part->SetTypeID(ChannelTestPartType);
            part->SetName(u"TestChannels");
            Hwinfo_ns::THWFctBlock& block = *part->GetDefaultFctBlock(0);
            auto& signal = Add<Hwinfo_ns::THWSignal>(block.GetSignals(), 1);
            (void)signal.SetPropValue(u"Type", ChannelTestSignalKind);
            (void)signal.SetPropValue(u"IOFlag", 0u);
            // Two definitions: offsets 0 (its extent the next one's offset) and 2 (range 2).
            AddChannel(signal, 1, 0, 1, u"Mic 1");
            AddChannel(signal, 2, 2, 2, u"Mic 3");
            // An output signal of one definition over four offsets.
            auto& line = Add<Hwinfo_ns::THWSignal>(block.GetSignals(), 2);
            (void)line.SetPropValue(u"Type", OutputKind);
            (void)line.SetPropValue(u"IOFlag", 1u);
            auto& out = Add<Hwinfo_ns::THWChannel>(line.GetChannels(), 1);
            (void)out.SetPropValue(u"Offset", 0u);
            (void)out.SetPropValue(u"Range", 4u);
            (void)out.SetPropValue(u"Label", u"Out 1");
            (void)out.SetPropValue(u"IOType", 2u);
            // Logic items: GPI, GPO, GPI, GPO, GPI.
            for (std::uint32_t id = 1; id <= 5; ++id) {
                auto& logic = Add<Hwinfo_ns::THWLogic>(block.GetLogics(), id);
                (void)logic.SetPropValue(u"Direction", id % 2 == 1 ? 0u : 1u);
                (void)logic.SetPropValue(u"Label",
                                         u"Logic " + Platform::Utf8ToUString(std::to_string(id)));
            }
        }
        auto* device = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!device)
            throw std::runtime_error("no family device");
        (void)device->AsQVO()->AsBO()->SetID(64, 0);
        IIOUnit* unit = device->InsertIOUnit(ChannelTestPartType, 0, 0, 0);
        if (!unit || !unit->AsIOUnitObject())
            throw std::runtime_error("no unit");
        Unit = unit->AsIOUnitObject();
        (void)Unit->SetLabel(u"Box");
        // One input range of 16 from 0x100 for the whole unit. The distance of a channel's address
        // from this start is the position that selects its hardware definition.
        Assign(*Unit, TAudioIDCreationInfo(ChannelTestSignalKind, 0, 16, false,
                                           ChannelTestUnitFirst, 0, false));
    }

    // Appends an element and gives it its id. T has to match the class that the vector creates,
    // because the cast turns the general element into the wanted one; a mismatch throws.
    template <class T>
    static T& Add(Bo_ns::TBOBaseVector& vector, std::uint32_t id)
    {
        auto* element = dynamic_cast<T*>(vector.Insert(Bo_ns::END));
        if (!element)
            throw std::runtime_error("no element");
        (void)element->SetID(id, 0);
        return *element;
    }

    // The definitions share one IOType, so reading 37 through a channel shows that a definition
    // was found, while the label tells which one it was.
    static void AddChannel(Hwinfo_ns::THWSignal& signal,
                           std::uint32_t id,
                           std::uint32_t offset,
                           std::uint32_t range,
                           const char16_t* label)
    {
        auto& channel = Add<Hwinfo_ns::THWChannel>(signal.GetChannels(), id);
        (void)channel.SetPropValue(u"Offset", offset);
        (void)channel.SetPropValue(u"Range", range);
        (void)channel.SetPropValue(u"Label", label);
        (void)channel.SetPropValue(u"IOType", 37u);
    }

    /// The object's one range becomes the described one.
    static void Assign(TSignalProvidingObject& owner, const TAudioIDCreationInfo& info)
    {
        // GetProvider(0) relies on the provider that Update has made from the one description, so
        // the order matters. AssignRange then gives it the described range, which is what puts an
        // object at the address a test has chosen.
        owner.GetProviderList().Update(std::span(&info, 1), nullptr);
        owner.GetProvider(0)->AssignRange(&info);
    }

    /// An output channel of the unit of the format, at the offset.
    TIOChannel& NewOutput(std::uint32_t offset, std::uint32_t format)
    {
        // The range is marked as output but carries the kind of the part's first signal. That is
        // enough for tests that need only direction and address; a test that reads the definition
        // of the output signal uses NewLine of the derived fixture.
        auto* channel =
            dynamic_cast<TIOChannel*>(Unit->GetChannels()->AsVector()->Insert(Bo_ns::END));
        if (!channel)
            throw std::runtime_error("no channel");
        Assign(*channel, TAudioIDCreationInfo(ChannelTestSignalKind, format, 1, true,
                                              ChannelTestUnitFirst + offset, offset, true));
        return *channel;
    }

    // The routings belong to the device's audio and not to a channel, so the size counts the
    // entries of all its channels together. The way there goes through Unit, which must not be
    // null.
    Bo_ns::TBOBaseVector& Routings()
    {
        return *Unit->GetDevice()->GetAudio()->GetOutputRoutings()->AsVector();
    }

    // Compares only the beginning of a label, since rfind from position 0 can match nowhere else.
    // The text "Add AES Config" therefore also finds a label that goes on after these words. An
    // empty list answers false.
    static bool HasLabel(const std::vector<std::string>& labels, const std::string& text)
    {
        return std::any_of(labels.begin(), labels.end(),
                           [&text](const std::string& label) { return label.rfind(text, 0) == 0; });
    }

    /// Runs the edit as one undo step and answers the step's labels.
    template <class F>
    std::vector<std::string> Edit(F edit)
    {
        // The edit must run between the begin and end calls, because the labels read afterwards
        // are those of the last step. An edit that records nothing gives an empty list, which the
        // test of stream subscriptions relies on.
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        undo.BeginEditOperation();
        edit();
        undo.EndEditOperation(u"Edit");
        return Testing::LastUndoLabels(undo);
    }

    /// A channel of the unit whose range starts at the offset into the unit's.
    TIOChannel& NewChannel(std::uint32_t offset, std::uint32_t format)
    {
        // Appends without looking for a channel that is already there, so a test may put several
        // at one offset. The count of 1 stays the same for each format; how many addresses the
        // channel spans follows from the format.
        auto* channel =
            dynamic_cast<TIOChannel*>(Unit->GetChannels()->AsVector()->Insert(Bo_ns::END));
        if (!channel)
            throw std::runtime_error("no channel");
        Assign(*channel, TAudioIDCreationInfo(ChannelTestSignalKind, format, 1, false,
                                              ChannelTestUnitFirst + offset, offset, true));
        return *channel;
    }

    // Gives the names of the entries the object writes, in the order it writes them. The filter
    // records the writing, and upper case makes the comparison independent of the letter case the
    // names are written in.
    static std::vector<std::u16string> TapeNames(Bo_ns::IBlockObject& object)
    {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        Bo_ns::TBlockFilter* filter = &tape;
        object.DoIOObject(filter);
        std::vector<std::u16string> names;
        for (const Testing::TTapeEntry& entry : tape.Tape)
            names.push_back(Platform::UpperCase(entry.Name));
        return names;
    }

    std::unique_ptr<TQVProject> Project = NewProject();
    // Borrowed, because the device inside Project owns the unit. A test that deletes the unit sets
    // this to null and must not call the helpers that go through it afterwards.
    TIOUnit* Unit = nullptr;
};

// A single channel, format 0, answers its first address for each sub-channel, and a pair takes the
// remainder by two: sub-channel 5 of a pair at 0x108 gives 0x109. Formats 2 and 3 count straight
// on, here as far as 0x10D.
TEST_F(IOChannelTest, SubChannelAddressesByFormat)
{
    const struct
    {
        std::uint32_t Format;
        std::vector<std::uint32_t> Expected;
    } rows[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {1, {0, 1, 0, 1, 0, 1}},
        {2, {0, 1, 2, 3, 4, 5}},
        {3, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& row : rows) {
        TIOChannel& channel = NewChannel(8, row.Format);
        std::vector<std::uint32_t> offsets;
        for (std::uint32_t sub = 0; sub < 6; ++sub)
            offsets.push_back(channel.GetSubChannelAddress(sub) - (ChannelTestUnitFirst + 8));
        EXPECT_EQ(offsets, row.Expected) << "format " << row.Format;
    }
}

// The first definition has a range of 1, yet offset 1 still finds it, because its extent runs to
// the next definition's offset. The last one has no successor, so its range decides: 2 + 2 = 4 is
// the first offset without a definition.
TEST_F(IOChannelTest, DefinitionsByPositionAndTheirCaches)
{
    // Offsets 0..1 the first definition (up to the next one's offset), 2..3 the second.
    for (const auto& [offset, label] :
         {std::pair{0u, u"Mic 1"}, std::pair{1u, u"Mic 1"}, std::pair{3u, u"Mic 3"}}) {
        TIOChannel& channel = NewChannel(offset, 0);
        EXPECT_EQ(channel.GetPropertyText(u"HWLabel", nullptr, u""), label) << offset;
        EXPECT_EQ(channel.GetPropValue<std::uint32_t>(u"IOType", false), 37u);
    }
    // Without a definition the properties answer differently: HWLabel leaves its value empty,
    // while PortLabel supplies a text that can be shown.
    TIOChannel& beyond = NewChannel(4, 0);
    EXPECT_EQ(beyond.GetChannelInfo(false), nullptr);
    Bo_ns::TQXMPropertyData value;
    (void)beyond.GetPropertyValue(u"HWLabel", value);
    EXPECT_EQ(value.GetVarType(), Platform::VT_EMPTY);
    EXPECT_EQ(beyond.GetPropertyText(u"PortLabel", nullptr, u""), u"(unknown)");

    TIOChannel& cached = NewChannel(0, 0);
    Hwinfo_ns::IHWChannel* first = cached.GetChannelInfo(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cached.GetChannelInfo(false), first);
    EXPECT_NE(cached.GetSignalInfo(), nullptr);
    // Resetting drops only what the channel remembers. The definition belongs to the data set, so
    // the next look-up ends at the same object.
    EXPECT_TRUE(cached.ResetHWInfoCache());
    EXPECT_EQ(cached.GetChannelInfo(false), first);
}

TEST_F(IOChannelTest, PackedSettingsAndStoredForm)
{
    TIOChannel& channel = NewChannel(0, 0);
    std::vector<std::u16string> names;
    // The loop has no fixed end and stops at the first index without a property. A property that
    // is added, removed or moved therefore shows up as a difference from the list below, order
    // included.
    for (std::int32_t index = 0;; ++index) {
        Bo_ns::IQXMProperty* property = channel.GetPropertyAt(index, u"__FIXED_PROP__");
        if (!property)
            break;
        names.push_back(Platform::UpperCase(property->GetInfo().GetName()));
    }
    const std::vector<std::u16string> expected = {
        u"LABEL",      u"DITHER",    u"AES",     u"FIXEDCH",     u"OUTPUTMODE",
        u"SRC",        u"DIRECTACI", u"P48V",    u"HEADROOM",    u"MAXLEVEL",
        u"AUDIOGROUP", u"PORTLABEL", u"FORMAT",  u"HWLABEL",     u"SOURCE",
        u"IOTYPE",     u"ASSOC",     u"CHGROUP", u"AUDIOFORMAT", u"DEFAULTSUBSCR"};
    EXPECT_EQ(names, expected);

    (void)channel.SetPropValue(u"Dither", static_cast<unsigned char>(1));
    (void)channel.SetPropValue(u"AES", static_cast<unsigned char>(1));
    (void)channel.SetPropValue(u"SRC", static_cast<unsigned char>(1));
    (void)channel.SetPropValue(u"P48V", static_cast<unsigned char>(1));
    (void)channel.SetPropValue(u"Headroom", static_cast<char>(-16));
    (void)channel.SetPropValue(u"MaxLevel", static_cast<char>(-3));
    (void)channel.SetPropValue(u"AudioGroup", static_cast<unsigned char>(7));
    // Headroom -16 is 0xF0 as a byte and fills the high half of the first word; Dither, AES, SRC
    // and P48V, each 1, account for the four set bits of 0xA5. In the second word AudioGroup 7 is
    // the high byte and MaxLevel -3, which is 0xFD, the low one.
    EXPECT_EQ(channel.GetFlagsWord(), 0xF0A5u);
    EXPECT_EQ(channel.GetLevelWord(), 0x07FDu);

    // None of the four stored entries bears the name of a single setting, so the packed words are
    // what brings the settings back on reading. Changing the place of a bit in them would change
    // the meaning of stored data.
    const std::vector<std::u16string> stored = TapeNames(channel);
    EXPECT_EQ(stored, (std::vector<std::u16string>{u"OBJECTLABEL", u"DATA", u"DATA2", u"&APIDS"}));
    const Testing::TBytes bytes = Write(channel);
    // The words lie next to each other with the high byte first, so 0xF0A5 and 0x07FD become F0 A5
    // 07 FD. The search accepts them at whatever position, because the label is written ahead of
    // them.
    const std::vector<std::uint8_t> words = {0xF0, 0xA5, 0x07, 0xFD};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), words.begin(), words.end()), bytes.end());
    // Reading goes into another channel, so the words found there can only come from the bytes.
    // The channel is still an input afterwards.
    TIOChannel& copy = NewChannel(1, 0);
    EXPECT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetFlagsWord(), 0xF0A5u);
    EXPECT_EQ(copy.GetLevelWord(), 0x07FDu);
    EXPECT_EQ(copy.GetTypeText(), u"IN");
}

TEST_F(IOChannelTest, OutputRoutingEntries)
{
    Bo_ns::IBlockObject* made = Project->GetNetDevices()->GetByIndex(0);
    auto* device = dynamic_cast<IBaseDevice*>(made);
    ASSERT_NE(device, nullptr);
    auto* audio = dynamic_cast<Bo_ns::IBlockObject*>(device->GetAudio());
    ASSERT_NE(audio, nullptr);
    // The routing is built on the audio directly and not put into the routing list, which is
    // enough for its properties and texts. When the source is unknown, the info text falls back to
    // its value in eight hexadecimal digits.
    TOutputRouting routing(audio);
    EXPECT_EQ(TapeNames(routing), (std::vector<std::u16string>{u"SOURCE", u"MUTELOGICS"}));
    EXPECT_EQ(routing.GetPropValue<std::uint32_t>(u"MuteLogics", false), 0u);
    EXPECT_EQ(routing.GetTypeText(), u"OUT");
    (void)routing.SetPropValue(u"Source", 0x00002345u);
    EXPECT_EQ(routing.GetInfoText(), u"Unknown: 00002345");
}

// Setting a source adds the routing of a sub-channel, and setting an id of value 0 deletes it
// again. The id of the routing is the address of its sub-channel, here 0x104 and 0x105.
TEST_F(IOChannelTest, OutputSourcesMakeAndDeleteRoutings)
{
    TIOChannel& stereo = NewOutput(4, 1);
    const TAudioID source(static_cast<IQVProject*>(Project.get()), 0x00400001u);
    const TAudioID none(static_cast<IQVProject*>(Project.get()), 0u);
    std::vector<std::string> labels;
    // Both calls share one undo step, so its labels have to name both additions.
    labels = Edit([&] {
        EXPECT_TRUE(stereo.SetOutputSource(source, 0));
        EXPECT_TRUE(stereo.SetOutputSource(source, 1));
    });
    EXPECT_TRUE(HasLabel(labels, "Add SubChannel(0) Output-Routing"));
    EXPECT_TRUE(HasLabel(labels, "Add SubChannel(1) Output-Routing"));
    ASSERT_NE(stereo.GetOutputRouting(0, -1), nullptr);
    EXPECT_EQ(stereo.GetOutputRouting(0, -1)->GetID(), ChannelTestUnitFirst + 4);
    EXPECT_EQ(stereo.GetOutputRouting(1, -1)->GetID(), ChannelTestUnitFirst + 5);
    EXPECT_TRUE(stereo.HasOutputRouting());

    // Logic 2 is bit 2, hence 0x04, and it is set in the routings of both sub-channels. The second
    // call finds the bit set already and answers false, because nothing changes.
    EXPECT_TRUE(stereo.SetMuteLogic(2, true));
    bool hasSource = false;
    EXPECT_EQ(stereo.GetMuteLogics(hasSource), 0x04u);
    EXPECT_EQ(stereo.GetOutputRouting(1, -1)->GetPropValue<std::uint32_t>(u"MuteLogics", false),
              0x04u);
    EXPECT_FALSE(stereo.SetMuteLogic(2, true));

    labels = Edit([&] { EXPECT_TRUE(stereo.SetOutputSource(none, 1)); });
    EXPECT_TRUE(HasLabel(labels, "Delete SubChannel(1) Output-Routing"));

    // The entry with id 0x104 gets the id 0x10A. The look-up names that address outright, whereas
    // -1 in the other calls stands for the channel's own address.
    stereo.MoveOutputRoutings(ChannelTestUnitFirst + 4, ChannelTestUnitFirst + 10);
    EXPECT_EQ(stereo.GetOutputRouting(0, ChannelTestUnitFirst + 10)->GetID(),
              ChannelTestUnitFirst + 10);

    TIOChannel& input = NewChannel(0, 0);
    (void)input.SetOutputSource(source, 0);
    // Moving must do nothing for an input: the number of entries stays the same, and the entry is
    // still found at the channel's own address.
    const std::uint32_t before = Routings().Size();
    input.MoveOutputRoutings(ChannelTestUnitFirst, ChannelTestUnitFirst + 20);
    EXPECT_EQ(Routings().Size(), before);
    EXPECT_NE(input.GetOutputRouting(0, -1), nullptr);
}

TEST_F(IOChannelTest, DeletingASixChannelOutputRemovesEveryRouting)
{
    // Format 2 gives the six sub-channels the addresses 0x100 to 0x105, each with its own routing.
    // The single output at 0x108 lies outside them, so one of the seven entries is left after the
    // deletion.
    TIOChannel& six = NewOutput(0, 2);
    const TAudioID source(static_cast<IQVProject*>(Project.get()), 0x00400001u);
    for (std::uint32_t sub = 0; sub < 6; ++sub)
        EXPECT_TRUE(six.SetOutputSource(source, sub));
    EXPECT_EQ(Routings().Size(), 6u);
    TIOChannel& mono = NewOutput(8, 0);
    EXPECT_TRUE(mono.SetOutputSource(source, 0));
    six.DeleteSubChannelObjects();
    EXPECT_EQ(Routings().Size(), 1u);
    // The channel gives up its range as well, so afterwards it has no address from which a routing
    // could be looked up.
    EXPECT_EQ(six.GetProviderCount(), 0u);
    // A unit that goes takes its channels' routings along.
    Bo_ns::TBOBaseVector& routings = Routings();
    // The device, like the list above, is fetched before the deletion, because both are reached
    // through Unit. They belong to the device and outlive the unit, so the list can still be read
    // afterwards.
    Qvd_ns::IBaseDevice* device = Unit->GetDevice();
    ASSERT_TRUE(device->DeleteIOUnit(Unit->GetID()));
    Unit = nullptr;
    EXPECT_EQ(routings.Size(), 0u);
}

TEST_F(IOChannelTest, SettingsTravelBetweenChannels)
{
    TIOChannel& from = NewOutput(0, 0);
    TIOChannel& to = NewOutput(1, 0);
    // A null pointer is accepted in both directions and answered with false.
    EXPECT_FALSE(from.SaveSettings(nullptr));
    EXPECT_FALSE(to.RestoreSettings(nullptr));
    (void)from.SetLabel(u"Speaker");
    (void)from.SetPropValue(u"Dither", static_cast<unsigned char>(2));
    // The settings are a copy of the channel's state at the moment of saving, so renaming the
    // source later does not alter the label they carry.
    TChannelSettings settings;
    EXPECT_TRUE(from.SaveSettings(&settings));
    EXPECT_EQ(settings.Label.GetText(), u"Speaker");
    // Both announce streams: the label is free for the other one only once this one gives it up.
    (void)from.SetLabel(u"Lectern");
    settings.MuteLogics = 0xFF;
    EXPECT_TRUE(to.RestoreSettings(&settings));
    EXPECT_EQ(to.GetLabelValue()->GetText(), u"Speaker");
    EXPECT_EQ(to.GetFlagsWord(), from.GetFlagsWord());
}

TEST_F(IOChannelTest, SettingsTurnOnlyTheChannelsMuteLogics)
{
    // Every device has five mute logics unless its database says otherwise.
    TIOChannel& channel = NewOutput(0, 0);
    TChannelSettings settings;
    // A source has to come along, because the mute logics are kept in the routing that it creates.
    settings.AudioID = 0x00400001u;
    settings.MuteLogics = 0xFF;
    ASSERT_TRUE(channel.RestoreSettings(&settings));
    bool hasSource = false;
    // Of the eight requested bits the lowest five remain, so 0xFF becomes 0x1F. The call also
    // fills hasSource, which here confirms that the restore has set the source.
    EXPECT_EQ(channel.GetMuteLogics(hasSource), 0x1Fu);
    EXPECT_TRUE(hasSource);
    // Logics the channel has are turned off too when their bit is clear.
    settings.MuteLogics = 0x05;
    // Starting from 0x1F, the restore has to clear logics 1, 3 and 4 to arrive at 0x05.
    ASSERT_TRUE(channel.RestoreSettings(&settings));
    EXPECT_EQ(channel.GetMuteLogics(hasSource), 0x05u);
}

TEST_F(IOChannelTest, SettingsCopyAndAssign)
{
    TChannelSettings settings;
    (void)settings.Label.SetText(u"Mic");
    settings.AudioID = 0x01020304;
    settings.ChannelOptions = 0xF0A5;
    settings.LevelAndGroup = 0x07FD;
    settings.MuteLogics = 0x0F;
    // Clone answers with a general pointer that owns the copy. The cast pointer below is only
    // borrowed from it and is valid no longer than the clone.
    const std::unique_ptr<Bo_ns::IQXMClass> clone = settings.Clone();
    auto* copy = dynamic_cast<TChannelSettings*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Label.GetText(), u"Mic");
    EXPECT_EQ(copy->MuteLogics, 0x0Fu);
    TChannelSettings other;
    other.AssignEditObject(settings);
    EXPECT_EQ(other.AudioID, 0x01020304u);
    EXPECT_EQ(other.ChannelOptions, 0xF0A5u);
    EXPECT_EQ(other.LevelAndGroup, 0x07FDu);
    // The unit is an object of another class and has no such settings to give, so the assignment
    // leaves the earlier values in place.
    other.AssignEditObject(*Unit);
    EXPECT_EQ(other.Label.GetText(), u"Mic");
}

TEST_F(IOChannelTest, LogicPortsFindTheirDefinitions)
{
    // The unit made a port of each logic item; a fourth input has no item of its own.
    Bo_ns::TBOBaseVector& gpis = *Unit->GetGPIs()->AsVector();
    // Logic items 1, 3 and 5 have direction 0 and became inputs; items 2 and 4 have direction 1
    // and became outputs.
    ASSERT_EQ(gpis.Size(), 3u);
    ASSERT_EQ(Unit->GetGPOs()->AsVector()->Size(), 2u);
    (void)gpis.Insert(Bo_ns::END);
    std::vector<TInputLogic*> inputs;
    for (std::uint32_t index = 0; index < 4; ++index)
        inputs.push_back(dynamic_cast<TInputLogic*>(gpis.GetByIndex(index)));
    auto* output = dynamic_cast<TOutputLogic*>(Unit->GetGPOs()->AsVector()->GetByIndex(0));
    ASSERT_NE(inputs[3], nullptr);
    ASSERT_NE(output, nullptr);
    // The third GPI is the fifth item: the GPO items between do not count.
    EXPECT_EQ(inputs[2]->GetHWCaption(0), u"Logic 5");
    EXPECT_EQ(inputs[3]->GetHWCaption(0), u"?");
    EXPECT_EQ(output->GetHWCaption(0), u"Logic 2");
    (void)inputs[0]->SetLabel(u"Start");
    EXPECT_EQ(inputs[0]->GetCaption(0), u"Box.Start");
    EXPECT_EQ(inputs[0]->GetTypeText(), u"GPI");
    EXPECT_EQ(output->GetTypeText(), u"GPO");
    EXPECT_EQ(inputs[0]->GetProviderCount(), 1);
    // PullUp has no stored entry of its own. It is part of OPTIONS, where switching it on gives
    // the value 1, so it travels with that entry when the port is written and read.
    EXPECT_EQ(TapeNames(*inputs[0]),
              (std::vector<std::u16string>{u"GPIPROVIDERID", u"OBJECTLABEL", u"OPTIONS"}));
    (void)inputs[0]->SetPropValue(u"PullUp", static_cast<unsigned char>(1));
    EXPECT_EQ(inputs[0]->GetOptions(), 1u);
    const Testing::TBytes bytes = Write(*inputs[0]);
    EXPECT_EQ(Read(bytes, *inputs[1]), Bo_ns::frOk);
    EXPECT_EQ(inputs[1]->GetOptions(), 1u);
    EXPECT_EQ(inputs[1]->GetLabelValue()->GetText(), u"Start");
}

TEST_F(IOChannelTest, ARenamedChannelRenamesTheFaderChannelsOfItsSignal)
{
    TIOChannel& channel = NewChannel(2, 0);
    (void)channel.SetLabel(u"Mic");
    IAudio* audio = Unit->GetDevice()->GetAudio();
    std::vector<TFaderCh*> faders;
    // The three fader channels take the same channel as source and differ only in their label: the
    // channel's old name, none, and one of their own. The first two follow the rename and the
    // third keeps Host, so a name that was given separately is not overwritten.
    for (const char16_t* label : {u"Mic", u"", u"Host"}) {
        auto* fader = dynamic_cast<TFaderCh*>(audio->GetFaderChs()->AsVector()->Insert(Bo_ns::END));
        ASSERT_NE(fader, nullptr);
        (void)fader->GetLabelValue()->SetText(label);
        (void)fader->GetSource()->SetValue(channel.GetFirstAudioID()->GetValue());
        faders.push_back(fader);
    }
    EXPECT_TRUE(channel.ChangeLabel(u"Guest", true));
    EXPECT_EQ(faders[0]->GetLabelValue()->GetText(), u"Guest");
    EXPECT_EQ(faders[1]->GetLabelValue()->GetText(), u"Guest");
    EXPECT_EQ(faders[2]->GetLabelValue()->GetText(), u"Host");
    // The label is Guest already, so there is no change to report.
    EXPECT_FALSE(channel.ChangeLabel(u"Guest", true));
}

TEST_F(IOChannelTest, StreamSubscriptionsMakeAndDeleteTheirConfiguration)
{
    TIOChannel& channel = NewChannel(2, 0);
    Bo_ns::TBOBaseVector& configs =
        *Unit->GetDevice()->GetAudio()->GetAES67StreamConfigs()->AsVector();
    const std::uint32_t before = configs.Size();
    // Clearing a subscription that does not exist answers true but records nothing, so the undo
    // step stays without labels.
    std::vector<std::string> labels = Edit([&] { EXPECT_TRUE(channel.SetSubscription(u"")); });
    EXPECT_EQ(configs.Size(), before);
    EXPECT_TRUE(labels.empty());

    labels = Edit([&] { (void)channel.SetSubscription(u"Studio A"); });
    EXPECT_TRUE(HasLabel(labels, "Add AES Config"));
    ASSERT_NE(channel.GetAESStreamConfig(0, -1), nullptr);
    // The configuration is found by address just as a routing is: its id is the address of
    // sub-channel 0, here 0x102.
    EXPECT_EQ(channel.GetAESStreamConfig(0, -1)->AsQVO()->AsBO()->GetID(),
              channel.GetSubChannelAddress(0));

    // An empty text deletes the configuration and does not leave one without a subscription
    // behind, which brings the list back to its earlier size.
    labels = Edit([&] { EXPECT_TRUE(channel.SetSubscription(u"")); });
    EXPECT_TRUE(HasLabel(labels, "Delete AES COnfig"));
    EXPECT_EQ(channel.GetAESStreamConfig(0, -1), nullptr);
    EXPECT_EQ(configs.Size(), before);
}

TEST_F(IOChannelTest, RemovingAnInputsReferencesClearsTheLogicIDsThatUseIt)
{
    auto* input = dynamic_cast<TInputLogic*>(Unit->GetGPIs()->AsVector()->Insert(Bo_ns::END));
    auto* output = dynamic_cast<TOutputLogic*>(Unit->GetGPOs()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    const std::uint32_t logic = input->GetProvider()->GetLogicID();
    // The logic id must not be 0, because 0 is what a cleared Source holds. Otherwise the check
    // after the removal could not tell a removed reference from one that is still there.
    ASSERT_NE(logic, 0u);
    (void)output->SetPropValue(u"Source", logic);
    ASSERT_EQ(output->GetPropValue<std::uint32_t>(u"Source", false), logic);
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    undo.BeginEditOperation();
    input->RemoveReferences();
    undo.EndEditOperation(u"Edit");
    EXPECT_EQ(output->GetPropValue<std::uint32_t>(u"Source", false), 0u);
    const std::vector<std::string> labels = Testing::LastUndoLabels(undo);
    EXPECT_TRUE(HasLabel(labels, "Remove"));
}

}  // namespace

// ChangeLabel compares the new name with those of other channels and may turn to the presenter, so
// an answer has to be scripted before the call that needs it. SetLabel puts a name in place
// without a request here, which is how the starting state is made.
TEST_F(IOChannelTest, StreamChannelLabelsStayUniqueAndAFixedOneAsksFirst)
{
    Testing::TScriptedPresenter presenter;
    TIOChannel& first = NewChannel(0, 0);
    TIOChannel& second = NewChannel(1, 0);
    (void)first.SetLabel(u"Stage");
    presenter.Expect(0xA1020045, 1);
    // The first channel already has this name, so the second one gets a message and stays without
    // a label.
    EXPECT_FALSE(second.ChangeLabel(u"Stage", false));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, 0xA1020045u);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"O");
    EXPECT_EQ(second.GetLabelValue()->GetText(), u"");
    // No answer is scripted for this call, and the count of three requests further down confirms
    // that it asks nothing.
    EXPECT_TRUE(second.ChangeLabel(u"stage", false)) << "compared exactly";

    (void)second.SetPropValue(u"FixedCh", static_cast<unsigned char>(1));
    // A fixed channel that already has a label asks before it is renamed. Answer 7 keeps the old
    // label and makes the call return false; answer 6 lets the rename go through.
    presenter.Expect(0x61020044, 7);
    EXPECT_FALSE(second.ChangeLabel(u"Foyer", false));
    EXPECT_EQ(second.GetLabelValue()->GetText(), u"stage");
    presenter.Expect(0x61020044, 6);
    EXPECT_TRUE(second.ChangeLabel(u"Foyer", false));
    EXPECT_EQ(second.GetLabelValue()->GetText(), u"Foyer");
    // One message and two questions have been shown so far. The count is still three at the end,
    // so the last rename goes through without asking.
    ASSERT_EQ(presenter.Requests().size(), 3u);
    EXPECT_EQ(presenter.Requests()[1].Letters, u"YN");

    // A fixed channel that had no label yet takes its first one without a question.
    (void)first.SetLabel(u"");
    (void)first.SetPropValue(u"FixedCh", static_cast<unsigned char>(1));
    EXPECT_TRUE(first.ChangeLabel(u"Hall", false));
    EXPECT_EQ(presenter.Requests().size(), 3u);
}

TEST_F(IOChannelTest, RenamingAStreamChannelRenamesTheStreamNamesOfItsLabel)
{
    TIOChannel& announcing = NewChannel(0, 0);
    (void)announcing.SetLabel(u"Stage");
    TStreamNameID announced(&NewChannel(2, 0), nullptr);
    // This name contains the old label too, but after the @, where it has to be left alone.
    TStreamNameID other(Unit, nullptr);
    ASSERT_TRUE(announced.SetText(u"Stage@Box.Site.Home"));
    ASSERT_TRUE(other.SetText(u"Box@Stage.Site.Home"));
    EXPECT_TRUE(announcing.ChangeLabel(u"Foyer", false));
    EXPECT_EQ(announced.GetText(), u"Foyer@Box.Site.Home");
    EXPECT_EQ(other.GetText(), u"Box@Stage.Site.Home") << "only the label part is renamed";
}

namespace {

/// The unit with a range of each direction, for channels of the part's output signal.
class IOChannelOutputTest : public IOChannelTest
{
protected:
    // The inputs end at 0x10F, so the two ranges of the unit have no address in common and a
    // routing id tells an input from an output.
    static constexpr std::uint32_t UnitOutputFirst = 0x200;

    // The base constructor has already made the part and the unit, so this one looks the part up
    // and replaces the unit's single range with two. Their order in the array is the order of the
    // providers: index 0 is the input range and index 1 the output range.
    IOChannelOutputTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            auto* part = dataSet ? dynamic_cast<Hwinfo_ns::THWPartInfo*>(
                             dataSet->GetParts().GetByID(ChannelTestPartType))
                                 : nullptr;
            if (!part)
                throw std::runtime_error("no part");
            Blocks.push_back(part->GetDefaultFctBlock(0));
        }
        const TAudioIDCreationInfo ranges[] = {
            {ChannelTestSignalKind, 0, 16, false, ChannelTestUnitFirst, 0, false},
            {OutputKind, 0, 16, true, UnitOutputFirst, 0, false}};
        // Both descriptions go into one call, because it sets the complete list and does not add
        // to it. Passing only the output range would take the input range away, and the channels
        // of NewChannel would lose the range they lie in.
        Unit->GetProviderList().Update(std::span(ranges), nullptr);
        for (std::uint32_t index = 0; index < 2; ++index)
            Unit->GetProvider(index)->AssignRange(&ranges[index]);
    }

    /// An output channel of the output signal at the offset into the unit's output range.
    TIOChannel& NewLine(std::uint32_t offset, std::uint32_t format)
    {
        // The kind is that of the part's output signal, so the definition Out 1, which spans four
        // offsets, can be found for offsets 0 to 3. Offset 1 becomes address 0x201.
        auto* channel =
            dynamic_cast<TIOChannel*>(Unit->GetChannels()->AsVector()->Insert(Bo_ns::END));
        if (!channel)
            throw std::runtime_error("no channel");
        Assign(*channel, TAudioIDCreationInfo(OutputKind, format, 1, true, UnitOutputFirst + offset,
                                              offset, true));
        return *channel;
    }

    /// Every mute-logic count the channels' part is to declare.
    void SetMuteLogicCount(std::int32_t count)
    {
        // The count goes into the blocks of both data sets, so it holds whichever of them is read.
        for (Hwinfo_ns::THWFctBlock* block : Blocks)
            (void)block->SetConstValue(u"RESOURCE.MAX_MUTE_LOGICS", count);
    }

    TAudioID Source(std::uint32_t value) const
    {
        return TAudioID(static_cast<IQVProject*>(Project.get()), value);
    }

    // One block for each data set, borrowed from the database, which keeps the ownership.
    std::vector<Hwinfo_ns::THWFctBlock*> Blocks;
};

TEST_F(IOChannelTest, DefinitionsOutsideThePartOrTheUnitsRangeAreNotFound)
{
    // A range that a file puts below its unit's first address.
    auto* below = dynamic_cast<TIOChannel*>(Unit->GetChannels()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(below, nullptr);
    // The address is 0xFF, one below the unit's first. The distance would be -1, or a huge number
    // in unsigned arithmetic, and neither may select a definition: the answer is null for both
    // values of the flag.
    Assign(*below, TAudioIDCreationInfo(ChannelTestSignalKind, 0, 1, false,
                                        ChannelTestUnitFirst - 1, 0, true));
    EXPECT_EQ(below->GetChannelInfo(false), nullptr);
    EXPECT_EQ(below->GetChannelInfo(true), nullptr);

    // A kind of signal the part does not have: nothing is found, and nothing remembered.
    auto* foreign = dynamic_cast<TIOChannel*>(Unit->GetChannels()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(foreign, nullptr);
    // The address is the unit's first and would be found for the right kind. Only the kind 99,
    // which no signal of the part has, makes the look-up fail.
    Assign(*foreign, TAudioIDCreationInfo(99, 0, 1, false, ChannelTestUnitFirst, 0, true));
    EXPECT_EQ(foreign->GetSignalInfo(), nullptr);
    EXPECT_EQ(foreign->GetPropertyText(u"PortLabel", nullptr, u""), u"(unknown)");
    // Each read reports its failure: without a value, or with 0.
    Bo_ns::TQXMPropertyData value;
    // The return value is what a caller has to test. The numeric properties below put 0 into the
    // value when they fail, so the number alone does not tell a failed read from a real 0.
    EXPECT_FALSE(foreign->FindProperty(u"HWLabel", false)->GetValue(value));
    EXPECT_EQ(value.GetVarType(), Platform::VT_EMPTY);
    for (const char16_t* name : {u"IOType", u"ASSOC", u"ChGroup"}) {
        Bo_ns::TQXMPropertyData number;
        EXPECT_FALSE(foreign->FindProperty(name, false)->GetValue(number))
            << Platform::UStringToUtf8(name);
        EXPECT_EQ(number.AsUInt(), 0u);
    }
}

TEST_F(IOChannelTest, TheCachesHoldUntilTheyAreReset)
{
    TIOChannel& channel = NewChannel(0, 0);
    Hwinfo_ns::IHWChannel* own = channel.GetChannelInfo(false);
    Hwinfo_ns::IHWChannel* other = NewChannel(3, 0).GetChannelInfo(false);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    // The definitions at offsets 0 and 3 must differ, or planting the second one in the first
    // channel's cache would prove nothing.
    ASSERT_NE(own, other);
    // Once filled, the cache answers without looking the position up again.
    channel.RememberHWInfo(channel.GetSignalInfo(), other);
    EXPECT_EQ(channel.GetChannelInfo(false), other);
    EXPECT_EQ(channel.GetPropertyText(u"HWLabel", nullptr, u""), u"Mic 3");
    EXPECT_TRUE(channel.ResetHWInfoCache());
    EXPECT_EQ(channel.GetChannelInfo(false), own);
    EXPECT_EQ(channel.GetPropertyText(u"HWLabel", nullptr, u""), u"Mic 1");
}

TEST_F(IOChannelTest, TheInterfaceReachesTheChannelsOperations)
{
    // One object is used through its interface and through its class, and the answers must agree.
    // For routings the pointers are compared and not the contents, so both ways have to end at the
    // same entry.
    TIOChannel& stereo = NewOutput(4, 1);
    IQVChannel& face = stereo;
    EXPECT_EQ(face.GetAudioID(0).GetValue(), stereo.GetFirstAudioID()->GetValue());
    EXPECT_EQ(face.GetAudioID(1).GetAddress(), stereo.GetSubChannelAddress(1));
    EXPECT_EQ(stereo.GetAudioIDIntf(0), static_cast<IAudioID*>(stereo.GetFirstAudioID()));
    const TAudioID source(static_cast<IQVProject*>(Project.get()), 0x00400001u);
    EXPECT_TRUE(face.SetOutputSource(source, 1));
    EXPECT_TRUE(face.HasOutputRouting());
    EXPECT_EQ(face.GetOutputRouting(1, -1), stereo.GetOutputRouting(1, -1));
    EXPECT_EQ(face.GetAESStreamConfig(0, -1), nullptr);
    EXPECT_EQ(face.AsSignalProvidingObject(), stereo.AsSignalProvidingObject());

    // Without a range the channel has no ids at all.
    TIOChannel& bare = NewOutput(8, 0);
    // Clearing the ranges takes away address and direction alike: the id is unset, its interface
    // is null and the type text is empty.
    bare.GetProviderList().Clear();
    EXPECT_FALSE(bare.GetAudioID(0).IsSet());
    EXPECT_EQ(bare.GetAudioIDIntf(0), nullptr);
    EXPECT_EQ(bare.GetTypeText(), u"");
}

TEST_F(IOChannelOutputTest, ALabelThatIsTheHardwaresFollowsTheRoutedSource)
{
    TIOChannel& plain = NewLine(0, 0);
    TIOChannel& named = NewLine(1, 0);
    for (std::uint32_t i = 0; i < Unit->GetProviderCount(); ++i)
        fprintf(stderr, "DBG u%u kind=%u out=%d first=%x n=%u\n", i,
                Unit->GetProvider(i)->GetKind(), Unit->GetProvider(i)->IsOutput(),
                Unit->GetProvider(i)->GetFirstAddress(), Unit->GetProvider(i)->GetCount());
    // The label follows the source only if it equals the hardware's, so the text that is set next
    // is first checked against the definition.
    ASSERT_EQ(plain.GetPropertyText(u"HWLabel", nullptr, u""), u"Out 1");
    (void)plain.SetLabel(u"Out 1");
    (void)named.SetLabel(u"Speaker");
    TAudioID source = Source(0x00400001u);
    EXPECT_TRUE(plain.SetOutputSource(source, 0));
    EXPECT_TRUE(named.SetOutputSource(source, 0));
    // The label keeps the first sixteen characters of the name.
    EXPECT_EQ(plain.GetLabelValue()->GetText(),
              source.GetPairText(false, false, false).substr(0, 16));
    // Rules out that the source itself is called Out 1, in which case a label that was never
    // changed would pass the check above.
    EXPECT_NE(plain.GetLabelValue()->GetText(), u"Out 1");
    EXPECT_EQ(named.GetLabelValue()->GetText(), u"Speaker");
    EXPECT_EQ(plain.GetOutputSource(0), 0x00400001u);
    // The property gives the source's name in full and not cut to the length of the label.
    EXPECT_EQ(plain.GetPropertyText(u"Source", nullptr, u""),
              source.GetPairText(false, false, false));
}

// The outputs lie at 0x200 and 0x201, and 0x201 would be the second address if the first output
// were a pair. The deletion therefore has to go by the channel's format, or a single output would
// take its neighbour's routing along.
TEST_F(IOChannelOutputTest, DeletingAMonoOutputLeavesItsNeighboursRouting)
{
    TIOChannel& mono = NewLine(0, 0);
    TIOChannel& neighbour = NewLine(1, 0);
    const TAudioID source = Source(0x00400001u);
    ASSERT_TRUE(mono.SetOutputSource(source, 0));
    ASSERT_TRUE(neighbour.SetOutputSource(source, 0));
    // Every sub-channel of a single signal is its first address: one routing.
    ASSERT_TRUE(mono.SetOutputSource(source, 1));
    ASSERT_EQ(Routings().Size(), 2u);
    (void)mono.SetSubscription(u"Studio A");
    ASSERT_NE(mono.GetAESStreamConfig(0, -1), nullptr);
    Bo_ns::TBOBaseVector& configs =
        *Unit->GetDevice()->GetAudio()->GetAES67StreamConfigs()->AsVector();
    const std::uint32_t configsBefore = configs.Size();

    // Each object is recorded once. The routing goes with sub-channel 0, and sub-channel 1, which
    // has the same address, finds nothing more to delete.
    const std::vector<std::string> labels = Edit([&] { mono.DeleteSubChannelObjects(); });
    EXPECT_TRUE(HasLabel(labels, "Delete SubChannel(0) Output-Routing"));
    EXPECT_FALSE(HasLabel(labels, "Delete SubChannel(1) Output-Routing"));
    EXPECT_TRUE(HasLabel(labels, "Delete SubChannel(0) AES Stream Config"));
    EXPECT_EQ(Routings().Size(), 1u);
    EXPECT_NE(neighbour.GetOutputRouting(0, -1), nullptr);
    EXPECT_EQ(configs.Size(), configsBefore - 1);
}

TEST_F(IOChannelOutputTest, MovingReKeysAnOutputsRoutingsOnly)
{
    TIOChannel& stereo = NewLine(0, 1);
    const TAudioID source = Source(0x00400001u);
    ASSERT_TRUE(stereo.SetOutputSource(source, 0));
    ASSERT_TRUE(stereo.SetOutputSource(source, 1));
    // Both entries move by the same distance of 6, so 0x200 becomes 0x206 and 0x201 becomes 0x207.
    // The old ids must be gone, which shows that the entries were moved and not copied.
    stereo.MoveOutputRoutings(UnitOutputFirst, UnitOutputFirst + 6);
    Bo_ns::TBOBaseVector& routings = Routings();
    EXPECT_EQ(routings.GetByID(UnitOutputFirst), nullptr);
    EXPECT_EQ(routings.GetByID(UnitOutputFirst + 1), nullptr);
    EXPECT_NE(routings.GetByID(UnitOutputFirst + 6), nullptr);
    EXPECT_NE(routings.GetByID(UnitOutputFirst + 7), nullptr);

    // An input's routing entries, however they came, stay where they are.
    TIOChannel& input = NewChannel(0, 0);
    ASSERT_TRUE(input.SetOutputSource(source, 0));
    input.MoveOutputRoutings(ChannelTestUnitFirst, ChannelTestUnitFirst + 6);
    EXPECT_NE(routings.GetByID(ChannelTestUnitFirst), nullptr);
    EXPECT_EQ(routings.GetByID(ChannelTestUnitFirst + 6), nullptr);
}

TEST_F(IOChannelOutputTest, RestoredMuteLogicsStopAtThePartsCount)
{
    // The count has to be declared before the settings are restored, because the restore is where
    // it acts as a limit.
    SetMuteLogicCount(4);
    TIOChannel& from = NewLine(0, 0);
    TIOChannel& to = NewLine(1, 0);
    ASSERT_TRUE(from.SetOutputSource(Source(0x00400001u), 0));
    // Setting a logic directly is not held to the declared count of four, so all eight bits are
    // set and saved as 0xFF. The restore into the other channel keeps the lowest four, 0x0F.
    for (std::uint32_t bit = 0; bit < 8; ++bit)
        (void)from.SetMuteLogic(bit, true);
    TChannelSettings settings;
    ASSERT_TRUE(from.SaveSettings(&settings));
    EXPECT_EQ(settings.MuteLogics, 0xFFu);
    EXPECT_EQ(settings.AudioID, 0x00400001u);
    ASSERT_TRUE(to.RestoreSettings(&settings));
    bool hasSource = false;
    EXPECT_EQ(to.GetMuteLogics(hasSource), 0x0Fu);
    EXPECT_TRUE(hasSource);
}

TEST_F(IOChannelOutputTest, AnUnknownOrAPairedOutputNamesItsEntry)
{
    auto* audio = dynamic_cast<Bo_ns::IBlockObject*>(Unit->GetDevice()->GetAudio());
    ASSERT_NE(audio, nullptr);
    // The id it gets below, 0x7000, lies outside both ranges of the unit, so the entry belongs to
    // none of its channels.
    TOutputRouting routing(audio);
    (void)routing.SetID(0x7000, 0);
    // All eight digits, the device's among them.
    (void)routing.SetPropValue(u"Source", 0x05002345u);
    EXPECT_EQ(routing.GetInfoText(), u"Unknown: 05002345");
}

TEST_F(IOChannelTest, SelectorSourcesFollowTheLabelByTheWizardMode)
{
    TIOChannel& channel = NewChannel(2, 0);
    (void)channel.SetLabel(u"Mic");
    IBaseDevice& device = *Unit->GetDevice();
    IAudio& audio = *device.GetAudio();
    Bo_ns::TBOBaseVector& lists = *audio.GetSelSourceLists()->AsVector();
    auto* list = dynamic_cast<ISelSourceList*>(lists.Insert(Bo_ns::END));
    ASSERT_NE(list, nullptr);
    (void)lists.GetByIndex(0)->SetID(1, 0);
    const TAudioID own = channel.GetAudioID(0);
    // The same id can be added repeatedly and makes a new entry each time, which gives three
    // entries that refer to one channel.
    for (std::uint32_t count = 0; count < 3; ++count)
        audio.AddAudioIDToSelectorSourceList(own, 0);
    Bo_ns::TBOBaseVector& sources = *list->GetSources()->AsVector();
    ASSERT_EQ(sources.Size(), 3u);
    std::vector<TSelSource*> entries;
    for (std::uint32_t index = 0; index < 3; ++index)
        entries.push_back(dynamic_cast<TSelSource*>(sources.GetByIndex(index)));
    (void)entries[0]->SetLabel(u"Mic");
    (void)entries[1]->SetLabel(u"");
    (void)entries[2]->SetLabel(u"Host");
    // The labels are read anew at each call, so one helper serves the check after each rename.
    const auto labels = [&entries] {
        std::vector<Platform::UString> texts;
        for (TSelSource* entry : entries)
            texts.push_back(entry->GetLabelValue()->GetText());
        return texts;
    };

    // Without the wizard only the entries that carry the old label or none follow.
    EXPECT_TRUE(channel.ChangeLabel(u"Guest", false));
    EXPECT_EQ(labels(), (std::vector<Platform::UString>{u"Guest", u"Guest", u"Host"}));
    // A wizard-made configuration names every entry of the channel after it.
    (void)device.AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode",
                                                            static_cast<unsigned char>(1));
    // Makes sure that the mode was really taken, because the outcome of the second rename depends
    // on it.
    ASSERT_EQ(device.AsQVO()->AsPropertyManager()->GetPropValue<unsigned char>(u"WizMode", false),
              1);
    // The third entry is called Host, which is neither the old label nor empty, so only the mode
    // can make it follow.
    EXPECT_TRUE(channel.ChangeLabel(u"Speaker", false));
    EXPECT_EQ(labels(), (std::vector<Platform::UString>{u"Speaker", u"Speaker", u"Speaker"}));
}

TEST_F(IOChannelTest, RemovedReferencesAreRecordedWithTheirLogicID)
{
    // These ports were made by the unit from the part's logic items, so none has to be inserted
    // first.
    auto* input = dynamic_cast<TInputLogic*>(Unit->GetGPIs()->AsVector()->GetByIndex(0));
    auto* output = dynamic_cast<TOutputLogic*>(Unit->GetGPOs()->AsVector()->GetByIndex(0));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    IInputLogic& face = *input;
    EXPECT_EQ(face.AsIOLogic(), input->AsIOLogic());
    EXPECT_EQ(face.AsQVO(), static_cast<IQVObject*>(input));
    EXPECT_EQ(face.AsLogicIDProviding(), static_cast<ILogicIDProviding*>(input));
    const std::uint32_t logic = input->GetProvider()->GetLogicID();
    (void)output->SetPropValue(u"Source", logic);
    (void)output->SetLabel(u"Lamp");
    auto* copy = dynamic_cast<TOutputLogic*>(Unit->GetGPOs()->AsVector()->GetByIndex(1));
    ASSERT_NE(copy, nullptr);
    // Writing one output and reading it into the other carries Source over together with the
    // label, which gives the input two users.
    ASSERT_EQ(Read(Write(*output), *copy), Bo_ns::frOk);
    EXPECT_EQ(copy->GetPropValue<std::uint32_t>(u"Source", false), logic);
    EXPECT_EQ(copy->GetLabelValue()->GetText(), u"Lamp");

    const std::vector<std::string> labels = Edit([&] { input->RemoveReferences(); });
    // Both outputs that used the input lose it, each with its own record.
    ASSERT_EQ(labels.size(), 2u);
    // Each record has to begin with Remove and to name the LogicID that was taken out, so both
    // outputs can be traced in the undo step.
    for (const std::string& label : labels) {
        EXPECT_EQ(label.rfind("Remove", 0), 0u) << label;
        EXPECT_NE(label.find(".'LogicID'="), std::string::npos) << label;
    }
    EXPECT_EQ(output->GetPropValue<std::uint32_t>(u"Source", false), 0u);
    EXPECT_EQ(copy->GetPropValue<std::uint32_t>(u"Source", false), 0u);
    // Source is still written after it has been cleared, so a missing reference is stored as a
    // value and not by leaving the entry out.
    EXPECT_EQ(TapeNames(*output), (std::vector<std::u16string>{u"SOURCE", u"OBJECTLABEL"}));
}

}  // namespace
