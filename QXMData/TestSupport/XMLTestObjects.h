#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/XMLDefined.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>

#include <map>
#include <vector>

namespace Testing {

/// Class definitions by name, filled by the test; it has no classes and no frames.
class TTestXMLProvider : public Bo_ns::IQXMXMLDefinitionProvider
{
public:
    Bo_ns::IQXMClass* GetXMLClass(Platform::UStringView /*className*/) override { return nullptr; }
    const Bo_ns::TGlobalDefBuffer* GetXMLClasses() override { return &Defs; }
    std::uint32_t ListXMLClassFrameControls(Platform::UStringView className,
                                            Platform::UStringView frameName,
                                            Bo_ns::TObjectsList& list) override;
    std::uint32_t GetXMLClassFrameHash(Platform::UStringView /*className*/,
                                       Platform::UStringView /*frameName*/) override
    {
        return 0;
    }
    Platform::UString GetXMLClassFrameLabel(Platform::UStringView /*className*/,
                                            Platform::UStringView frameName) override
    {
        return Platform::UString(frameName);
    }

    /// The group of the id in the class's definition, appended when missing.
    Bo_ns::TXMLPropGroup& Group(Platform::UStringView className, std::uint16_t id);

    Bo_ns::TGlobalDefBuffer Defs;
};

/// The attributes of a definition's source element: "Value" gives the default.
class TTestXMLAttributes : public Bo_ns::IQXMClass, public Bo_ns::TQXMPropertyManager
{
public:
    explicit TTestXMLAttributes(int value);

    bool GetPropertyValue(Platform::UStringView name, Bo_ns::TQXMPropertyData& value) override;
    bool HasProperty(Platform::UStringView name, bool searchParents) override;

    std::map<Platform::UString, Bo_ns::TQXMPropertyData> Values;
};

/// A data object with an XML-defined property set. A condition holds when the property it
/// names is not 0 ("!NAME": when it is 0); DoIOObject streams the XML-defined values, after
/// the data object's block when WriteData is set.
class TTestXMLNode : public Bo_ns::IQXMClass,
                     public Bo_ns::TBlockObject,
                     public Bo_ns::TQXMEditObject,
                     public Bo_ns::TQXMPropertyManager,
                     public Bo_ns::TQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTestXMLNode")

    explicit TTestXMLNode(TTestXMLProvider* provider, std::uint32_t id = 5);

    using Bo_ns::TBlockObject::GetClassName;
    using Bo_ns::TQXMXMLDefined::GetClassName;

    Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() override { return Provider; }
    bool EvaluateCondition(Platform::UStringView text) override;
    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    Bo_ns::TItemRegister* GetItemRegister() override { return nullptr; }
    void Reset() override { Bo_ns::TQXMXMLDefined::Reset(); }

    void InitXMLProperties(bool keyedGroups) override;
    void Reapply() override;
    std::int32_t ReadGroup(Bo_ns::TBlockFilter*& filter,
                           const Bo_ns::TXMLPropGroup& group) override;
    bool OnPropertyEvent(Bo_ns::IQXMProperty* property,
                         std::int32_t event,
                         Platform::UStringView text,
                         const Bo_ns::TQXMPropertyData& oldValue,
                         const Bo_ns::TQXMPropertyData& newValue) override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetLabel() const override { return u"Node"; }
    Platform::UString GetName() const override { return u"Node"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    /// The value of the named property as a number; -1 when there is none.
    int Value(Platform::UStringView name);

    TTestXMLProvider* Provider;
    bool WriteData = false;
    int Builds = 0;
    int Reapplies = 0;
    std::vector<std::uint16_t> GroupsRead;
    std::vector<std::int32_t> Events;
};

}  // namespace Testing
