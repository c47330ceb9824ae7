#include "XMLClass.h"

#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Classes/XMLProperty.h>
#include <HWDB/XMLParser/Classes/XMLPropertyGroup.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Hwinfo_ns {

namespace {

constexpr char16_t MissingIDText[] =
    u"XML Class Def Property Group: XML attribute 'ID' is mandatory";
// The text names 256 whatever the id was.
constexpr char16_t IDRangeText[] = u"XML Class Def Property Group: ID is out of range (256)";
constexpr char16_t IDTakenText[] =
    u"XML Class Def Property Group: XML attribute 'ID' : value is not unique";

constexpr std::uint32_t HighestGroupID = 255;

/// The kinds of class whose key property other properties' conditions always ask for.
struct TClassKeyProperty
{
    const char16_t* NamePart;
    const char16_t* Property;
};
constexpr TClassKeyProperty ClassKeyProperties[] = {
    {u"FILEITEM_TYPE.", u"FileType"},
    {u"KEYFUNCTION.", u"FunctionID"},
    {u"ENCODERTYPE.", u"Type"},
    {u"TFT_ELEMENT_TYPE.", u"ElemType"},
};

Bo_ns::TQXMPropertyInfoTypesEx* XMLClassProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"ClassName", Bo_ns::ttypString32767()),
        FixedProperty(u"Description", Bo_ns::ttypString32767()),
        FixedProperty(u"DefaultLabel", Bo_ns::ttypString32767()),
        FixedProperty(u"BlockFilterFlags", Bo_ns::ttypUInt32()),
    };
    return table;
}

}  // namespace

TXMLClass::TXMLClass(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FGroups(&ClassID_TXMLPropertyGroup, this, 2, u"XMLPropGroup", 0)
    , FGUIFrames(&ClassID_TXMLGUIFrameDef, this, 4, u"XMLGUIFrame", 0)
{
    AddProperties(XMLClassProperties(), 4, FixedGroupName);
}

TXMLClass::~TXMLClass() = default;

void TXMLClass::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    DoIONamedMembers(filter, {{u"&Groups", &FGroups, 2}, {u"&GUIFrames", &FGUIFrames, 4}});
    if (filter->GetIOState() == Bo_ns::ioRead)
        PatchKeyProperty();
}

void TXMLClass::PatchKeyProperty()
{
    const Platform::UString className = Platform::UpperCase(GetPropertyTextOf(u"ClassName"));
    for (const TClassKeyProperty& key : ClassKeyProperties) {
        if (className.find(key.NamePart) == Platform::UString::npos)
            continue;
        auto* property = dynamic_cast<TXMLProperty*>(FindProperty(key.Property));
        if (!property)
            return;
        property->AddFlags(xpmReferenced);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo,
                               u"Patched HWDB XMLClass %s.%s flag", className,
                               property->GetPropertyText(u"name", nullptr, u""));
        return;
    }
}

TXMLGUIFrameDef* TXMLClass::GetGUIFrame(Platform::UStringView frameName, Bo_ns::TObjectsList* list)
{
    const std::uint32_t id = StringHash(GetHWInfoDB(), frameName);
    auto* frame = dynamic_cast<TXMLGUIFrameDef*>(FGUIFrames.GetByID(id));
    if (!frame || !list)
        return frame;
    THWDBObjectVector& controls = frame->GetControls();
    for (std::uint32_t i = 0; i < controls.Size(); ++i) {
        auto* control = dynamic_cast<Bo_ns::IQXMClass*>(controls.GetByIndex(i));
        if (control)
            list->Add(Bo_ns::TListObject(
                control, static_cast<std::int32_t>(controls.GetByIndex(i)->GetID()), u"", 0));
    }
    return frame;
}

std::uint32_t TXMLClass::GetGUIFrameHash(Platform::UStringView frameName)
{
    TXMLGUIFrameDef* frame = GetGUIFrame(frameName, nullptr);
    return frame ? frame->GetHash() : 0;
}

Platform::UString TXMLClass::GetGUIFrameLabel(Platform::UStringView frameName)
{
    TXMLGUIFrameDef* frame = GetGUIFrame(frameName, nullptr);
    return frame ? frame->GetPropertyText(u"label", nullptr, u"") : Platform::UString(u"0");
}

