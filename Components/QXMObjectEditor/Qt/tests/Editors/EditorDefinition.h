/*
 * Lets tests build a definition by name instead of through property descriptors. The first use of
 * a name adds a property to the one group, as text or as a number, and each use then writes the
 * value through SetPropValue. Setting a name again therefore changes the existing property and
 * adds no second one.
 */
#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>

#include <gtest/gtest.h>

namespace EditorTests {

/// A GUI definition as the frame hands it to an editor: named texts and numbers.
class TEditorDefinition : public Bo_ns::TQXMPropertyManager
{
public:
    TEditorDefinition()
        : TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(Group, 1);
    }
    void SetText(Platform::UStringView name, Platform::UStringView text)
    {
        if (!HasProperty(name, false)) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(),
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            // On failure the assertion leaves the method here, so no value is written to a
            // property that was never added.
            ASSERT_NE(AddProperty(info, Group), nullptr);
        }
        EXPECT_GE(SetPropValue(name, Platform::UString(text)), 0);
    }
    void SetNumber(Platform::UStringView name, int value)
    {
        if (!HasProperty(name, false)) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, &Bo_ns::ttypInt32(), &Bo_ns::tstorProperty(),
                                                &Bo_ns::taccReadWrite(), &Bo_ns::tpresDefault());
            ASSERT_NE(AddProperty(info, Group), nullptr);
        }
        EXPECT_GE(SetPropValue(name, value), 0);
    }

private:
    static constexpr char16_t Group[] = u"GUIDEF";
};

}  // namespace EditorTests
