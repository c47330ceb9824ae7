#include "XMLGUIFrameDef.h"

#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Classes/XMLGUIControlDef.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

#include <iterator>

namespace Hwinfo_ns {

namespace {

constexpr std::uint32_t FirstControlID = 1;
constexpr std::uint32_t LastControlID = 65535;

// The property-value hash of a control takes the type codes and the value texts.
constexpr std::uint32_t ValuesHashKind = 2;

constexpr char16_t NoClassName[] = u"<NO ClassName>";

/// Compared without regard to case, in table order.
constexpr const char16_t* AlignNames[] = {u"alNone", u"alTop",   u"alBottom",
                                          u"alLeft", u"alRight", u"alClient"};
constexpr std::int8_t DefaultAlign = 1;

std::int8_t AlignCode(Platform::UStringView text)
{
    const Platform::UString upper = Platform::UpperCase(text);
    for (std::size_t i = 0; i < std::size(AlignNames); ++i) {
        if (upper == Platform::UpperCase(AlignNames[i]))
            return static_cast<std::int8_t>(i);
    }
    return DefaultAlign;
}

}  // namespace

TXMLGUIFrameDef::TXMLGUIFrameDef(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FControls(&ClassID_TXMLGUIControlDef, this, 2, u"XMLGUICntrlDef", 0)
{
    Bo_ns::TQXMPropertyInfoTypesEx label = FixedProperty(u"Label", Bo_ns::ttypString127());
    (void)AddProperty(label, FixedGroupName);
}

TXMLGUIFrameDef::~TXMLGUIFrameDef() = default;

void TXMLGUIFrameDef::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    DoIONamedMembers(filter, {{u"&Controls", &FControls, 2}});
}

std::uint32_t TXMLGUIFrameDef::GetHash()
{
    if (FHash != 0 || FControls.Size() == 0)
        return FHash;
    auto* owner = VectorOwner<TXMLClass>();
    Platform::UString text =
        owner ? owner->GetPropertyText(u"ClassName", nullptr, u"") : Platform::UString(NoClassName);
    text += u'_';
    for (std::uint32_t i = 0; i < FControls.Size(); ++i) {
        if (auto* control = dynamic_cast<TXMLGUIControlDef*>(FControls.GetByIndex(i)))
            text += Platform::Format(u"_%u_", control->GetHash(ValuesHashKind));
    }
    FHash = Platform::Crc32Cp1252(text);
    return FHash;
}

TXMLGUIControlDef* TXMLGUIFrameDef::AddControl(const Platform::Xml::TXmlNode& element,
                                               TXMLGUIControlDef* enclosing)
{
    auto* control = Bo_ns::CachedCast<TXMLGUIControlDef>(FControls.Insert(Bo_ns::END));
    if (!control)
        return nullptr;
    const std::uint32_t id = FControls.GetHighestUniqueID(FirstControlID, LastControlID);
    (void)control->SetID(id, 0);
    const std::uint32_t parentID = enclosing ? enclosing->GetID() : 0;
    (void)control->SetPropValue(u"Parent", parentID);

    const Platform::UString label = GetXMLTextAttribute(this, element, u"Label");
    const Platform::UString kind = GetXMLTextAttribute(this, element, u"Control");
    const Platform::UString data = GetXMLTextAttribute(this, element, u"Data");
    const Platform::UString visible =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"Visible"));
    const Platform::UString enabled =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"Enabled"));
    const Platform::UString options = GetXMLTextAttribute(this, element, u"Options");
    const Platform::UString align = GetXMLTextAttribute(this, element, u"Align");
    const Platform::UString margins = GetXMLTextAttribute(this, element, u"Margins");
    (void)control->SetPropValue(u"Label", label);
    (void)control->SetPropValue(u"Control", kind);
    (void)control->SetPropValue(u"Property", data);
    (void)control->SetPropValue(u"Visible", visible);
    (void)control->SetPropValue(u"Enabled", enabled);
    (void)control->SetPropValue(u"Options", options);
    (void)control->SetPropValue(u"Align", static_cast<char>(AlignCode(align)));
    (void)control->SetPropValue(u"Margins", margins);

    (void)control->SetPropValue(u"ChildID", enclosing ? id - parentID : FControls.Size());
    const std::uint32_t childID = FixedUInt(*control, u"ChildID");
    const std::uint32_t edHash = Platform::Crc32Utf16Le(
        Platform::Format(u"%s_%s_%s_%s_%s_%s", label, kind, data, visible, enabled, options));
    (void)control->SetPropValue(u"EDHash", edHash);
    (void)control->SetPropValue(u"UniqueID", Platform::Crc32Utf16Le(Platform::Format(
                                                 u"%x_%x_%x", edHash, GetID(), childID)));
    return control;
}

}  // namespace Hwinfo_ns
