/*
 * Checks how channels and signals pack their named properties into 32-bit words, how XML elements
 * fill them, and what their stored form contains. Values go in by property name or through an
 * imported element, and the tests then compare the raw words, the values read back by name, or
 * both. The fixture holds one data set with two constants and one signal, and channels imported
 * through it join that signal and move its range. The last part records what a write filter
 * receives and compares it with an expected tape.
 */
#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/TapeFilter.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWChannel;
using Hwinfo_ns::THWSignal;
using Platform::UString;

/// One bit field of a channel as the word table gives it.
struct TField
{
    const char16_t* Name;
    // Index for GetWord, from 0 to 2.
    std::size_t Word;
    // Position of the field's lowest bit, so IOType with shift 18 and width 6 covers bits 18 to
    // 23.
    int Shift;
    int Width;
};

// No two entries overlap. Bits 27, 30 and 31 of word 0 and bits 17 to 23 of word 2 belong to no
// entry. The order matters too, because Values() returns its results in it and a test finds a
// field's value by its index here.
const TField ChannelFields[] = {
    {u"Offset", 0, 0, 15},     {u"IOFlag", 0, 15, 1},  {u"Format", 0, 16, 2},
    {u"IOType", 0, 18, 6},     {u"Dither", 0, 24, 2},  {u"AES", 0, 26, 1},
    {u"OutputMode", 0, 28, 1}, {u"SRC", 0, 29, 1},     {u"Assoc", 1, 0, 16},
    {u"Range", 1, 16, 16},     {u"Headroom", 2, 0, 8}, {u"MaxLevel", 2, 8, 8},
    {u"Audiogroup", 2, 16, 1}, {u"ChGroup", 2, 24, 8},
};

std::array<std::uint32_t, 3> Words(const THWChannel& channel)
{
    return {channel.GetWord(0), channel.GetWord(1), channel.GetWord(2)};
}

// Reads the fields by name, so it checks the property access independently of Words(), which
// bypasses the names.
std::vector<int> Values(THWChannel& channel)
{
    std::vector<int> values;
    for (const TField& field : ChannelFields)
        values.push_back(channel.GetPropValue<int>(field.Name, false));
    return values;
}

std::string ShowName(const char16_t* name)
{
    return testing::PrintToString(UString(name));
}

class HWSignalTest : public HWDBTesting::THWElementTest
{
protected:
    // These constants let an element say Format="$AES3" and type="$MADI" and get 1 and 12. The
    // part before the dot is not written in the attribute.
    HWSignalTest()
    {
        HWDBTesting::AddDefines(DataSet.GetConsts(),
                                {{u"AUDIOFORMAT.AES3", 1}, {u"IOTYPE.MADI", 12}});
    }

    // The channel becomes part of Signal, so ids and the signal's range carry on from one call to
    // the next within a test.
    THWChannel& Import(const char* element)
    {
        THWChannel* channel = Signal.ImportChannel(Element(element));
        EXPECT_NE(channel, nullptr) << element;
        return *channel;
    }
    // This is the signal's own Range, the number of slots it spans. A channel has a property of
    // the same name.
    std::uint32_t Range() { return Signal.GetPropValue<unsigned int>(u"Range", false); }

    // Signal keeps the address of DataSet, so DataSet has to stay declared first: members are
    // built in this order and destroyed in reverse.
    Hwinfo_ns::THWInfoRoot DataSet;
    THWSignal Signal{&DataSet};
};

TEST_F(HWSignalTest, NewChannelHoldsTheDefaults)
{
    THWChannel channel(nullptr);
    EXPECT_EQ(channel.GetPropertyText(u"Label", nullptr, u""), u"IOChannel");
    EXPECT_EQ(channel.GetPropValue<int>(u"Offset", false), 0);
    EXPECT_EQ(channel.GetPropValue<int>(u"IOType", false), 0);
    // The levels are read as char so that the byte 0xF7 comes back as -9 and not 247, which relies
    // on plain char being signed.
    EXPECT_EQ(channel.GetPropValue<char>(u"Headroom", false), -9);
    EXPECT_EQ(channel.GetPropValue<char>(u"MaxLevel", false), 18);
    // -9 is 0xF7 in bits 0-7, 18 is 0x12 in bits 8-15; every other bit is clear.
    EXPECT_EQ(Words(channel), (std::array<std::uint32_t, 3>{0, 0, 0x000012F7}));
}

