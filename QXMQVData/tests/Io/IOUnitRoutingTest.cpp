/*
 * Checks the two routing records, one holding an in and out pair and the other a single address
 * with an audio number. One test pins the order, type and range of their fixed properties; the
 * other fills each value, writes the records to bytes, reads them into fresh objects and compares.
 * Both work through property names and need no device or unit, as the records are made without an
 * owner.
 */
#include <Platform/Base/VarType.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Io/IOUnitRouting.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

class IOUnitRoutingTest : public Testing::TQXMDataTest
{
protected:
    /// Each fixed property in order as "NAME type minimum-maximum".
    static std::vector<std::string> FixedProperties(TQVObject& entry)
    {
        std::vector<std::string> properties;
        for (std::int32_t index = 0;; ++index) {
            // Fixed properties are fetched by index under this reserved name; the first index
            // without a property ends the list, so the result also proves that there are no extra
            // ones.
            Bo_ns::IQXMProperty* property = entry.GetPropertyAt(index, u"__FIXED_PROP__");
            if (!property)
                return properties;
            const Bo_ns::ttyp* type = property->GetInfo().GetType();
            properties.push_back(Platform::UStringToUtf8(property->GetInfo().GetName()) + " "
                                 + std::to_string(type->GetTypeCode()) + " "
                                 + std::to_string(type->GetMinimum()) + "-"
                                 + std::to_string(type->GetMaximum()));
        }
    }

    // Reads a property of any of the three widths as 32 bits, which lets one table hold all
    // expected values.
    static std::uint32_t Value(TQVObject& entry, const char16_t* name)
    {
        return entry.GetPropValue<std::uint32_t>(name, false);
    }
};

TEST_F(IOUnitRoutingTest, TheValuesAreTheFixedPropertiesInTheirOrderAndRanges)
{
    // The type code comes from the platform constant and the range is written out, so a property
    // of the wrong width fails on both.
    const std::string byte = " " + std::to_string(Platform::VT_UI1) + " 0-255";
    const std::string word = " " + std::to_string(Platform::VT_UI2) + " 0-65535";
    const std::string dword = " " + std::to_string(Platform::VT_UI4) + " 0-4294967295";
    TIOUnitRouting routing(nullptr);
    EXPECT_EQ(FixedProperties(routing),
              (std::vector<std::string>{"COUNT" + word, "ADDRIN" + word, "ADDROUT" + word,
                                        "PORTIN" + byte, "PORTOUT" + byte}));
    TIOUnitRoutingAddr address(nullptr);
    EXPECT_EQ(FixedProperties(address),
              (std::vector<std::string>{"COUNT" + word, "ADDR" + word, "AUDIOID" + dword,
                                        "PORT" + byte}));
}

TEST_F(IOUnitRoutingTest, EveryValueReadsBackUpToItsFullWidth)
{
    // The values use the top bit of their width in several places, so a signed step on the way
    // would show: 0x8001 would come back as 0xFFFF8001. The names are written in mixed case here
    // although the properties list themselves in capitals.
    TIOUnitRouting routing(nullptr);
    (void)routing.SetPropValue(u"Count", static_cast<unsigned short>(0xFFFF));
    (void)routing.SetPropValue(u"AddrIn", static_cast<unsigned short>(0x1234));
    (void)routing.SetPropValue(u"AddrOut", static_cast<unsigned short>(0xFEDC));
    (void)routing.SetPropValue(u"PortIn", static_cast<unsigned char>(0xFF));
    (void)routing.SetPropValue(u"PortOut", static_cast<unsigned char>(0x7E));
    TIOUnitRoutingAddr address(nullptr);
    (void)address.SetPropValue(u"Count", static_cast<unsigned short>(0x8001));
    (void)address.SetPropValue(u"Addr", static_cast<unsigned short>(0xFFFF));
    (void)address.SetPropValue(u"AudioID", 0xFFFFFFFFu);
    (void)address.SetPropValue(u"Port", static_cast<unsigned char>(0xFF));

    TIOUnitRouting routingCopy(nullptr);
    TIOUnitRoutingAddr addressCopy(nullptr);
    // Reading must succeed before the values are compared; a failed read would leave the copies
    // without the stored values and make each row below fail as well.
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(routing), routingCopy), Bo_ns::frOk);
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(address), addressCopy), Bo_ns::frOk);
    const struct
    {
        // A reference, so each row reads the copy itself when the loop reaches it.
        TQVObject& Copy;
        const char16_t* Name;
        std::uint32_t Expected;
    } rows[] = {
        {routingCopy, u"Count", 0xFFFF},   {routingCopy, u"AddrIn", 0x1234},
        {routingCopy, u"AddrOut", 0xFEDC}, {routingCopy, u"PortIn", 0xFF},
        {routingCopy, u"PortOut", 0x7E},   {addressCopy, u"Count", 0x8001},
        {addressCopy, u"Addr", 0xFFFF},    {addressCopy, u"AudioID", 0xFFFFFFFF},
        {addressCopy, u"Port", 0xFF},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Value(row.Copy, row.Name), row.Expected) << Platform::UStringToUtf8(row.Name);
    // Compares whole records as well, in addition to the values named in the table.
    EXPECT_TRUE(routingCopy.IsEqual(&routing, nullptr));
    EXPECT_TRUE(addressCopy.IsEqual(&address, nullptr));
}

}  // namespace
