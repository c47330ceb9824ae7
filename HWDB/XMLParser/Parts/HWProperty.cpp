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

// The registration order is the stored order.
const TFixedPropertyShapes& PropertyShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        for (const char16_t* field : {u"DWIndex", u"BitOfs", u"BitSize", u"Type", u"DWCount"})
            made.Field(field, Bo_ns::ttypUInt32());
        made.Value(u"PropDefault", Bo_ns::ttypUInt32())
            .Text(u"DataSource", Bo_ns::ttypString127())
            .Text(u"PropText", Bo_ns::ttypString127())
            .Text(u"GroupName", Bo_ns::ttypString127())
            .Text(u"GroupText", Bo_ns::ttypString127())
            .Value(u"FctBits", Bo_ns::ttypUInt32())
            .Text(u"LinkCaName", Bo_ns::ttypString127());
        return made;
    }();
    return shapes;
}

}  // namespace

THWProperty::THWProperty(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    constexpr std::int16_t shifts[] = {0, 10, 15, 21, 27};
    // The fields' storages come first, the values' and texts' after them.
    static_assert(std::size(shifts) + 2 + 5 == std::tuple_size_v<decltype(FStorages)>);
    for (std::size_t i = 0; i < std::size(shifts); ++i)
        FStorages[i] = Bo_ns::tstor(&FPackedWord, shifts[i], FieldWidth);
    PropertyShapes().AddTo(*this, FStorages, FValues, FTexts);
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
