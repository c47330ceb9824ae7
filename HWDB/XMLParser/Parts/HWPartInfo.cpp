#include "HWPartInfo.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoInternal.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Hwinfo_ns {

using HWPartInfoDetail::ElementOf;

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* PartProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Description", Bo_ns::ttypString127()),
    };
    return table;
}

// The configuration data words a part's properties may take.
constexpr std::uint32_t MaxDataDWordsLimit = 16;

}  // namespace

namespace HWPartInfoDetail {

THWInfo* ElementOf(const Bo_ns::TListObject& entry)
{
    Bo_ns::IHWInfo* info = entry.GetObject<Bo_ns::IHWInfo>();
    return info ? info->GetHWInfoObject() : nullptr;
}

}  // namespace HWPartInfoDetail

THWPartInfo::THWPartInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FFctBlocks(&ClassID_THWFctBlock, this, 5, u"FctBlock", 0)
    , FViews(&ClassID_THWPartView, this, 3, u"PartView", 0)
    , FProperties(&ClassID_THWProperty, this, 4, u"Property", 0)
    , FPartModes(&ClassID_THWPartMode, this, 6, u"PartMode", 0)
    , FPatches(&ClassID_THWPatch, this, 7, u"Patch", 0)
    , FName(this)
    , FDefaultLabel(this)
{
    AddProperties(PartProperties(), 1, FixedGroupName);
}

THWPartInfo::~THWPartInfo() = default;

Platform::UString THWPartInfo::GetName() const
{
    return FName.GetText();
}

void THWPartInfo::SetDefaults()
{
    (void)AddPartMode();
}

THWPartMode* THWPartInfo::AddPartMode(const Platform::Xml::TXmlNode* element)
{
    const auto id =
        element ? static_cast<std::uint32_t>(GetXMLIntAttribute(this, *element, u"ID", 0)) : 0u;
    auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByID(id));
    if (!mode) {
        mode = Bo_ns::CachedCast<THWPartMode>(FPartModes.Insert(Bo_ns::END));
        if (!mode)
            return nullptr;
        (void)mode->SetID(id, 0);
        (void)mode->SetPropValue(u"Name", Platform::UString(DefaultModeName));
        (void)mode->SetPropValue(u"BitFilter", 0xFFFFFFFFu);
    }
    if (!element)
        return mode;
    const Platform::UString name = GetXMLTextAttribute(this, *element, u"NAME");
    (void)mode->SetPropValue(u"Name", name);
    std::vector<std::int32_t> values;
    (void)GetXMLValueListAttribute(this, *element, u"ACTIVEFCTBLOCKS", values, u',');
    (void)mode->SetPropValue(u"ActiveFctBlockBits", FctBlockBitsOf(values));
    if (mode->GetActiveFctBlockBits() == 0)
        ReportImportMessage(
            Platform::Format(u"Part %s Mode %s has no Function Block enabled!", GetName(), name),
            *element);
    values.clear();
    (void)GetXMLValueListAttribute(this, *element, u"FILTER", values, u',');
    (void)mode->SetPropValue(u"BitFilter", values.empty() ? 0xFFFFFFFFu : FctBlockBitsOf(values));
    if (mode->GetBitFilter() == 0)
        ReportImportMessage(
            Platform::Format(u"Part %s Mode %s BitFilter is Zero!", GetName(), name), *element);
    (void)mode->SetPropValue(
        u"Condition", Platform::UpperCase(GetXMLTextAttribute(this, *element, u"CONDITION")));
    return mode;
}

THWPartInfo* THWPartInfo::AddConfig(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddConfig");
    FStripCount = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"strips", 1));
    FStripWidth = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"stripwidth", 399));
    return this;
}

void THWPartInfo::FinishImport()
{
    CheckModes();
    ValidateSubParts();
    ValidateAutoConnects();
    CheckSignalLists();
    // A sub-part type computed for a part before it is not computed again.
    if (!FMetaCountsDone)
        ComputeMetaCounts();
    AddConfigRules();
    PoolViews();
}

void THWPartInfo::AddConfigRules()
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddConfigRules");
}

void THWPartInfo::ReportFinding(const Platform::UString& text)
{
    ReportImportMessage(text, Platform::Xml::TXmlNode());
}

THWPartInfo* THWPartInfo::FindPartType(std::uint32_t typeID) const
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(const_cast<THWPartInfo*>(this)->GetDSRoot());
    return dataSet ? dynamic_cast<THWPartInfo*>(dataSet->GetParts().GetByID(typeID)) : nullptr;
}

void THWPartInfo::ComputeMetaCounts()
{
    std::set<const THWPartInfo*> computing;
    ComputeMetaCounts(computing);
}

