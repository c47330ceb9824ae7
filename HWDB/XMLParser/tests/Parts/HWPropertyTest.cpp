/*
 * Exercises THWProperty, a setting that keeps five small fields in one 32-bit word beside its
 * ordinary values. Values go in by name through SetPropValue and are checked three ways: as single
 * fields, as the packed word, and as the bytes written and read back. The property objects of the
 * packed fields are made late, when the list is first asked for, so the last test compares a
 * setting still waiting for them with one that already has them. Each test builds its own settings
 * with a null parent and shares no state with the others.
 */
#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Hwinfo_ns::THWProperty;
using Platform::UString;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

using HWPropertyTest = HWDBTesting::THWElementTest;

TEST_F(HWPropertyTest, PropertiesInRegistrationOrder)
{
    // Listing the fixed group has to bring in the five packed fields too, and they come first,
    // ahead of the values that have storage of their own. Code that walks the properties by index
    // depends on this order.
    THWProperty property(nullptr);
    std::vector<UString> names;
    for (std::int32_t i = 0; i < property.CountProperties(THWProperty::FixedGroupName); ++i)
        names.emplace_back(
            property.GetPropertyAt(i, THWProperty::FixedGroupName)->GetInfo().GetName());
    // The property list keeps its names upper-cased.
    const std::vector<UString> expected = {
        u"DWINDEX",    u"BITOFS",   u"BITSIZE",   u"TYPE",      u"DWCOUNT", u"PROPDEFAULT",
        u"DATASOURCE", u"PROPTEXT", u"GROUPNAME", u"GROUPTEXT", u"FCTBITS", u"LINKCANAME",
    };
    EXPECT_EQ(names, expected);
    // Listing the fields must not change the word: a new setting still holds zero in all of them.
    EXPECT_EQ(property.GetPackedWord(), 0u);
    // The name is taken from PropText, so it is empty until that value is set.
    EXPECT_EQ(property.GetName(), u"");
    (void)property.SetPropValue(u"PropText", UString(u"Gain"));
    EXPECT_EQ(property.GetName(), u"Gain");
}

TEST_F(HWPropertyTest, EachPackedFieldKeepsTheOthers)
{
    // Shift is the lowest bit of the field in the packed word. The starts lie 10, 5, 6 and 6 bits
    // apart, so bits 5 to 9, 20 and 26 belong to none of the five-bit fields.
    const struct
    {
        const char16_t* Name;
        std::uint32_t Shift;
    } fields[] = {
        {u"DWIndex", 0}, {u"BitOfs", 10}, {u"BitSize", 15}, {u"Type", 21}, {u"DWCount", 27},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(testing::PrintToString(UString(field.Name)));
        // A new setting for each field starts from a zero word, so a bit outside the tested field
        // can only come from the write under test.
        THWProperty property(nullptr);
        (void)property.SetPropValue(field.Name, 31u);
        EXPECT_EQ(property.GetPackedWord(), 31u << field.Shift);
        // The names are compared as pointers. That works because both loops walk the same table,
        // so equal pointers mean the same row.
        for (const auto& other : fields)
            EXPECT_EQ(UInt(property, other.Name), other.Name == field.Name ? 31u : 0u);
        // The field takes the low five bits of a wider value.
        (void)property.SetPropValue(field.Name, 33u);
        // 33 is binary 100001. The sixth bit is dropped instead of spilling into the neighbour,
        // and the earlier 31 is replaced, not merged, which leaves 1.
        EXPECT_EQ(UInt(property, field.Name), 1u);
        EXPECT_EQ(property.GetPackedWord(), 1u << field.Shift);
    }
}

// Five bits hold 0 to 31, so a full width of 32 has no pattern of its own and zero is read as 32.
// Only GetBitSize translates; the BitSize property gives the raw field.
TEST_F(HWPropertyTest, BitSizeZeroStandsForThirtyTwo)
{
    THWProperty property(nullptr);
    EXPECT_EQ(property.GetBitSize(), 32u);
    (void)property.SetPropValue(u"BitSize", 31u);
    EXPECT_EQ(property.GetBitSize(), 31u);
    (void)property.SetPropValue(u"BitSize", 1u);
    EXPECT_EQ(property.GetBitSize(), 1u);
}

TEST_F(HWPropertyTest, BlocksGiveTheFunctionBlockBits)
{
    // Each number in Blocks sets the bit of that position: '0,2' gives 1 + 4 = 5. Numbers wrap at
    // 32, so 33 sets bit 1 and gives 2. A missing or empty list means block 0, and the attribute
    // is also found in lower case.
    const struct
    {
        const char* Xml;
        std::uint32_t FctBits;
    } cases[] = {
        {"<PROPERTY Blocks='0,2'/>", 0x5},
        {"<PROPERTY Blocks='33'/>", 0x2},
        {"<PROPERTY/>", 0x1},
        {"<PROPERTY Blocks=''/>", 0x1},
        {"<PROPERTY blocks='31,1'/>", 0x80000002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Xml);
        THWProperty property(nullptr);
        property.ImportBlocks(Element(c.Xml));
        EXPECT_EQ(UInt(property, u"FctBits"), c.FctBits);
    }
}