TEST_F(HWSignalTest, ChannelsOfOneClassDescriptionKeepTheirOwnValues)
{
    // Every channel's properties come from one description of the class: only the storages
    // are the channel's own.
    auto first = std::make_unique<THWChannel>(nullptr);
    // Both channels are alive while the values are set, so a value kept in the common description
    // would show up in the other channel.
    THWChannel second(nullptr);
    (void)first->SetPropValue(u"IOType", 12);
    (void)first->SetPropValue(u"Label", u"First");
    (void)second.SetPropValue(u"chgroup", 3);
    EXPECT_EQ(first->GetPropValue<int>(u"IOType", false), 12);
    EXPECT_EQ(second.GetPropValue<int>(u"IOType", false), 0);
    EXPECT_EQ(first->GetPropValue<int>(u"ChGroup", false), 0);
    EXPECT_EQ(second.GetName(), u"IOChannel");
    // Destroying one channel must leave the description usable for the other, which is read by
    // name right after this.
    first.reset();
    EXPECT_EQ(second.GetPropValue<int>(u"ChGroup", false), 3);
    // ChGroup 3 sits in bits 24 to 31 above the default levels 0x12F7. It was set as "chgroup", so
    // property names ignore case.
    EXPECT_EQ(Words(second), (std::array<std::uint32_t, 3>{0, 0, 0x030012F7}));
    // The one extra property is Label, which is text and has no place in the words.
    EXPECT_EQ(second.GetProperties().size(), std::size(ChannelFields) + 1);
}

TEST_F(HWSignalTest, EachFieldAtItsLargestLeavesTheOthers)
{
    for (const TField& field : ChannelFields) {
        SCOPED_TRACE(ShowName(field.Name));
        THWChannel channel(nullptr);
        const std::array<std::uint32_t, 3> before = Words(channel);
        std::vector<int> expected = Values(channel);
        // Format, with width 2 and shift 16, gives 3 << 16 = 0x00030000. Width 32 has its own
        // branch because shifting a 32-bit value by 32 is undefined.
        const std::uint32_t mask = (field.Width == 32 ? 0xFFFFFFFFu : (1u << field.Width) - 1)
                                   << field.Shift;
        const bool isSigned =
            field.Name == UString(u"Headroom") || field.Name == UString(u"MaxLevel");
        // A signed byte ends at 127. The unsigned maximum 255 would read back as -1 and spoil the
        // comparison by value.
        const int largest = isSigned ? 127 : static_cast<int>((1u << field.Width) - 1);
        (void)channel.SetPropValue(field.Name, largest);
        std::array<std::uint32_t, 3> after = before;
        // Clears the field's old bits before putting in the new ones. For MaxLevel, 0x000012F7
        // loses 0x1200 and gains 0x7F00, which gives 0x00007FF7.
        after[field.Word] = (before[field.Word] & ~mask)
                            | ((static_cast<std::uint32_t>(largest) << field.Shift) & mask);
        EXPECT_EQ(Words(channel), after);
        // The loop variable must stay a reference into ChannelFields, since its address gives the
        // index. With a copy the subtraction would be meaningless.
        expected[static_cast<std::size_t>(&field - ChannelFields)] = largest;
        EXPECT_EQ(Values(channel), expected);
    }
}

