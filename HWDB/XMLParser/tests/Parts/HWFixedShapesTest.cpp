#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Hwinfo_ns::TFixedPropertyShapes;
using Platform::UString;

// "P0" to "P9".
UString NameOf(std::size_t i)
{
    return UString(u"P") + static_cast<char16_t>(u'0' + i);
}

// The properties "P0", "P1", ... of a pattern: 'O' a value the property holds, 'V' a number
// waiting in a value word.
TFixedPropertyShapes ShapesOf(std::string_view pattern)
{
    TFixedPropertyShapes shapes;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const UString name = NameOf(i);
        if (pattern[i] == 'O')
            shapes.Own(name, Bo_ns::ttypInt32());
        else
            shapes.Value(name, Bo_ns::ttypInt32());
    }
    return shapes;
}

class TShapedElement : public Hwinfo_ns::THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TShapedElement")

    explicit TShapedElement(const TFixedPropertyShapes& shapes)
        : THWInfo(nullptr)
        , FStorages(shapes.StorageCount())
        , FWords(shapes.ValueCount())
    {
        shapes.AddTo(*this, FStorages, FWords);
    }

private:
    std::vector<Bo_ns::tstor> FStorages;
    std::vector<std::uint64_t> FWords;
};

using HWFixedShapesTest = HWDBTesting::THWDBTest;

// Wherever the values held by their properties sit, the others wait as one run, and every
// property reads and writes by name and lists in its described place.
TEST_F(HWFixedShapesTest, PropertiesOwnedAnywhereLeaveTheOthersWaiting)
{
    const struct
    {
        std::string_view Pattern;
        bool Waits;
    } cases[] = {
        {"VV", true},   {"OVV", true}, {"VVO", true}, {"VOVV", true}, {"VVOVV", true},
        {"VVOV", true}, {"VOV", true}, {"O", false},  {"OO", false},  {"OVOVO", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Pattern));
        const TFixedPropertyShapes shapes = ShapesOf(c.Pattern);
        const auto values =
            static_cast<std::size_t>(std::count(c.Pattern.begin(), c.Pattern.end(), 'V'));
        EXPECT_EQ(shapes.ValueCount(), values);
        EXPECT_EQ(shapes.StorageCount(), values);
        EXPECT_EQ(shapes.TextCount(), 0u);

        TShapedElement element(shapes);
        EXPECT_EQ(element.HasFieldsToMake(), c.Waits);
        for (std::size_t i = 0; i < c.Pattern.size(); ++i) {
            const UString name = NameOf(i);
            EXPECT_EQ(element.SetPropValue(name, static_cast<std::int32_t>(10 * i + 7)), 1);
        }
        const std::vector<Bo_ns::IQXMProperty*>& listed = element.GetProperties();
        ASSERT_EQ(listed.size(), c.Pattern.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const UString name = NameOf(i);
            EXPECT_EQ(listed[i]->GetInfo().GetName(), name);
            EXPECT_EQ(element.GetPropValue<std::int32_t>(name, false),
                      static_cast<std::int32_t>(10 * i + 7));
        }
    }
}

}  // namespace
