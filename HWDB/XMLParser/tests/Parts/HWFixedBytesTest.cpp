// The stored form of element classes whose numbers wait in value words of the element, against
// images written out by hand from their property tables: the values in table order, numbers
// big-endian at their type's width, texts of up to 127 characters as a count byte and the
// characters.

#include "HWElementTest.h"

#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Testing::TBytes;

using HWFixedBytesTest = HWDBTesting::THWElementTest;

// A value to set before writing: a number, or a text when Text is given.
struct TFixedValueSet
{
    const char16_t* Name;
    std::uint32_t Number;
    const char16_t* Text = nullptr;
};

struct TFixedBytesCase
{
    const char* What;
    std::function<std::unique_ptr<Hwinfo_ns::THWInfo>()> Make;
    std::uint32_t ID;
    std::vector<TFixedValueSet> Values;
    // The captions of ListProperties, in the order listed; each one's position is its index.
    std::vector<std::string> Listed;
    TBytes Expected;
    std::uint16_t Flags = Bo_ns::bffNoHeader;
};

// The cases' block headers: {u32 id, u32 option, u32 body size}, big-endian, then the body;
// the record holds the "Values" block (id 1).
const std::vector<TFixedBytesCase>& FixedBytesCases()
{
    static const std::vector<TFixedBytesCase> cases = {
        {"part combination",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWPartCombi>(),
         3,
         {{u"TypeID", 0x10000001u},
          {u"PortID", 0x20000002u},
          {u"Unit2ID", 0x30000003u},
          {u"Port2ID", 0x40000004u},
          {u"KeyOffset", 5u},
          {u"EncoderOffset", 6u},
          {u"DisplayOffset", 7u},
          {u"ModeID", 8u},
          {u"PortIDB", 0x90000009u},
          {u"Unit2IDB", 0xA000000Au},
          {u"Port2IDB", 0xB000000Bu},
          {u"Label", 0, u"Ab"}},
         {"TYPEID", "PORTID", "UNIT2ID", "PORT2ID", "KEYOFFSET", "ENCODEROFFSET", "DISPLAYOFFSET",
          "MODEID", "PORTIDB", "UNIT2IDB", "PORT2IDB", "LABEL"},
         {
             0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3B,  // record
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2F,  // "Values"
             0x10, 0x00, 0x00, 0x01,                                                  // "TypeID"
             0x20, 0x00, 0x00, 0x02,                                                  // "PortID"
             0x30, 0x00, 0x00, 0x03,                                                  // "Unit2ID"
             0x40, 0x00, 0x00, 0x04,                                                  // "Port2ID"
             0x00, 0x00, 0x00, 0x05,                                                  // "KeyOffset"
             0x00, 0x00, 0x00, 0x06,  // "EncoderOffset"
             0x00, 0x00, 0x00, 0x07,  // "DisplayOffset"
             0x00, 0x00, 0x00, 0x08,  // "ModeID"
             0x90, 0x00, 0x00, 0x09,  // "PortIDB"
             0xA0, 0x00, 0x00, 0x0A,  // "Unit2IDB"
             0xB0, 0x00, 0x00, 0x0B,  // "Port2IDB"
             0x02, 'A',  'b',         // "Label"
         }},
        {"routing",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWRouting>(),
         0x00020005,
         {{u"Offset", 0x01020304u}, {u"Count", 0x0A0B0C0Du}},
         {"OFFSET", "COUNT"},
         {
             0x00, 0x02, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14,  // record
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08,  // "Values"
             0x01, 0x02, 0x03, 0x04,                                                  // "Offset"
             0x0A, 0x0B, 0x0C, 0x0D,                                                  // "Count"
         }},
        {"display line",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWDisplayLine>(),
         2,
         {{u"DefaultMode", 1u}, {u"DefaultParams", 0x20u}, {u"DefaultOptions", 0x300u}},
         {"DEFAULTMODE", "DEFAULTPARAMS", "DEFAULTOPTIONS"},
         {
             0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18,  // record
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C,  // "Values"
             0x00, 0x00, 0x00, 0x01,  // "DefaultMode"
             0x00, 0x00, 0x00, 0x20,  // "DefaultParams"
             0x00, 0x00, 0x03, 0x00,  // "DefaultOptions"
         }},
        // Numbers on both sides of the texts: the last one is listed and stored after them.
        {"encoder",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWEncoder>(),
         5,
         {{u"Type", 1u},
          {u"Style", 2u},
          {u"X", 0xFFFFFFFDu},
          {u"Y", 4u},
          {u"IDOfType", 0x55u},
          {u"Label", 0, u"L1"},
          {u"FixLabel", 0, u""},
          {u"Assoc", 0x77u}},
         {"TYPE", "STYLE", "X", "Y", "IDOFTYPE", "LABEL", "FIXLABEL", "ASSOC"},
         {
             0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28,  // record
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1C,  // "Values"
             0x00, 0x00, 0x00, 0x01,                                                  // "Type"
             0x00, 0x00, 0x00, 0x02,                                                  // "Style"
             0xFF, 0xFF, 0xFF, 0xFD,                                                  // "X", -3
             0x00, 0x00, 0x00, 0x04,                                                  // "Y"
             0x00, 0x00, 0x00, 0x55,                                                  // "IDOfType"
             0x02, 'L',  '1',                                                         // "Label"
             0x00,                                                                    // "FixLabel"
             0x00, 0x00, 0x00, 0x77,                                                  // "Assoc"
         }},
        // Numbers, then three texts: one with a character past ASCII, one left empty.
        {"key",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWKeyInfo>(),
         2,
         {{u"Type", 1u},
          {u"X", 0xFFFFFFFEu},
          {u"Y", 3u},
          {u"DefaultText", 0, u"Go"},
          {u"Name", 0, u"K\u00E9y"}},
         {"TYPE", "X", "Y", "DEFAULTTEXT", "KEYFCTLISTLINK", "NAME"},
         {
             0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20,  // record
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14,  // "Values"
             0x00, 0x00, 0x00, 0x01,                                                  // "Type"
             0xFF, 0xFF, 0xFF, 0xFE,                                                  // "X", -2
             0x00, 0x00, 0x00, 0x03,                                                  // "Y"
             0x02, 'G',  'o',        // "DefaultText"
             0x00,                   // "KeyFctListLink"
             0x03, 'K',  0xE9, 'y',  // "Name", Windows-1252
         }},
        // Texts first, then numbers of two widths; the member vectors are left out.
        {"interface",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWInterface>(),
         6,
         {{u"Name", 0, u"IF"},
          {u"IFType", 0, u"AES"},
          {u"MapUnit", 0x0102u},
          {u"MapPort", 0x0304u},
          {u"Group", 0x05060708u}},
         {"NAME", "IFTYPE", "MAPUNIT", "MAPPORT", "GROUP"},
         {
             0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B,  // record
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F,  // "Values"
             0x02, 'I',  'F',                                                         // "Name"
             0x03, 'A',  'E',  'S',                                                   // "IFType"
             0x01, 0x02,                                                              // "MapUnit"
             0x03, 0x04,                                                              // "MapPort"
             0x05, 0x06, 0x07, 0x08,                                                  // "Group"
         },
         static_cast<std::uint16_t>(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)},
    };
    return cases;
}

