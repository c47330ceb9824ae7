/*
 * Gives tests a data object with a changeable class name, which is its own property manager.
 */
#include "InfoTestObject.h"

#include <QXMData/Class/ClassID.h>
#include <QXMData/Properties/PropertyData.h>

namespace Testing {

TInfoTestObject::TInfoTestObject(Platform::UStringView className)
    : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
    , Bo_ns::TQXMPropertyManager(nullptr)
    , FClassName(className)
{
    // The label is a copy taken once: a later SetClassName changes the class name but not the
    // label.
    Label = FClassName;
}

Platform::UString TInfoTestObject::GetClassName(bool shortName) const
{
    // The short name starts after the first dot: "Ns.Item" gives "Item", "A.B.C" gives "B.C", and
    // a name without a dot comes back whole.
    const std::size_t dot = FClassName.find(u'.');
    return shortName && dot != Platform::UString::npos ? FClassName.substr(dot + 1) : FClassName;
}

std::int32_t TInfoTestObject::SetClassName(Platform::UStringView name)
{
    FClassName = Platform::UString(name);
    return 1;
}

Platform::UString TInfoTestObject::Text(Platform::UStringView name)
{
    Bo_ns::TQXMPropertyData value;
    if (!GetPropertyValue(name, value))
        return {};
    return value.ToString();
}

}  // namespace Testing
