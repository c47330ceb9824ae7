#include "HWRouting.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& RoutingShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed().Value(u"Offset", Bo_ns::ttypUInt32()).Value(u"Count", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

}  // namespace

THWRouting::THWRouting(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    RoutingShapes().AddTo(*this, FStorages, FValues);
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
