#pragma once

#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>

namespace Testing {

/// A temporary data object of an XML class, as the application makes them for containers:
/// it starts without properties, which its user declares.
class TInfoTestObject : public Bo_ns::IQXMClass,
                        public TTestElement,
                        public Bo_ns::TQXMPropertyManager,
                        public Bo_ns::IQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TInfoTestObject")

    explicit TInfoTestObject(Platform::UStringView className);

    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    const Bo_ns::TXMLClassDef* GetClassDef() const override { return nullptr; }
    Platform::UString GetClassName(bool shortName) const override;
    std::int32_t SetClassName(Platform::UStringView name) override;
    void Reset() override {}

    /// The text of a property; empty without it.
    Platform::UString Text(Platform::UStringView name);

private:
    Platform::UString FClassName;
};

}  // namespace Testing