TEST_F(HWSignalTest, EveryFieldSetGivesTheWordsOfTheTable)
{
    THWChannel channel(nullptr);
    // Multi-bit fields get values with mixed bits where possible, so a wrong shift or width
    // changes the resulting word.
    const std::pair<const char16_t*, int> values[] = {
        {u"Offset", 0x1234}, {u"IOFlag", 1},     {u"Format", 3},      {u"IOType", 0x2A},
        {u"Dither", 2},      {u"AES", 1},        {u"OutputMode", 1},  {u"SRC", 1},
        {u"Assoc", 0xBEEF},  {u"Range", 0x0102}, {u"Headroom", -100}, {u"MaxLevel", 100},
        {u"Audiogroup", 1},  {u"ChGroup", 0xA5},
    };
    for (const auto& [name, value] : values)
        (void)channel.SetPropValue(name, value);
    // Word 0: 0x1234 | 1 << 15 | 3 << 16 | 0x2A << 18 | 2 << 24 | 1 << 26 | 1 << 28 | 1 << 29.
    EXPECT_EQ(channel.GetWord(0), 0x36AB9234u);
    // Word 1: Range 0x0102 above Assoc 0xBEEF.
    EXPECT_EQ(channel.GetWord(1), 0x0102BEEFu);
    // Word 2: ChGroup 0xA5, Audiogroup 1, MaxLevel 0x64, Headroom -100 = 0x9C.
    EXPECT_EQ(channel.GetWord(2), 0xA501649Cu);
    for (const auto& [name, value] : values) {
        // Wrapping one side in UString compares the text. Two bare char16_t pointers would compare
        // their addresses.
        const bool level = name == UString(u"Headroom") || name == UString(u"MaxLevel");
        // The levels are signed 8-bit values.
        const int read = level ? channel.GetPropValue<char>(name, false)
                               : channel.GetPropValue<int>(name, false);
        EXPECT_EQ(read, value) << ShowName(name);
    }
}

// Values too large for a field lose their upper bits without touching the neighbour: 7 is 111 in
// binary and leaves 3 in the two bits of Format, 5 is 101 and leaves 1 in Dither. Offset at 0x7FFF
// fills its 15 bits and IOFlag just above stays 0.
TEST_F(HWSignalTest, WideValuesKeepTheirFieldsBitsOnly)
{
    THWChannel channel(nullptr);
    (void)channel.SetPropValue(u"Format", 7);
    (void)channel.SetPropValue(u"Dither", 5);
    (void)channel.SetPropValue(u"Offset", 0x7FFF);
    EXPECT_EQ(channel.GetPropValue<int>(u"Format", false), 3);
    EXPECT_EQ(channel.GetPropValue<int>(u"Dither", false), 1);
    EXPECT_EQ(channel.GetPropValue<int>(u"Offset", false), 0x7FFF);
    EXPECT_EQ(channel.GetPropValue<int>(u"IOFlag", false), 0);
    EXPECT_EQ(channel.GetWord(0), 0x01037FFFu);
}

// Range takes bits 0 to 13, StaticRange and IOFlag fill bits 14 and 15, and Type starts at bit 16,
// so 63 << 16 gives 0x003F0000.
TEST_F(HWSignalTest, SignalFieldsShareOneWord)
{
    (void)Signal.SetPropValue(u"Range", 0x3FFF);
    (void)Signal.SetPropValue(u"StaticRange", 1);
    (void)Signal.SetPropValue(u"IOFlag", 1);
    (void)Signal.SetPropValue(u"Type", 63);
    EXPECT_EQ(Signal.GetSignalWord(), 0x003FFFFFu);
    (void)Signal.SetPropValue(u"Type", 5);
    // Going from 63 down to 5 shows that setting a field clears its old bits. Merely or-ing the
    // value in would leave 0x003FFFFF.
    EXPECT_EQ(Signal.GetSignalWord(), 0x0005FFFFu);
    // The name is built from the current Type and Range, as the signal was given none.
    EXPECT_EQ(Signal.GetName(), u"Signal Type 5 Range 16383");
}