Bo_ns::IQXMPropertyManager* TXMLClass::FindProperty(Platform::UStringView name)
{
    for (std::uint32_t g = 0; g < FGroups.Size(); ++g) {
        auto* group = dynamic_cast<TXMLPropertyGroup*>(FGroups.GetByIndex(g));
        if (!group)
            continue;
        THWDBObjectVector& properties = group->GetProperties();
        for (std::uint32_t p = 0; p < properties.Size(); ++p) {
            auto* property = dynamic_cast<TXMLProperty*>(properties.GetByIndex(p));
            if (property && property->GetPropertyText(u"name", nullptr, u"") == name)
                return property;
        }
    }
    return nullptr;
}

void TXMLClass::CacheClassDef()
{
    // An imported class marks its key property as a read one does, so that both give the
    // same data set.
    PatchKeyProperty();
    IHWInfoRoot* root = GetDSRoot();
    Bo_ns::TGlobalDefBuffer* definitions = root ? root->GetXMLClassDefs() : nullptr;
    if (!definitions)
        return;
    Bo_ns::TXMLClassDef& entry =
        (*definitions)[Platform::UpperCase(GetPropertyTextOf(u"ClassName"))];
    entry.BlockFilterFlags = FixedUInt(*this, u"BlockFilterFlags");
    entry.Groups.clear();
    for (std::uint32_t i = 0; i < FGroups.Size(); ++i) {
        auto* group = dynamic_cast<TXMLPropertyGroup*>(FGroups.GetByIndex(i));
        if (group)
            entry.Groups.emplace_back(static_cast<std::uint16_t>(group->GetID()),
                                      group->MakePropGroup());
    }
}

TXMLPropertyGroup* TXMLClass::AddPropertyGroup(const Platform::Xml::TXmlNode& element)
{
    const auto report = [&](const char16_t* text) -> TXMLPropertyGroup* {
        ReportImportMessage(text, element);
        return nullptr;
    };
    const std::int32_t id = GetXMLIntAttribute(this, element, u"ID", NotGivenAttributeValue);
    if (id == NotGivenAttributeValue)
        return report(MissingIDText);
    if (static_cast<std::uint32_t>(id) > HighestGroupID)
        return report(IDRangeText);
    if (FGroups.GetByID(static_cast<std::uint32_t>(id)))
        return report(IDTakenText);
    auto* group = Bo_ns::CachedCast<TXMLPropertyGroup>(FGroups.Insert(Bo_ns::END));
    if (!group)
        return nullptr;
    (void)group->SetID(static_cast<std::uint32_t>(id), 0);
    Platform::UString name = GetXMLTextAttribute(this, element, u"name");
    if (name.empty())
        name = Platform::Format(u"PROPGROUP_%u", static_cast<std::uint32_t>(id));
    (void)group->SetPropValue(u"Name", name);
    const Platform::UString elemClass =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"ElemClass"));
    (void)group->SetPropValue(u"ElemClass", elemClass);
    (void)group->SetPropValue(u"ElemName", GetXMLTextAttribute(this, element, u"elemname"));
    auto options = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"Options", 0));
    if (!elemClass.empty())
        options |= Bo_ns::xpgList;
    (void)group->SetPropValue(u"Options", options);
    return group;
}

TXMLGUIFrameDef* TXMLClass::AddGUIFrame(const Platform::Xml::TXmlNode& element)
{
    const Platform::UString name = Platform::UpperCase(GetXMLTextAttribute(this, element, u"name"));
    const Platform::UString label = GetXMLTextAttribute(this, element, u"label");
    const std::uint32_t id = StringHash(GetHWInfoDB(), name);
    auto* frame = Bo_ns::CachedCast<TXMLGUIFrameDef>(FGUIFrames.Insert(Bo_ns::END));
    if (!frame)
        return nullptr;
    (void)frame->SetID(id, 0);
    (void)frame->SetPropValue(u"Label", label);
    return frame;
}

void TXMLClass::RegisterPropertyName(TXMLProperty* property, const Platform::UString& key)
{
    FNameMap[key].push_back(property);
}

void TXMLClass::MarkReferenced(const Platform::UString& key)
{
    const auto found = FNameMap.find(key);
    if (found == FNameMap.end())
        return;
    for (TXMLProperty* property : found->second)
        property->AddFlags(xpmReferenced);
}

}  // namespace Hwinfo_ns
