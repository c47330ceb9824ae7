/*
 * Reads the PROPERTY elements of one group into TXMLProperty objects and later turns the group
 * into the definition its class is built from. AddProperty inserts an empty property first, then
 * refuses it through Refuse or fills it from the attributes and marks related properties: the one
 * that stores its bits and, through MarkReferences, those its condition names. These marks go
 * through the owning TXMLClass. MakePropGroup copies what the properties hold at that moment, so
 * marks added after it are missing from its result.
 */
#include "XMLPropertyGroup.h"

#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Classes/XMLProperty.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Text/StringUtils.h>

namespace Hwinfo_ns {

namespace {

constexpr char16_t TooManyText[] = u"XML Class %s too many properties per group: Limit is %d.";
constexpr char16_t InvalidNameText[] = u"XML Class Def Property name '%s' is invalid.";
constexpr char16_t MandatoryNameText[] = u"XML Class Def Property 'name' is mandantory!";
constexpr char16_t NoStorageText[] =
    u"XML Class Def Property %s: 'offset' and/or 'size' is specified but no foreign storage "
    u"property was given!";
constexpr char16_t NoBitsText[] = u"XML Class Def Property %s: 'offset' and 'size' (in number of "
                                  u"bits) must be specified if 'storage' is given";

// The selection of identifiers and numbers, and the kind of a property reference in it.
constexpr std::uint32_t ReferenceSelection = 0x60;
constexpr std::int32_t PropertyReference = 5;

// Zero counts as given: offset="0" is a real bit position, so absence needs a value of its own.
bool IsGiven(std::int32_t value)
{
    return value != NotGivenAttributeValue;
}

}  // namespace

// The vector's id 2 is the one DoIOObject gives for "&Properties"; keep the two equal. Of the
// values, only "Options" is bound to a field, FOptions; the texts are read back by name.
TXMLPropertyGroup::TXMLPropertyGroup(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FProperties(&ClassID_TXMLProperty, this, 2, u"XMLProperties", 0)
{
    Bo_ns::TQXMPropertyInfoTypesEx name = FixedProperty(u"Name", Bo_ns::ttypString127());
    (void)TQXMPropertyManager::AddProperty(name, FixedGroupName);
    AddFixedProperty(*this, u"Options", Bo_ns::ttypUInt32(), Bo_ns::tstor(&FOptions, 0, 32));
    Bo_ns::TQXMPropertyInfoTypesEx elemClass = FixedProperty(u"ElemClass", Bo_ns::ttypString127());
    (void)TQXMPropertyManager::AddProperty(elemClass, FixedGroupName);
    Bo_ns::TQXMPropertyInfoTypesEx elemName = FixedProperty(u"ElemName", Bo_ns::ttypString127());
    (void)TQXMPropertyManager::AddProperty(elemName, FixedGroupName);
}

TXMLPropertyGroup::~TXMLPropertyGroup() = default;

void TXMLPropertyGroup::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    DoIONamedMembers(filter, {{u"&Properties", &FProperties, 2}});
}

// AddProperty and MarkReferences test the result for null, so a group outside a class can still
// read properties; it then registers and marks nothing.
TXMLClass* TXMLPropertyGroup::GetClass() const
{
    return VectorOwner<TXMLClass>();
}

// Shared exit of AddProperty for properties that cannot be kept. The property is deleted here, so
// the caller must not touch it afterwards; the null answer lets AddProperty return the call
// directly.
TXMLProperty* TXMLPropertyGroup::Refuse(TXMLProperty* property,
                                        const Platform::UString& text,
                                        const Platform::Xml::TXmlNode& element)
{
    ReportImportMessage(text, element);
    // Kept, it would give the objects of the class a property without name or type.
    FProperties.DeleteElem(property);
    return nullptr;
}

TXMLProperty* TXMLPropertyGroup::AddProperty(const Platform::Xml::TXmlNode& element)
{
    // The element goes into the vector before anything is checked, so Size() below already counts
    // it.
    auto* property = Bo_ns::CachedCast<TXMLProperty>(FProperties.Insert(Bo_ns::END));
    if (!property)
        return nullptr;
    // Without an "ID" the property gets its position as id: the first of the group gets 0, the
    // third 2. An explicit "ID" of 0 is kept as given.
    const std::int32_t id = GetXMLIntAttribute(this, element, u"ID", NotGivenAttributeValue);
    const auto propertyID = static_cast<std::uint32_t>(
        IsGiven(id) ? id : static_cast<std::int32_t>(FProperties.Size() - 1));
    (void)property->SetID(propertyID, 0);
    const Platform::UString name = GetXMLTextAttribute(this, element, u"name");
    // With 127 properties before it, a new one makes Size() 128 and passes; the next makes it 129
    // and is refused.
    if (FProperties.Size() > MaxPropertiesPerGroup)
        return Refuse(property,
                      Platform::Format(TooManyText, name, static_cast<int>(MaxPropertiesPerGroup)),
                      element);
    if (!CharFilterXMLPropertyName().IsTextAllowed(name.c_str(), Bo_ns::cfkEntry))
        return Refuse(property, Platform::Format(InvalidNameText, name), element);
    // An empty name is refused before it is registered, so that the class's name map never
    // holds a property that is gone.
    if (name.empty())
        return Refuse(property, MandatoryNameText, element);
    // Properties of group 0, or of a group without a class, are not registered. The key is in
    // upper case, while "Name" keeps the spelling of the element.
    TXMLClass* xmlClass = GetClass();
    const std::uint32_t groupID = GetID();
    if (xmlClass && groupID != 0)
        xmlClass->RegisterPropertyName(property,
                                       Qxmutil_ns::KeepAlphaNumeric(Platform::UpperCase(name)));
    (void)property->SetPropValue(u"Name", name);

    const Platform::UString condition =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"Condition"));
    (void)property->SetPropValue(
        u"Index", GetXMLIntAttribute(this, element, u"index", NotGivenAttributeValue));
    (void)property->SetPropValue(u"DataType", GetXMLTextAttribute(this, element, u"type"));
    (void)property->SetPropValue(u"Condition", condition);
    (void)property->SetPropValue(
        u"BeforeChange", Platform::UpperCase(GetXMLTextAttribute(this, element, u"beforechange")));
    (void)property->SetPropValue(
        u"AfterChange", Platform::UpperCase(GetXMLTextAttribute(this, element, u"afterchange")));
    (void)property->SetPropValue(
        u"AfterInit", Platform::UpperCase(GetXMLTextAttribute(this, element, u"afterinit")));
    (void)property->SetPropValue(u"Filter", GetXMLTextAttribute(this, element, u"Filter"));
    // Offset and size stay in locals because the check below compares the attribute values
    // themselves with NotGivenAttributeValue, which does not fit the 8-bit type of the two
    // properties.
    const std::int32_t offset =
        GetXMLIntAttribute(this, element, u"offset", NotGivenAttributeValue);
    const std::int32_t size = GetXMLIntAttribute(this, element, u"size", NotGivenAttributeValue);
    (void)property->SetPropValue(u"Offset", offset);
    (void)property->SetPropValue(u"Size", size);
    (void)property->SetPropValue(u"Value", GetXMLTextAttribute(this, element, u"Value"));
    (void)property->SetPropValue(u"Flags", GetXMLIntAttribute(this, element, u"Flags", 0));
    const Platform::UString storage =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"storage"));

    // Offset and size belong to a storage, and a mismatch is only reported: offset="4" without a
    // storage gives NoStorageText, a storage with size="8" but no offset gives NoBitsText. The
    // property stays in the group either way.
    if (storage.empty()) {
        if (IsGiven(offset) || IsGiven(size))
            ReportImportMessage(Platform::Format(NoStorageText, name), element);
    } else {
        (void)property->SetPropValue(u"Storage", storage);
        if (!IsGiven(offset) || !IsGiven(size))
            ReportImportMessage(Platform::Format(NoBitsText, name), element);
        // The mark is set only if the class can find the storage property at this point; otherwise
        // nothing is marked and nothing reported here.
        auto* holder =
            xmlClass ? dynamic_cast<TXMLProperty*>(xmlClass->FindProperty(storage)) : nullptr;
        if (holder)
            holder->AddFlags(xpmStorage);
    }

    if (!condition.empty())
        MarkReferences(condition, propertyID, name);

    // The type is read back from the property, so the id is computed from the text it holds. The
    // name goes in as written, since MakePropertyUniqueID puts the whole text in upper case.
    const Platform::UString dataType = property->GetPropertyText(u"DataType", nullptr, u"");
    (void)property->SetPropValue(u"UniqueID",
                                 MakePropertyUniqueID(groupID, propertyID, dataType, name));
    const bool hasEvents = !property->GetPropertyText(u"AfterInit", nullptr, u"").empty()
                           || !property->GetPropertyText(u"BeforeChange", nullptr, u"").empty()
                           || !property->GetPropertyText(u"AfterChange", nullptr, u"").empty();
    // This must follow the write of "Flags" above, which replaces the whole value; AddFlags keeps
    // the bits already there.
    if (hasEvents)
        property->AddFlags(xpmEvents);
    return property;
}