TEST_F(HWSignalTest, ChannelReadsItsAttributes)
{
    (void)Signal.SetPropValue(u"IOFlag", 1);
    // The element has no IOFlag, so the 1 expected below comes from the signal, which must have it
    // set before the import. Other="9" matches no property and must not disturb the rest.
    THWChannel& channel =
        Import(R"(<CHANNEL name="Left" Offset="4" Format="$AES3" type="$MADI" Assoc="7" )"
               R"(Range="4" Headroom="-20" MaxLevel="24" ChGroup="3" Other="9"/>)");
    EXPECT_EQ(channel.GetID(), 1u);
    EXPECT_EQ(channel.GetName(), u"Left");
    EXPECT_EQ(channel.GetPropValue<int>(u"IOFlag", false), 1);
    EXPECT_EQ(channel.GetPropValue<int>(u"Offset", false), 4);
    EXPECT_EQ(channel.GetPropValue<int>(u"Format", false), 1);
    EXPECT_EQ(channel.GetPropValue<int>(u"IOType", false), 12);
    EXPECT_EQ(channel.GetPropValue<int>(u"Assoc", false), 7);
    EXPECT_EQ(channel.GetPropValue<int>(u"Range", false), 4);
    EXPECT_EQ(channel.GetPropValue<char>(u"Headroom", false), -20);
    EXPECT_EQ(channel.GetPropValue<char>(u"MaxLevel", false), 24);
    EXPECT_EQ(channel.GetPropValue<int>(u"ChGroup", false), 3);
    // The block starts at slot 4 and is 4 slots long, so the signal now ends at 8.
    EXPECT_EQ(Range(), 8u);
}

TEST_F(HWSignalTest, ChannelWithoutAttributesTakesTheDefaults)
{
    THWChannel& channel = Import("<CHANNEL/>");
    // An import without a name leaves the label empty, whereas a newly built channel is called
    // "IOChannel".
    EXPECT_EQ(channel.GetName(), u"");
    // The not-given value 0x7FFFFFFA keeps the bits its fields hold.
    EXPECT_EQ(channel.GetPropValue<int>(u"Offset", false), 0x7FFA);
    // The lowest two bits of 0x7FFFFFFA are 10 in binary, hence 2.
    EXPECT_EQ(channel.GetPropValue<int>(u"Format", false), 2);
    EXPECT_EQ(channel.GetPropValue<int>(u"IOType", false), 0);
    EXPECT_EQ(channel.GetPropValue<int>(u"Range", false), 2);
    EXPECT_EQ(channel.GetPropValue<char>(u"Headroom", false), -9);
    EXPECT_EQ(channel.GetPropValue<char>(u"MaxLevel", false), 18);
}

TEST_F(HWSignalTest, SignalRangeFollowsTheLastChannel)
{
    struct TCase
    {
        std::vector<const char*> Channels;
        std::uint32_t Range;
    };
    // The range becomes the end of the last imported block, not the largest end seen: offsets 4,
    // 2, 0 with the default length 2 finish at 2. An odd offset counts from the slot below, so
    // offset 5 with length 4 gives 4 + 4 = 8.
    const TCase cases[] = {
        {{R"(<CHANNEL Offset="0"/>)", R"(<CHANNEL Offset="2"/>)", R"(<CHANNEL Offset="4"/>)"}, 6},
        {{R"(<CHANNEL Offset="4"/>)", R"(<CHANNEL Offset="2"/>)", R"(<CHANNEL Offset="0"/>)"}, 2},
        {{R"(<CHANNEL Offset="3" Range="2"/>)"}, 4},
        {{R"(<CHANNEL Offset="5" Range="4"/>)"}, 8},
        // A channel without slots has no block end: the range stays.
        {{R"(<CHANNEL Offset="2"/>)", R"(<CHANNEL Offset="9" Range="0"/>)"}, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Channels.front());
        // A new signal for each case, because the range left by the previous case would otherwise
        // carry over.
        THWSignal signal(&DataSet);
        for (const char* element : c.Channels)
            ASSERT_NE(signal.ImportChannel(Element(element)), nullptr);
        EXPECT_EQ(signal.GetPropValue<unsigned int>(u"Range", false), c.Range);
    }
}

// Without StaticRange this import would move the range to 8 + 4 = 12.
TEST_F(HWSignalTest, StaticRangeStaysAsGiven)
{
    (void)Signal.SetPropValue(u"Range", 3);
    (void)Signal.SetPropValue(u"StaticRange", 1);
    (void)Import(R"(<CHANNEL Offset="8" Range="4"/>)");
    EXPECT_EQ(Range(), 3u);
}

