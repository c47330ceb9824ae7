#pragma once

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <gtest/gtest.h>

#include <typeinfo>

namespace Testing {

/// Adds to a property set a property of the registered parameter description of the value's
/// type, holding the value, as data objects have them.
template <class T>
void AddParamProperty(Bo_ns::IQXMPropertyManager& properties,
                      const Platform::UString& name,
                      T value)
{
    const Bo_ns::TQXMPropertyInfoTypesEx* registered = Qxm_ctrls::FindParamTypeDesc(typeid(T));
    ASSERT_NE(registered, nullptr);
    Bo_ns::TQXMPropertyInfoTypesEx description(name, *registered->GetType(),
                                               *registered->GetStorage(), *registered->GetAccess(),
                                               registered->GetPresentation());
    Bo_ns::IQXMProperty* property = properties.CreateProperty(description, 1, true);
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(property->SetValue(Bo_ns::TQXMPropertyData(value)), 1);
}

/// Adds a property whose value is the object itself, as an object member of a data object.
void AddObjectProperty(Bo_ns::IQXMPropertyManager& properties,
                       const Platform::UString& name,
                       Bo_ns::IQXMClass* object);

}  // namespace Testing
