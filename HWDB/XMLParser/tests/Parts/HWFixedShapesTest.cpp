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

// Wherever the values held by their properties sit, the longest run of the others (the last
// of equal ones) waits, and every property reads and writes by name and lists in its
// described place; a copy of the shapes waits alike.
TEST_F(HWFixedShapesTest, PropertiesOwnedAnywhereLeaveTheLongestRunWaiting)
{
    const struct
    {
        std::string_view Pattern;
        const char16_t* FirstWaiting;  // null: nothing waits
        std::size_t Waiting;
    } cases[] = {
        {"VV", u"P0", 2},    {"OVV", u"P1", 2},   {"VVO", u"P0", 2}, {"VOVV", u"P2", 2},
        {"VVOVV", u"P3", 2}, {"VVOV", u"P0", 2},  {"VOV", u"P2", 1}, {"O", nullptr, 0},
        {"OO", nullptr, 0},  {"OVOVO", u"P3", 1},
    };
    for (const auto& c : cases) {
        const TFixedPropertyShapes shapes = ShapesOf(c.Pattern);
        const TFixedPropertyShapes copy(shapes);
        for (const TFixedPropertyShapes* made : {&shapes, &copy}) {
            SCOPED_TRACE(std::string(c.Pattern) + (made == &copy ? " (copy)" : ""));
            const auto values =
                static_cast<std::size_t>(std::count(c.Pattern.begin(), c.Pattern.end(), 'V'));
            EXPECT_EQ(made->ValueCount(), values);
            EXPECT_EQ(made->StorageCount(), values);
            EXPECT_EQ(made->TextCount(), 0u);

            TShapedElement element(*made);
            EXPECT_EQ(element.HasFieldsToMake(), c.FirstWaiting != nullptr);
            std::vector<Bo_ns::IQXMProperty*> madeAtOnce;
            Bo_ns::TQXMPropertyManager::TFieldRun waiting;
            element.ListPropertiesInListOrder(madeAtOnce, waiting);
            ASSERT_EQ(waiting.Shapes.size(), c.Waiting);
            EXPECT_EQ(madeAtOnce.size(), c.Pattern.size() - c.Waiting);
            if (c.FirstWaiting) {
                EXPECT_EQ(waiting.Shapes[0].GetName(), UString(c.FirstWaiting));
            }

            for (std::size_t i = 0; i < c.Pattern.size(); ++i) {
                EXPECT_EQ(element.SetPropValue(NameOf(i), static_cast<std::int32_t>(10 * i + 7)),
                          Bo_ns::prChanged);
            }
            const std::vector<Bo_ns::IQXMProperty*>& listed = element.GetProperties();
            ASSERT_EQ(listed.size(), c.Pattern.size());
            for (std::size_t i = 0; i < listed.size(); ++i) {
                EXPECT_EQ(listed[i]->GetInfo().GetName(), NameOf(i));
                EXPECT_EQ(element.GetPropValue<std::int32_t>(NameOf(i), false),
                          static_cast<std::int32_t>(10 * i + 7));
            }
        }
    }
}

}  // namespace