TEST_F(HWSignalTest, ChannelIdsCountInImportOrder)
{
    for (std::uint32_t expected = 1; expected <= 3; ++expected)
        EXPECT_EQ(Import("<CHANNEL/>").GetID(), expected);
}

// Options is a comma-separated list of $Name:value pairs naming the channel's own properties. One
// that is not listed, here OutputMode, stays at 0.
TEST_F(HWSignalTest, OptionsAssignPropertiesOfTheChannel)
{
    THWChannel& channel = Import(R"(<CHANNEL Options="$Dither:2,$AES:1,$SRC:1"/>)");
    EXPECT_EQ(channel.GetPropValue<int>(u"Dither", false), 2);
    EXPECT_EQ(channel.GetPropValue<int>(u"AES", false), 1);
    EXPECT_EQ(channel.GetPropValue<int>(u"SRC", false), 1);
    EXPECT_EQ(channel.GetPropValue<int>(u"OutputMode", false), 0);
}

TEST_F(HWSignalTest, ChannelAtAnOddOffsetCoversItsAlignedSlots)
{
    (void)Import(R"(<CHANNEL Offset="5" Range="2"/>)");
    ASSERT_EQ(Range(), 6u);
    // The block of two slots covers 4 and 5, although the offset says 5. The largest index checks
    // that nothing wraps round to a covered slot.
    const std::pair<std::uint32_t, bool> cases[] = {
        {3, false}, {4, true}, {5, true}, {6, false}, {0xFFFFFFFF, false}};
    for (const auto& [index, covered] : cases)
        EXPECT_EQ(Signal.HasChannelAt(index), covered) << index;
}

// The channel's block would reach slot 5, but the fixed range of 5 ends the signal after slot 4,
// and the range wins.
TEST_F(HWSignalTest, SlotAtTheRangeIsNeverCovered)
{
    (void)Signal.SetPropValue(u"StaticRange", 1);
    (void)Signal.SetPropValue(u"Range", 5);
    (void)Import(R"(<CHANNEL Offset="4" Range="2"/>)");
    EXPECT_TRUE(Signal.HasChannelAt(4));
    EXPECT_FALSE(Signal.HasChannelAt(5));
}

