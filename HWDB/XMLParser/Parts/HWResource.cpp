#include "HWResource.h"

#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& ResourceShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed()
            .Text(u"Name", Bo_ns::ttypString127())
            .Value(u"Value", Bo_ns::ttypInt32())
            .Text(u"Units", Bo_ns::ttypString127())
            .Text(u"Condition", Bo_ns::ttypString4096())
            .Text(u"Description", Bo_ns::ttypString127())
            .Value(u"Hash", Bo_ns::ttypInt32());
        return made;
    }();
    return shapes;
}

}  // namespace

THWResource::THWResource(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    ResourceShapes().AddTo(*this, FStorages, FValues, FTexts);
}

THWResource::~THWResource() = default;

Platform::UString THWResource::GetName() const
{
    return GetPropertyTextOf(u"Name");
}

void THWResource::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

void THWResource::BeforeIO(Bo_ns::TBlockFilter& filter)
{
    if (filter.GetIOState() == Bo_ns::ioWrite)
        (void)GetHash();
}

std::uint32_t THWResource::GetHash()
{
    const auto stored = GetPropValue<unsigned int>(u"Hash", false);
    if (stored != 0)
        return stored;
    const Platform::UString name = GetPropertyText(u"Name", nullptr, u"");
    const std::uint32_t hash = StringHash(GetHWInfoDB(), name);
    (void)SetPropValue(u"Hash", static_cast<int>(hash));
    return hash;
}

}  // namespace Hwinfo_ns
