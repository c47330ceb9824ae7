#include "HWEncoder.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* EncoderProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Type", Bo_ns::ttypUInt32()),
        FixedProperty(u"Style", Bo_ns::ttypUInt32()),
        FixedProperty(u"X", Bo_ns::ttypInt32()),
        FixedProperty(u"Y", Bo_ns::ttypInt32()),
        FixedProperty(u"IDOfType", Bo_ns::ttypUInt32()),
        FixedProperty(u"Label", Bo_ns::ttypString127()),
        FixedProperty(u"FixLabel", Bo_ns::ttypString127()),
        FixedProperty(u"Assoc", Bo_ns::ttypUInt32()),
    };
    return table;
}

}  // namespace

THWEncoder::THWEncoder(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    AddProperties(EncoderProperties(), 8, FixedGroupName);
}

THWEncoder::~THWEncoder() = default;

Platform::UString THWEncoder::GetName() const
{
    return Platform::Format(u"Encoder %d (Type=%d)", static_cast<std::int32_t>(GetID()),
                            static_cast<std::int32_t>(FixedUInt(*this, u"Type")));
}

void THWEncoder::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