std::unique_ptr<Hwinfo_ns::THWInfo> FilledElement(const TFixedBytesCase& c)
{
    auto element = c.Make();
    (void)element->SetID(c.ID, 0);
    for (const TFixedValueSet& value : c.Values) {
        if (value.Text)
            (void)element->SetPropValue(value.Name, value.Text);
        else
            (void)element->SetPropValue(value.Name, value.Number);
    }
    return element;
}

// The captions ListProperties gives, in its order, each with its position index.
std::vector<std::pair<std::string, std::uint32_t>> FixedListing(Hwinfo_ns::THWInfo& element)
{
    Bo_ns::TObjectsList list;
    element.ListProperties(list, false, u"");
    std::vector<std::pair<std::string, std::uint32_t>> listed;
    for (const Bo_ns::TListObject& entry : list) {
        std::string caption;
        for (const char16_t unit : entry.GetCaption())
            caption += static_cast<char>(unit);
        listed.emplace_back(caption, entry.GetID());
    }
    return listed;
}

std::vector<std::pair<std::string, std::uint32_t>> ExpectedFixedListing(const TFixedBytesCase& c)
{
    std::vector<std::pair<std::string, std::uint32_t>> listed;
    for (std::size_t i = 0; i < c.Listed.size(); ++i)
        listed.emplace_back(c.Listed[i], static_cast<std::uint32_t>(i));
    return listed;
}

// The case's element writes its image with its values waiting and made, and one that waits
// reads the image back whole, with the values of the made one.
void ExpectStoredAsWrittenByHand(const TFixedBytesCase& c)
{
    const auto waiting = FilledElement(c);
    const auto made = FilledElement(c);
    (void)made->GetProperties();
    ASSERT_TRUE(waiting->HasFieldsToMake());
    ASSERT_FALSE(made->HasFieldsToMake());
    const Testing::TFilterMaker maker = HWDBTesting::Binary32Maker(c.Flags);
    EXPECT_EQ(Testing::WriteBytes(*waiting, maker), c.Expected);
    EXPECT_EQ(Testing::WriteBytes(*made, maker), c.Expected);

    const auto read = c.Make();
    ASSERT_EQ(Testing::ReadBytes(c.Expected, *read, maker), Bo_ns::frOk);
    EXPECT_EQ(read->GetID(), c.ID);
    EXPECT_TRUE(read->HasFieldsToMake());
    EXPECT_EQ(Testing::WriteBytes(*read, maker), c.Expected);
    EXPECT_EQ(read->GetValuesText(), made->GetValuesText());
}

TEST_F(HWFixedBytesTest, ElementsStoreTheirValuesInTableOrder)
{
    for (const TFixedBytesCase& c : FixedBytesCases()) {
        SCOPED_TRACE(c.What);
        ExpectStoredAsWrittenByHand(c);
    }
}