void THWPartInfo::ComputeMetaCounts(std::set<const THWPartInfo*>& computing)
{
    computing.insert(this);
    constexpr std::uint32_t AllBlocks = 0xFFFFFFFF;
    Bo_ns::TObjectsList subParts(u"HWPI_CRTMD_SUBPTS", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::SubPartKind, AllBlocks, &subParts);
    std::uint32_t elements = 0;
    for (auto it = FFctBlocks.Begin(); it != FFctBlocks.End(); ++it)
        if (auto* block = dynamic_cast<THWFctBlock*>(*it))
            elements +=
                block->GetKeys().Size() + block->GetDisplays().Size() + block->GetEncoders().Size();
    if (subParts.Count() != 0 && elements != 0)
        ReportFinding(Platform::Format(
            u"XML Import warning: Module %s has subunits AND elements defined!", GetName()));
    std::uint32_t keys = GetUniqueElemsList(THWFctBlock::KeyKind, AllBlocks, nullptr);
    std::uint32_t displays = GetUniqueElemsList(THWFctBlock::DisplayKind, AllBlocks, nullptr);
    std::uint32_t encoders = GetUniqueElemsList(THWFctBlock::EncoderKind, AllBlocks, nullptr);
    for (const Bo_ns::TListObject& entry : subParts) {
        THWInfo* subPart = ElementOf(entry);
        if (!subPart)
            continue;
        const std::uint32_t typeID = FixedUInt(*subPart, u"TypeID");
        if (typeID == 0)
            continue;
        THWPartInfo* type = FindPartType(typeID);
        if (!type) {
            ReportFinding(Platform::Format(u"XML Import error: Sub part type unknown: %d", typeID));
            continue;
        }
        (void)subPart->SetPropValue(u"KeyOffset", keys);
        (void)subPart->SetPropValue(u"DisplayOffset", displays);
        (void)subPart->SetPropValue(u"EncoderOffset", encoders);
        // Following a cycle would never end; the sub part closing it counts nothing.
        if (computing.count(type) != 0) {
            ReportFinding(Platform::Format(u"XML Import error: Part %s: sub part type %d forms a "
                                           u"cycle",
                                           GetName(), typeID));
            continue;
        }
        if (!type->FMetaCountsDone)
            type->ComputeMetaCounts(computing);
        keys += type->FMetaKeyCount;
        displays += type->FMetaDisplayCount;
        encoders += type->FMetaEncCount;
    }
    // The counts are per strip: a part without strips would divide by zero.
    if (FStripCount == 0) {
        ReportFinding(
            Platform::Format(u"XML Import warning: Part %s: StripCount 0 taken as 1", GetName()));
        FStripCount = 1;
    }
    FMetaKeyCount = keys / FStripCount;
    FMetaDisplayCount = displays / FStripCount;
    FMetaEncCount = encoders / FStripCount;
    computing.erase(this);
    FMetaCountsDone = true;
}

void THWPartInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"TypeID", FTypeID);
        (void)filter->DoIO(u"Name", static_cast<Bo_ns::IBlockValue&>(FName), nullptr);
        if (Bo_ns::IQXMProperty* description = FindProperty(u"Description", false))
            (void)filter->DoIOProperty(*description);
        (void)filter->DoIO(u"Class", FClass);
        (void)filter->DoIO(u"StripCount", FStripCount);
        (void)filter->DoIO(u"StripWidth", FStripWidth);
        (void)filter->DoIO(u"MetaKeyCount", FMetaKeyCount);
        (void)filter->DoIO(u"MetaDisplayCount", FMetaDisplayCount);
        (void)filter->DoIO(u"MetaEncCount", FMetaEncCount);
        (void)filter->DoIO(u"MaxDataDWords", FMaxDataDWords);
        (void)filter->DoIO(u"DefaultMode", FDefaultMode);
        (void)filter->DoIO(u"DefaultLabel", static_cast<Bo_ns::IBlockValue&>(FDefaultLabel),
                           nullptr);
    }
    // The views come before the function blocks in every stream.
    DoIONamedMembers(filter, {
                                 {u"&Views", &FViews, 3},
                                 {u"&FctBlocks", &FFctBlocks, 5},
                                 {u"&Properties", &FProperties, 4},
                                 {u"&PartModes", &FPartModes, 6},
                                 {u"&Patches", &FPatches, 7},
                             });
}

THWFctBlock* THWPartInfo::GetFctBlock(std::uint32_t id) const
{
    return dynamic_cast<THWFctBlock*>(FFctBlocks.FindIf(
        [id](Bo_ns::IBlockObject* block) { return block && block->GetID() == id; }));
}

