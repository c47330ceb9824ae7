#include "XMLTestObjects.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/XMLDefdData.h>

namespace Testing {

std::uint32_t TTestXMLProvider::ListXMLClassFrameControls(Platform::UStringView /*className*/,
                                                          Platform::UStringView /*frameName*/,
                                                          Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Bo_ns::TXMLPropGroup& TTestXMLProvider::Group(Platform::UStringView className, std::uint16_t id)
{
    Bo_ns::TXMLClassDef& definition = Defs[Platform::UString(className)];
    if (Bo_ns::TXMLPropGroup* group = definition.FindGroup(id))
        return *group;
    return definition.Groups.emplace_back(id, Bo_ns::TXMLPropGroup()).second;
}

TTestXMLAttributes::TTestXMLAttributes(int value)
    : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
    , Bo_ns::TQXMPropertyManager(nullptr)
{
    Values[u"Value"] = Bo_ns::TQXMPropertyData(value);
}

bool TTestXMLAttributes::GetPropertyValue(Platform::UStringView name,
                                          Bo_ns::TQXMPropertyData& value)
{
    const auto found = Values.find(Platform::UString(name));
    if (found == Values.end())
        return false;
    value = found->second;
    return true;
}

bool TTestXMLAttributes::HasProperty(Platform::UStringView name, bool /*searchParents*/)
{
    return Values.count(Platform::UString(name)) != 0;
}

TTestXMLNode::TTestXMLNode(TTestXMLProvider* provider, std::uint32_t id)
    : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
    , Bo_ns::TBlockObject(nullptr, id, false, Bo_ns::booUnlisted)
    , Bo_ns::TQXMPropertyManager(nullptr)
    , Provider(provider)
{}

bool TTestXMLNode::EvaluateCondition(Platform::UStringView text)
{
    const bool negated = !text.empty() && text[0] == u'!';
    const Platform::UStringView name = negated ? text.substr(1) : text;
    if (name.empty())
        return true;
    const int value = Value(name);
    return negated ? value == 0 : value > 0;
}

void TTestXMLNode::InitXMLProperties(bool keyedGroups)
{
    ++Builds;
    Bo_ns::TQXMXMLDefined::InitXMLProperties(keyedGroups);
}

void TTestXMLNode::Reapply()
{
    ++Reapplies;
    Bo_ns::TQXMXMLDefined::Reapply();
}

std::int32_t TTestXMLNode::ReadGroup(Bo_ns::TBlockFilter*& filter,
                                     const Bo_ns::TXMLPropGroup& group)
{
    GroupsRead.push_back(group.ID);
    return Bo_ns::TQXMXMLDefined::ReadGroup(filter, group);
}

bool TTestXMLNode::OnPropertyEvent(Bo_ns::IQXMProperty* /*property*/,
                                   std::int32_t event,
                                   Platform::UStringView /*text*/,
                                   const Bo_ns::TQXMPropertyData& /*oldValue*/,
                                   const Bo_ns::TQXMPropertyData& /*newValue*/)
{
    Events.push_back(event);
    return false;
}

void TTestXMLNode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    if (WriteData && filter->GetIOState() == Bo_ns::ioWrite) {
        Bo_ns::IBlockObject* data = &GetData();
        (void)filter->DoIONamedBO(u"XMLDefdData", data, 0xFFFF);
    }
    DoIO(filter, this);
}

int TTestXMLNode::Value(Platform::UStringView name)
{
    Bo_ns::IQXMProperty* property = FindProperty(name, false);
    Bo_ns::TQXMPropertyData value;
    if (!property || property->ReadValue(value, false) != 1)
        return -1;
    return static_cast<int>(value.AsUInt());
}

}  // namespace Testing