TEST_F(HWFixedBytesTest, ElementsListTheirPropertiesInTableOrder)
{
    for (const TFixedBytesCase& c : FixedBytesCases()) {
        SCOPED_TRACE(c.What);
        // The order the filters stream in, with the waiting fields where they sit.
        const auto waiting = FilledElement(c);
        std::vector<Bo_ns::IQXMProperty*> properties;
        Bo_ns::TQXMPropertyManager::TFieldRun fields;
        waiting->ListPropertiesInListOrder(properties, fields);
        ASSERT_LE(fields.At, properties.size());
        std::vector<std::string> streamed;
        const auto add = [&streamed](Platform::UStringView name) {
            streamed.push_back(Platform::UStringToUtf8(Platform::UpperCase(name)));
        };
        for (std::size_t i = 0; i < fields.At; ++i)
            add(properties[i]->GetInfo().GetName());
        for (const auto& shape : fields.Shapes)
            add(shape.GetName());
        for (std::size_t i = fields.At; i < properties.size(); ++i)
            add(properties[i]->GetInfo().GetName());
        EXPECT_EQ(streamed, c.Listed);
        EXPECT_TRUE(waiting->HasFieldsToMake());

        // A listing hands out the property objects, so it makes those that wait.
        EXPECT_EQ(FixedListing(*waiting), ExpectedFixedListing(c));
        const auto made = FilledElement(c);
        (void)made->GetProperties();
        EXPECT_EQ(FixedListing(*made), ExpectedFixedListing(c));
    }
}

// Classes whose properties have no positions: the channel (its label first, then its three
// words, each under the name of its first field) and the bit-field property (its packed word,
// numbers and five texts).
TEST_F(HWFixedBytesTest, ElementsWithoutPositionsStoreTheirTextsInTableOrder)
{
    const auto label = [](std::size_t length) {
        TBytes bytes{static_cast<std::uint8_t>(length)};
        bytes.insert(bytes.end(), length, 'x');
        return bytes;
    };
    const auto block = [](std::uint32_t id, const TBytes& body) {
        const auto size = static_cast<std::uint32_t>(body.size());
        TBytes bytes{0x00,
                     0x00,
                     static_cast<std::uint8_t>(id >> 8),
                     static_cast<std::uint8_t>(id),
                     0x00,
                     0x00,
                     0x00,
                     0x00,
                     static_cast<std::uint8_t>(size >> 24),
                     static_cast<std::uint8_t>(size >> 16),
                     static_cast<std::uint8_t>(size >> 8),
                     static_cast<std::uint8_t>(size)};
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    const auto concat = [](std::initializer_list<TBytes> parts) {
        TBytes bytes;
        for (const TBytes& part : parts)
            bytes.insert(bytes.end(), part.begin(), part.end());
        return bytes;
    };
    // Word 0: "Offset" 5 in bits 0-14, "IOType" 3 in bits 18-23; word 1: nothing; word 2:
    // "Headroom" -9 and "MaxLevel" 18 by default.
    const TBytes channelWords = {0x00, 0x0C, 0x00, 0x05, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x12, 0xF7};
    const std::u16string longLabel(300, u'x');
    const std::vector<TFixedBytesCase> cases = {
        {"channel with its default label",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWChannel>(),
         7,
         {{u"Offset", 5u}, {u"IOType", 3u}},
         {},
         block(7, block(1, concat({{0x09, 'I', 'O', 'C', 'h', 'a', 'n', 'n', 'e', 'l'},
                                   channelWords})))},
        {"channel with a label cut at 255 characters",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWChannel>(),
         7,
         {{u"Label", 0, longLabel.c_str()}, {u"Offset", 5u}, {u"IOType", 3u}},
         {},
         block(7, block(1, concat({label(255), channelWords})))},
        // DWIndex 1, BitOfs 4, BitSize 3, Type 2 and DWCount 1 in 5-bit fields from bits 0,
        // 10, 15, 21 and 27.
        {"bit-field property",
         HWDBTesting::ElementMaker<Hwinfo_ns::THWProperty>(),
         4,
         {{u"DWIndex", 1u},
          {u"BitOfs", 4u},
          {u"BitSize", 3u},
          {u"Type", 2u},
          {u"DWCount", 1u},
          {u"PropDefault", 7u},
          {u"DataSource", 0, u"DS"},
          {u"PropText", 0, u"Gain"},
          {u"GroupText", 0, u"G"},
          {u"FctBits", 0x10u},
          {u"LinkCaName", 0, u"L"}},
         {},
         block(4, block(1,
                        {
                            0x08, 0x41, 0x90, 0x01,       // the packed word under "DWIndex"
                            0x00, 0x00, 0x00, 0x07,       // "PropDefault"
                            0x02, 'D',  'S',              // "DataSource"
                            0x04, 'G',  'a',  'i',  'n',  // "PropText"
                            0x00,                         // "GroupName"
                            0x01, 'G',                    // "GroupText"
                            0x00, 0x00, 0x00, 0x10,       // "FctBits"
                            0x01, 'L',                    // "LinkCaName"
                        }))},
    };
    for (const TFixedBytesCase& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectStoredAsWrittenByHand(c);
    }
}

}  // namespace