THWResource* THWPartInfo::GetResourceByName(Platform::UStringView name) const
{
    // Resources are stored under their upper-cased define names, "RESOURCE." included.
    const THWFctBlock* block = GetFctBlock(0);
    if (!block)
        return nullptr;
    const Platform::UString upper = Platform::UpperCase(name);
    if (THWResource* resource = block->FindResource(upper))
        return resource;
    return block->FindResource(u"RESOURCE." + upper);
}

THWFctBlock* THWPartInfo::GetDefaultFctBlock(std::uint32_t id)
{
    if (THWFctBlock* block = GetFctBlock(id))
        return block;
    if (id != 0)
        return nullptr;
    auto* block = Bo_ns::CachedCast<THWFctBlock>(FFctBlocks.Insert(Bo_ns::END));
    if (!block)
        return nullptr;
    (void)block->SetID(0, 0);
    block->SetName(DefaultModeName);
    return block;
}

THWFctBlock* THWPartInfo::AddPartFctBlock(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddPartFctBlock");
    const auto id = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"ID", 0));
    THWFctBlock* block = GetFctBlock(id);
    if (!block) {
        block = Bo_ns::CachedCast<THWFctBlock>(FFctBlocks.Insert(Bo_ns::END));
        if (!block)
            return nullptr;
        (void)block->SetID(id, 0);
    }
    block->SetName(GetXMLTextAttribute(this, element, u"NAME"));
    return block;
}

THWPartView* THWPartInfo::AddView(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddView");
    auto* view = Bo_ns::CachedCast<THWPartView>(FViews.Insert(Bo_ns::END));
    if (!view)
        return nullptr;
    THWPartView& v = *view;
    const auto id =
        static_cast<std::uint32_t>(GetXMLIntAttribute(&v, element, u"ID", NotGivenAttributeValue));
    (void)v.SetID(id, 0);
    const Platform::UString name = element.Attribute(u"NAME")
                                       ? GetXMLTextAttribute(&v, element, u"NAME")
                                       : Platform::UString(THWPartView::DefaultViewName);
    (void)v.SetPropValue(u"Name", name);
    (void)v.SetPropValue(u"Options", static_cast<std::uint32_t>(GetXMLIntAttribute(
                                         &v, element, u"Options", 0, u"PartViewOption")));
    const std::int32_t scale = GetXMLIntAttribute(&v, element, u"Scale", 100, u"PartViewOption");
    (void)v.SetPropertyValue(u"Scale", Bo_ns::TQXMPropertyData(static_cast<float>(scale * 0.01)));
    (void)v.SetPropValue(u"RemoteElemType",
                         static_cast<std::uint32_t>(GetXMLIntAttribute(
                             &v, element, u"remoteElemType", 0, u"RemoteControl")));
    std::vector<std::int32_t> box;
    if (GetXMLValueListAttribute(&v, element, u"boundingbox", box, u';') >= 2) {
        (void)v.SetPropValue(u"BBoxWidth", static_cast<std::uint32_t>(box[0]));
        (void)v.SetPropValue(u"BBoxHeight", static_cast<std::uint32_t>(box[1]));
    } else {
        ReportImportMessage(
            Platform::Format(u"%s View %s: BoundingBox: missing parameter", GetName(), name),
            element);
    }
    if (id == static_cast<std::uint32_t>(NotGivenAttributeValue))
        ReportImportMessage(u"View " + name + u" has no ID", element);
    return view;
}

void THWPartInfo::PoolViews()
{
    for (std::uint32_t i = 0; i < FViews.Size(); ++i)
        if (auto* view = dynamic_cast<THWPartView*>(FViews.GetByIndex(i)))
            view->PoolPaintCmds();
}

THWPartCombi* THWPartInfo::AddSubPart(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddSubPart");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetSubParts()) : nullptr;
}

THWPartCombi* THWPartInfo::AddComponent(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddComponent");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetComponents()) : nullptr;
}

THWPartCombi* THWPartInfo::AddRelatedPart(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddRelatedPart");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetRelatedParts()) : nullptr;
}