TEST_F(HWPropertyTest, StoredFormIsTheValuesBlock)
{
    THWProperty property(nullptr);
    (void)property.SetID(2, 0);
    (void)property.SetPropValue(u"DWIndex", 3u);
    (void)property.SetPropValue(u"BitOfs", 4u);
    (void)property.SetPropValue(u"BitSize", 5u);
    (void)property.SetPropValue(u"Type", 6u);
    (void)property.SetPropValue(u"DWCount", 1u);
    (void)property.SetPropValue(u"PropDefault", 0x0102u);
    (void)property.SetPropValue(u"PropText", UString(u"G"));
    (void)property.SetPropValue(u"FctBits", 5u);
    // The database's 32-bit filter without a file header: blocks {u32 id, u32 option, u32
    // body size}, big-endian, then the body. The packed word is stored once, under its first
    // field's name.
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1E,  // property
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12,  // "Values"
        0x08, 0xC2, 0x90, 0x03,  // "DWIndex": 3 | 4 << 10 | 5 << 15 | 6 << 21 | 1 << 27
        0x00, 0x00, 0x01, 0x02,  // "PropDefault"
        0x00,                    // "DataSource"
        0x01, 'G',               // "PropText"
        0x00,                    // "GroupName"
        0x00,                    // "GroupText"
        0x00, 0x00, 0x00, 0x05,  // "FctBits"
        0x00,                    // "LinkCaName"
    };
    EXPECT_EQ(property.GetPackedWord(), 0x08C29003u);
    // The body sizes follow from the parts: the values take 4 + 4 + 1 + 2 + 1 + 1 + 4 + 1 = 18
    // bytes (0x12), and the outer block adds the 12-byte inner header for 30 (0x1E).
    const TBytes bytes = WriteBytes(property, HWDBTesting::Binary32Maker());
    EXPECT_EQ(bytes, expected);

    THWProperty read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read, HWDBTesting::Binary32Maker()), Bo_ns::frOk);
    EXPECT_EQ(read.GetID(), 2u);
    EXPECT_EQ(read.GetPackedWord(), 0x08C29003u);
    EXPECT_EQ(UInt(read, u"BitSize"), 5u);
    EXPECT_EQ(read.GetName(), u"G");
    EXPECT_EQ(UInt(read, u"FctBits"), 5u);
    EXPECT_EQ(read.GetValuesText(), property.GetValuesText());

    // Made by the registry for its class id, every field at 31 comes back.
    for (const char16_t* name : {u"DWIndex", u"BitOfs", u"BitSize", u"Type", u"DWCount"})
        (void)property.SetPropValue(name, 31u);
    const auto copy = HWDBTesting::RoundTrip(property, Hwinfo_ns::ClassID_THWProperty);
    auto* again = dynamic_cast<THWProperty*>(copy.get());
    ASSERT_NE(again, nullptr);
    // With all five fields full, the bits still clear are 5 to 9, 20 and 26, the gaps between the
    // fields.
    EXPECT_EQ(again->GetPackedWord(), 0xFBEFFC1Fu);
    EXPECT_EQ(again->GetValuesText(), property.GetValuesText());
}

TEST_F(HWPropertyTest, PackedFieldsGetPropertyObjectsOnlyWhenAskedFor)
{
    // Before its own values, the packed word's fields still wait: names, bytes and texts
    // answer as those of a setting whose fields were made at once.
    THWProperty waiting(nullptr);
    // GetProperties makes the field objects at once, so this setting is the reference for the one
    // that waits.
    THWProperty made(nullptr);
    (void)made.GetProperties();
    ASSERT_FALSE(made.HasFieldsToMake());
    for (THWProperty* property : {&waiting, &made}) {
        (void)property->SetPropValue(u"BitOfs", 7u);
        (void)property->SetPropValue(u"dwcount", 2u);
        (void)property->SetPropValue(u"PropText", UString(u"Pan"));
        (void)property->SetPropValue(u"FctBits", 3u);
    }
    EXPECT_EQ(waiting.GetName(), u"Pan");
    // Setting values by name, in whatever case, and asking for the name must not make the objects.
    // The two fields sit in the word alone: 7 << 10 | 2 << 27 is 0x10001C00.
    EXPECT_TRUE(waiting.HasFieldsToMake());
    EXPECT_EQ(UInt(waiting, u"BitOfs"), 7u);
    EXPECT_EQ(UInt(waiting, u"DWCount"), 2u);
    EXPECT_EQ(waiting.GetPackedWord(), made.GetPackedWord());
    const TBytes bytes = WriteBytes(waiting, HWDBTesting::Binary32Maker());
    EXPECT_EQ(bytes, WriteBytes(made, HWDBTesting::Binary32Maker()));
    // Writing takes the packed word directly, so it leaves the setting waiting as well.
    EXPECT_TRUE(waiting.HasFieldsToMake());

    THWProperty read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read, HWDBTesting::Binary32Maker()), Bo_ns::frOk);
    // Reading fills the word without making the objects either.
    EXPECT_TRUE(read.HasFieldsToMake());
    EXPECT_EQ(read.GetPackedWord(), made.GetPackedWord());
    EXPECT_EQ(read.GetName(), u"Pan");

    // Made on the first listing, in their place before the own values.
    EXPECT_EQ(waiting.GetValuesText(), made.GetValuesText());
    EXPECT_FALSE(waiting.HasFieldsToMake());
    // Objects made late must be put in front of the existing ones. Appended, they would leave
    // PROPDEFAULT at index 0 and change the order of the listing.
    EXPECT_EQ(waiting.GetPropertyAt(0, THWProperty::FixedGroupName)->GetInfo().GetName(),
              u"DWINDEX");
    EXPECT_EQ(waiting.GetHash(0), made.GetHash(0));
}

}  // namespace
