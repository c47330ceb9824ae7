#include "HWKeyInfo.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* KeyProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Type", Bo_ns::ttypUInt32()),
        FixedProperty(u"X", Bo_ns::ttypInt32()),
        FixedProperty(u"Y", Bo_ns::ttypInt32()),
        FixedProperty(u"DefaultText", Bo_ns::ttypString127()),
        FixedProperty(u"KeyFctListLink", Bo_ns::ttypString127()),
        FixedProperty(u"Name", Bo_ns::ttypString127()),
    };
    return table;
}

}  // namespace

THWKeyInfo::THWKeyInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    AddProperties(KeyProperties(), 6, FixedGroupName);
}

THWKeyInfo::~THWKeyInfo() = default;

Platform::UString THWKeyInfo::GetName() const
{
    return Platform::Format(u"Key %d Type=%d, Text=%s", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")),
                            GetPropertyTextOf(u"DefaultText"));
}

void THWKeyInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