TEST_F(HWSignalTest, RoundTripsKeepTheValuesAndTheChannelsUnlessValuesOnly)
{
    (void)Signal.SetPropValue(u"Type", 9);
    (void)Signal.SetPropValue(u"IOFlag", 1);
    // The two escaped bytes are the UTF-8 form of U+00E4, so the name also tests text beyond
    // ASCII.
    THWChannel& first = Import("<CHANNEL Name=\"In \xC3\xA4\" Offset=\"0\" Assoc=\"3\"/>");
    (void)first.SetPropValue(u"Headroom", -100);
    (void)first.SetPropValue(u"ChGroup", 0xA5);
    (void)Import(R"(<CHANNEL Name="In 2" Offset="2" Options="$Dither:3"/>)");

    const auto channelRead = HWDBTesting::RoundTrip(first, Hwinfo_ns::ClassID_THWChannel);
    // A cast to a reference throws on a wrong type, so no null check is needed. The holder
    // returned by RoundTrip has to outlive this reference.
    auto& readChannel = dynamic_cast<THWChannel&>(*channelRead);
    EXPECT_EQ(Words(readChannel), Words(first));
    EXPECT_EQ(readChannel.GetValuesText(), first.GetValuesText());
    EXPECT_EQ(readChannel.GetName(), u"In \u00e4");

    const auto read = HWDBTesting::RoundTrip(Signal, Hwinfo_ns::ClassID_THWSignal);
    auto& signal = dynamic_cast<THWSignal&>(*read);
    EXPECT_EQ(signal.GetSignalWord(), Signal.GetSignalWord());
    ASSERT_EQ(signal.GetChannels().Size(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        auto& expected = dynamic_cast<THWChannel&>(*Signal.GetChannels().GetByIndex(i));
        auto& got = dynamic_cast<THWChannel&>(*signal.GetChannels().GetByIndex(i));
        EXPECT_EQ(got.GetID(), expected.GetID());
        EXPECT_EQ(got.GetValuesText(), expected.GetValuesText());
    }

    // With values only, the signal's own word is still written, but its channels are left out.
    const auto bare = HWDBTesting::RoundTrip(Signal, Hwinfo_ns::ClassID_THWSignal,
                                             Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    auto& valuesOnly = dynamic_cast<THWSignal&>(*bare);
    EXPECT_EQ(valuesOnly.GetSignalWord(), Signal.GetSignalWord());
    EXPECT_EQ(valuesOnly.GetChannels().Size(), 0u);
}

}  // namespace

namespace {

using Testing::TapeNumber;
using Testing::TTape;
using Testing::TTapeEntry;

// Runs the object's property list through a recording write filter and returns the entries in the
// order written, so the comparisons below also fix the order.
TTape Written(Bo_ns::IQXMPropertyManager& object)
{
    Testing::TTapeFilter writer(Bo_ns::ioWrite);
    EXPECT_EQ(writer.DoIOPropertyList(object), Bo_ns::frOk);
    return writer.Tape;
}

// Builds the expected entry for a text property. Fields not set here keep their defaults, which
// take part in the comparison as well.
TTapeEntry TapeValue(std::u16string name, std::u16string text)
{
    TTapeEntry entry;
    entry.Name = std::move(name);
    entry.Kind = 'v';
    entry.Text = std::move(text);
    return entry;
}

TEST_F(HWSignalTest, StoredFormsStreamEachWordOnceAndNoChangeID)
{
    THWChannel channel(nullptr);
    (void)channel.SetPropValue(u"Offset", 4);
    (void)channel.SetPropValue(u"Range", 2);
    (void)channel.SetPropValue(u"ChGroup", 1);
    // A word appears once, under the name of the field at its lowest bits. Range 2 is therefore
    // found in ASSOC as 2 << 16, and ChGroup 1 in HEADROOM as 1 << 24 above the default levels
    // 0x12F7.
    EXPECT_EQ(
        Written(channel),
        (TTape{TapeValue(u"LABEL", u"IOChannel"), TapeNumber(u"OFFSET", 'I', 4),
               TapeNumber(u"ASSOC", 'I', 0x00020000), TapeNumber(u"HEADROOM", 'I', 0x010012F7)}));

    (void)Signal.SetPropValue(u"Range", 6);
    (void)Signal.SetPropValue(u"Type", 2);
    // Type 2 is stored above Range 6 in the same number, and the signal writes no label.
    EXPECT_EQ(Written(Signal), (TTape{TapeNumber(u"RANGE", 'I', 0x00020006)}));

    Hwinfo_ns::THWLogic logic(nullptr);
    (void)logic.SetPropValue(u"Assoc", 3u);
    (void)logic.SetPropValue(u"Type", 29u);
    // Type 29 is 0x1D in the top byte and Assoc 3 is at the bottom. Bit 22 is set as well, though
    // this test assigns nothing to it.
    EXPECT_EQ(Written(logic),
              (TTape{TapeValue(u"LABEL", u""), TapeNumber(u"ASSOC", 'I', 0x1D400003)}));

    // The message's id is its block's; "ChangeID" has no storage and is not written.
    Hwinfo_ns::THWChangeMessage message(nullptr);
    (void)message.SetID(0x08020000, 0);
    (void)message.SetPropValue(u"Message", UString(u"Text"));
    (void)message.SetPropValue(u"Action", 2u);
    (void)message.SetPropValue(u"Severity", 4u);
    // Action and Severity do not share a word, so each has an entry of its own.
    EXPECT_EQ(Written(message),
              (TTape{TapeValue(u"MESSAGE", u"Text"), TapeNumber(u"ACTION", 'I', 2),
                     TapeNumber(u"SEVERITY", 'I', 4)}));
}

}  // namespace
