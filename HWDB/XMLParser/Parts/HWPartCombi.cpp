#include "HWPartCombi.h"

#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* PartCombiProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"TypeID", Bo_ns::ttypUInt32()),
        FixedProperty(u"PortID", Bo_ns::ttypUInt32()),
        FixedProperty(u"Unit2ID", Bo_ns::ttypUInt32()),
        FixedProperty(u"Port2ID", Bo_ns::ttypUInt32()),
        FixedProperty(u"KeyOffset", Bo_ns::ttypUInt32()),
        FixedProperty(u"EncoderOffset", Bo_ns::ttypUInt32()),
        FixedProperty(u"DisplayOffset", Bo_ns::ttypUInt32()),
        FixedProperty(u"ModeID", Bo_ns::ttypUInt32()),
        FixedProperty(u"PortIDB", Bo_ns::ttypUInt32()),
        FixedProperty(u"Unit2IDB", Bo_ns::ttypUInt32()),
        FixedProperty(u"Port2IDB", Bo_ns::ttypUInt32()),
        FixedProperty(u"Label", Bo_ns::ttypString127()),
    };
    return table;
}

}  // namespace

THWPartCombi::THWPartCombi(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    AddProperties(PartCombiProperties(), 12, FixedGroupName);
}

THWPartCombi::~THWPartCombi() = default;

Platform::UString THWPartCombi::GetName() const
{
    return Platform::Format(u"SubPart %d (ID=%d)",
                            static_cast<std::int32_t>(FixedUInt(*this, u"TypeID")),
                            static_cast<std::int32_t>(GetID()));
}

void THWPartCombi::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

}  // namespace Hwinfo_ns
