#include "HWProperty.h"

#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <vector>

namespace Hwinfo_ns {

namespace {

constexpr std::uint16_t FieldWidth = 5;

void AddTextProperty(THWProperty& object, const char16_t* name)
{
    Bo_ns::TQXMPropertyInfoTypesEx info = FixedProperty(name, Bo_ns::ttypString127());
    (void)object.AddProperty(info, THWInfo::FixedGroupName);
}

void AddNumberProperty(THWProperty& object, const char16_t* name)
{
    Bo_ns::TQXMPropertyInfoTypesEx info = FixedProperty(name, Bo_ns::ttypUInt32());
    (void)object.AddProperty(info, THWInfo::FixedGroupName);
}

}  // namespace

THWProperty::THWProperty(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    // The registration order is the stored order.
    AddFixedProperty(*this, u"DWIndex", Bo_ns::ttypUInt32(),
                     Bo_ns::tstor(&FPackedWord, 0, FieldWidth));
    AddFixedProperty(*this, u"BitOfs", Bo_ns::ttypUInt32(),
                     Bo_ns::tstor(&FPackedWord, 10, FieldWidth));
    AddFixedProperty(*this, u"BitSize", Bo_ns::ttypUInt32(),
                     Bo_ns::tstor(&FPackedWord, 15, FieldWidth));
    AddFixedProperty(*this, u"Type", Bo_ns::ttypUInt32(),
                     Bo_ns::tstor(&FPackedWord, 21, FieldWidth));
    AddFixedProperty(*this, u"DWCount", Bo_ns::ttypUInt32(),
                     Bo_ns::tstor(&FPackedWord, 27, FieldWidth));
    AddNumberProperty(*this, u"PropDefault");
    AddTextProperty(*this, u"DataSource");
    AddTextProperty(*this, u"PropText");
    AddTextProperty(*this, u"GroupName");
    AddTextProperty(*this, u"GroupText");
    AddNumberProperty(*this, u"FctBits");
    AddTextProperty(*this, u"LinkCaName");
}

THWProperty::~THWProperty() = default;

Platform::UString THWProperty::GetName() const
{
    return GetPropertyTextOf(u"PropText");
}

void THWProperty::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

std::uint32_t THWProperty::GetBitSize()
{
    const auto size = GetPropValue<unsigned int>(u"BitSize", false);
    return size == 0 ? 32 : size;
}

void THWProperty::ImportBlocks(const Platform::Xml::TXmlNode& element)
{
    std::vector<std::int32_t> blocks;
    (void)GetXMLValueListAttribute(this, element, u"Blocks", blocks, u',');
    const std::uint32_t mask = FctBlockBitsOf(blocks);
    // A setting without blocks belongs to the default block.
    (void)SetPropValue(u"FctBits", mask == 0 ? 1u : mask);
}

}  // namespace Hwinfo_ns
