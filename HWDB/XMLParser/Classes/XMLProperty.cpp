/*
 * Keeps one property of an XML class as fourteen fixed values and turns it into the definition
 * that objects of the class are built from. A shared shape table describes the values; the
 * constructor binds it to the object's own storage arrays, after which they are reached by name.
 * TXMLPropertyGroup fills them from XML, adds marks through AddFlags and calls MakePropDef. The
 * name filter and the unique id are free functions that the group uses while it reads an element.
 */
#include "XMLProperty.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/Values/CharFilter.h>

namespace Hwinfo_ns {

namespace {

// The shapes are built once and shared by all properties. Five are values and nine are texts,
// matching the sizes of FWords, FTexts and FStorages (5, 9 and 14); a new entry here needs a
// larger array there.
const TFixedPropertyShapes& XMLPropertyShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed()
            .Value(u"UniqueID", Bo_ns::ttypUInt32())
            .Text(u"Name", Bo_ns::ttypString127())
            .Value(u"Index", Bo_ns::ttypUInt16())
            .Text(u"DataType", Bo_ns::ttypString127())
            .Text(u"Condition", Bo_ns::ttypString32767())
            .Text(u"BeforeChange", Bo_ns::ttypString32767())
            .Text(u"AfterChange", Bo_ns::ttypString32767())
            .Text(u"Storage", Bo_ns::ttypString32767())
            .Value(u"Offset", Bo_ns::ttypUInt8())
            .Value(u"Size", Bo_ns::ttypUInt8())
            .Text(u"Value", Bo_ns::ttypString32767())
            .Text(u"Filter", Bo_ns::ttypString127())
            .Value(u"Flags", Bo_ns::ttypUInt32())
            .Text(u"AfterInit", Bo_ns::ttypString32767());
        return made;
    }();
    return shapes;
}

}  // namespace

TXMLProperty::TXMLProperty(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    XMLPropertyShapes().AddTo(*this, FStorages, FWords, FTexts);
}

TXMLProperty::~TXMLProperty() = default;

void TXMLProperty::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

// Ors the marks into the present value, so earlier marks stay: 0x2 with 0x10 added gives 0x12.
void TXMLProperty::AddFlags(std::uint32_t marks)
{
    (void)SetPropValue(u"Flags", FixedUInt(*this, u"Flags") | marks);
}

Bo_ns::TXMLPropDef TXMLProperty::MakePropDef(std::uint32_t uniqueID)
{
    Bo_ns::TXMLPropDef definition;
    definition.Name = Platform::UpperCase(GetPropertyTextOf(u"Name"));
    definition.Condition = Platform::UpperCase(GetPropertyTextOf(u"Condition"));
    definition.Storage = Platform::UpperCase(GetPropertyTextOf(u"Storage"));
    // The event expressions are copied as stored; TXMLPropertyGroup::AddProperty has already put
    // them in upper case.
    definition.AfterInit = GetPropertyTextOf(u"AfterInit");
    definition.BeforeChange = GetPropertyTextOf(u"BeforeChange");
    definition.AfterChange = GetPropertyTextOf(u"AfterChange");
    definition.SourceElement = this;
    definition.DataType =
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(GetPropertyTextOf(u"DataType"));
    definition.UniqueID = uniqueID;
    if (definition.HasStorage()) {
        definition.Size = static_cast<std::uint16_t>(FixedUInt(*this, u"Size"));
        definition.Offset = static_cast<std::uint16_t>(FixedUInt(*this, u"Offset"));
    }
    definition.Flags = static_cast<std::uint16_t>(FixedUInt(*this, u"Flags"));
    definition.Index = static_cast<std::uint16_t>(FixedUInt(*this, u"Index"));
    return definition;
}

const Bo_ns::ICharFilter& CharFilterXMLPropertyName()
{
    static const Bo_ns::TCharFilter filter(
        u"CharFilterXMLPropertyName", Bo_ns::cfkAll,
        u"$_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return filter;
}

// Group and property ids are padded to four digits: group 3, property 12, type "UInt32" and name
// "Clock" hash the text "0003_0012_UINT32_CLOCK". Another format would give other ids than those
// already stored in "UniqueID".
std::uint32_t MakePropertyUniqueID(std::uint32_t groupID,
                                   std::uint32_t propertyID,
                                   Platform::UStringView dataType,
                                   Platform::UStringView name)
{
    const Platform::UString text =
        Platform::Format(u"%04u_%04u_%s_%s", groupID, propertyID, dataType, name);
    return Platform::Crc32Utf16Le(Platform::UpperCase(text));
}

}  // namespace Hwinfo_ns