// The forwarding operations: the default block's operation of the same name, with the
// part's own trace scope where it has one.
#define QXM_HWPART_FORWARD(Result, Operation, Scoped)                                              \
    Result THWPartInfo::Operation(const Platform::Xml::TXmlNode& element)                          \
    {                                                                                              \
        std::unique_ptr<Qxminfo_ns::TFunctionProf> profile;                                        \
        if (Scoped)                                                                                \
            profile = std::make_unique<Qxminfo_ns::TFunctionProf>(u"THWPartInfo::" #Operation);    \
        THWFctBlock* block = GetDefaultFctBlock(0);                                                \
        return block ? block->Operation(element) : nullptr;                                        \
    }

QXM_HWPART_FORWARD(THWKeyInfo*, AddKey, true)
QXM_HWPART_FORWARD(THWDisplay*, AddDisplay, true)
QXM_HWPART_FORWARD(THWEncoder*, AddEncoder, true)
QXM_HWPART_FORWARD(THWInterface*, AddInterface, true)
QXM_HWPART_FORWARD(THWResource*, AddRule, true)
QXM_HWPART_FORWARD(THWResource*, AddConst, false)
QXM_HWPART_FORWARD(THWResource*, AddResource, false)
QXM_HWPART_FORWARD(THWSignal*, AddSignal, true)
QXM_HWPART_FORWARD(THWLogic*, AddLogic, false)
QXM_HWPART_FORWARD(THWRouting*, AddRouting, false)
QXM_HWPART_FORWARD(THWChangeMessage*, AddMessage, false)

#undef QXM_HWPART_FORWARD

void THWPartInfo::AddAutoConnect(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddAutoConnect");
    if (THWFctBlock* block = GetDefaultFctBlock(0))
        block->AddAutoConnect(element);
}

void THWPartInfo::AddKeyValue(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddKeyValue");
    if (THWFctBlock* block = GetDefaultFctBlock(0))
        block->AddKeyValue(element);
}

void THWPartInfo::CheckFieldValue(const Platform::Xml::TXmlNode& element,
                                  const Platform::UString& propText,
                                  const char16_t* attribute,
                                  std::int32_t value)
{
    if (static_cast<std::uint32_t>(value) <= THWProperty::FieldMax)
        return;
    ReportImportMessage(
        Platform::Format(u"%s Property %s: %s value %d does not fit its 5-bit field", GetName(),
                         propText, Platform::UString(attribute), value),
        element);
}

THWProperty* THWPartInfo::AddProperty(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddProperty");
    auto* property = Bo_ns::CachedCast<THWProperty>(FProperties.Insert(Bo_ns::END));
    if (!property)
        return nullptr;
    (void)property->SetID(FProperties.Size() - 1, 0);
    // The integer attributes, each stored as its field takes it.
    struct TNumber
    {
        const char16_t* Attribute;
        const char16_t* Property;
        const char16_t* Group;
        bool Packed;
        std::int32_t Value = 0;
    };
    TNumber numbers[] = {
        {u"type", u"Type", u"PropertyControlType", true},
        {u"PropDefault", u"PropDefault", u"", false},
        {u"DWIndex", u"DWIndex", u"", true},
        {u"BitOfs", u"BitOfs", u"", true},
        {u"BitSize", u"BitSize", u"", true},
    };
    for (TNumber& number : numbers) {
        number.Value = GetXMLIntAttribute(this, element, number.Attribute, 0, number.Group);
        (void)property->SetPropValue(number.Property, static_cast<std::uint32_t>(number.Value));
    }
    const auto bitSize = property->GetPropValue<unsigned int>(u"BitSize", false);
    (void)property->SetPropValue(u"DWCount", bitSize / 32 + 1);
    const struct
    {
        const char16_t* Attribute;
        const char16_t* Property;
    } texts[] = {
        {u"Datasource", u"DataSource"}, {u"name", u"PropText"},     {u"Group", u"GroupName"},
        {u"Groupname", u"GroupText"},   {u"linkca", u"LinkCaName"},
    };
    for (const auto& text : texts)
        (void)property->SetPropValue(text.Property,
                                     GetXMLTextAttribute(this, element, text.Attribute));
    // A cut value would silently move the setting to another word or bit.
    const Platform::UString propText = property->GetName();
    for (const TNumber& number : numbers)
        if (number.Packed)
            CheckFieldValue(element, propText, number.Attribute, number.Value);
    const std::uint32_t lastWord = property->GetPropValue<unsigned int>(u"DWIndex", false)
                                   + property->GetPropValue<unsigned int>(u"DWCount", false);
    FMaxDataDWords = std::max(FMaxDataDWords, lastWord);
    if (FMaxDataDWords > MaxDataDWordsLimit) {
        FMaxDataDWords = MaxDataDWordsLimit;
        ReportImportMessage(Platform::Format(u"%s Property %s: DWORD count is limited to %d",
                                             GetName(), propText,
                                             static_cast<int>(MaxDataDWordsLimit)),
                            element);
    }
    property->ImportBlocks(element);
    return property;
}

THWPatch* THWPartInfo::AddPatch(const Platform::Xml::TXmlNode& element)
{
    auto* patch = Bo_ns::CachedCast<THWPatch>(FPatches.Insert(Bo_ns::END));
    if (!patch)
        return nullptr;
    (void)patch->SetID(static_cast<std::uint32_t>(
                           GetXMLIntAttribute(this, element, u"ID", NotGivenAttributeValue)),
                       0);
    patch->ImportPatch(element);
    return patch;
}

}  // namespace Hwinfo_ns