// Resolves the condition into its references, logs them and hands the property references to the
// class for marking. Logging comes before the class test, so a group without a class still logs.
void TXMLPropertyGroup::MarkReferences(const Platform::UString& condition,
                                       std::uint32_t propertyID,
                                       const Platform::UString& name)
{
    Bo_ns::TObjectsList references;
    const Qxmparser::TQXMParser parser(condition, 0);
    // A condition that does not parse has been reported by the parser; it marks nothing.
    if (!parser.GetReferences(&references, ReferenceSelection))
        return;
    Platform::UString joined;
    for (const Bo_ns::TListObject& reference : references) {
        if (!joined.empty())
            joined += u", ";
        joined += reference.GetCaption();
    }
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                           u"%s refers to %s",
                           Platform::Format(u"%04u_%04u_%s", GetID(), propertyID, name), joined);
    TXMLClass* xmlClass = GetClass();
    if (!xmlClass)
        return;
    // References of other kinds appear in the log line above but mark nothing.
    for (const Bo_ns::TListObject& reference : references) {
        if (reference.GetData() == PropertyReference)
            xmlClass->MarkReferenced(Platform::UpperCase(reference.GetCaption()));
    }
}

// Takes "UniqueID" as stored instead of computing it again, so the definition carries the id given
// at import. An element that is not a TXMLProperty is left out.
Bo_ns::TXMLPropGroup TXMLPropertyGroup::MakePropGroup()
{
    Bo_ns::TXMLPropGroup definition;
    definition.Options = FOptions;
    definition.Name = GetPropertyTextOf(u"Name");
    definition.ElemClass = GetPropertyTextOf(u"ElemClass");
    definition.ElemName = GetPropertyTextOf(u"ElemName");
    definition.ID = static_cast<std::uint16_t>(GetID());
    for (std::uint32_t i = 0; i < FProperties.Size(); ++i) {
        auto* property = dynamic_cast<TXMLProperty*>(FProperties.GetByIndex(i));
        if (property)
            definition.Properties.push_back(
                property->MakePropDef(FixedUInt(*property, u"UniqueID")));
    }
    return definition;
}

}  // namespace Hwinfo_ns
