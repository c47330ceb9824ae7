#include "HWRouting.h"

#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* RoutingProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Offset", Bo_ns::ttypUInt32()),
        FixedProperty(u"Count", Bo_ns::ttypUInt32()),
    };
    return table;
}

}  // namespace

THWRouting::THWRouting(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    AddProperties(RoutingProperties(), 2, FixedGroupName);
}

THWRouting::~THWRouting() = default;

Platform::UString THWRouting::GetName() const
{
    return Caption;
}

void THWRouting::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
